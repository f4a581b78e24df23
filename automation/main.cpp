// puzzle-games: starts the game in a window, or headless under the driver.
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "automation/driver.h"
#include "automation/host.h"
#include "automation/monkey.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/resources.h"

namespace {

// Prints the problem and the synopsis on standard error and returns 2, so main can return the
// call's result directly. A failed start returns 1 instead.
int Usage(const std::string& problem) {
  std::cerr << "error: " << problem << "\n"
            << "usage: puzzle-games [--headless] [--data-dir DIR] [--seed N] [--clock T]"
               " [--script FILE] [--size WxH]\n"
               "       puzzle-games --monkey SEED [--monkey-seconds S] [--monkey-game SCENE]"
               " [--monkey-kill] [--monkey-trace] [--monkey-watch KEY,KEY...] [--data-dir DIR] "
               "[--clock T]"
               " [--script FILE]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  automation::HostOptions options;
  std::string script;
  std::optional<automation::MonkeyOptions> monkey;
  // Creates the options at the first use, so one play option on its own, even --monkey-trace,
  // turns the monkey on with the defaults: seed 1 and 60 seconds.
  auto monkeyOptions = [&]() -> automation::MonkeyOptions& {
    if (!monkey) monkey.emplace();
    return *monkey;
  };
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument and moves i past it. At the end of the line it returns false, so the
    // option's own condition fails and the chain falls through to the last else, a bad argument.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    bool ok = true;
    // The number parsers throw on text without a number and on values out of range; the catch
    // below turns both into the usual bad-argument message.
    try {
      if (arg == "--headless")
        options.headless = true;
      else if (arg == "--data-dir" && value(v))
        options.dataDir = v;
      else if (arg == "--seed" && value(v))
        options.seed = std::stoull(v);
      else if (arg == "--clock" && value(v)) {
        size_t used = 0;
        const long long seconds = std::stoll(v, &used);
        // stoll stops at the first character that is no digit: "12ab" gives 12 with used = 2, and
        // the comparison with the length 4 rejects it.
        if (used != v.size() || !eng::Clock::IsInRange(static_cast<double>(seconds)))
          return Usage("--clock " + v + ": the clock runs from 0 to " +
                       std::to_string(eng::Clock::kMaxSeconds) + " clock seconds");
        options.clockSeconds = seconds;
      } else if (arg == "--monkey" && value(v)) {
        monkeyOptions().seed = std::stoull(v);
      } else if (arg == "--monkey-seconds" && value(v)) {
        // Zero is accepted and plays no frames; a negative number or NaN fails the comparison.
        ok = (monkeyOptions().seconds = std::stod(v)) >= 0;
      } else if (arg == "--monkey-game" && value(v)) {
        monkeyOptions().focusScene = v;
      } else if (arg == "--monkey-trace") {
        monkeyOptions().trace = true;
      } else if (arg == "--monkey-kill") {
        monkeyOptions().kill = true;
      } else if (arg == "--monkey-watch" && value(v)) {
        // Splits at the commas and skips empty keys: "a,,b" gives "a" and "b". After the last key
        // comma equals v.size(), so from ends one past it and the loop stops.
        for (size_t from = 0; from <= v.size();) {
          const size_t comma = std::min(v.find(',', from), v.size());
          if (comma > from) monkeyOptions().watchKeys.push_back(v.substr(from, comma - from));
          from = comma + 1;
        }
      } else if (arg == "--script" && value(v))
        script = v;
      else if (arg == "--size" && value(v)) {
        size_t x = v.find('x');
        if (x == std::string::npos)
          ok = false;
        else {
          // "800x600" splits at 3 into 800 and 600. A missing side, as in "800x", makes stoi
          // throw.
          options.width = std::stoi(v.substr(0, x));
          options.height = std::stoi(v.substr(x + 1));
          ok = options.width > 0 && options.height > 0;
        }
      } else
        ok = false;
    } catch (const std::exception&) {
      ok = false;
    }
    if (!ok) return Usage("bad argument: " + arg);
  }

  if (monkey) {
    // The monkey plays headless, its seed fixing the game's random draws too.
    options.headless = true;
    // An explicit --seed wins, so the game's draws can differ while the monkey's stay the same.
    if (!options.seed) options.seed = monkey->seed;
  }
  eng::Engine::Get().resources().SetRoot(eng::Resources::DefaultRoot(argv[0]));
  if (options.headless) eng::log::SetVerbose(false);

  automation::Host host(options);
  try {
    host.Start();
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << "\n";
    return 1;
  }
  if (!options.headless) return host.RunWindowLoop();

  automation::Driver driver(host, std::cout, std::cerr);
  if (monkey) {
    // A script given with the monkey sets the install up before the play.
    if (!script.empty()) {
      std::ifstream in(script);
      if (!in) return Usage("cannot read script " + script);
      // The monkey does not exist yet, so frames stepped by this script count neither towards its
      // time nor its checks. A failure or a quit here ends the run before the play.
      if (const int status = driver.Run(in); status != 0 || host.quitRequested()) return status;
    }
    return automation::Monkey(host, *monkey, std::cout, std::cerr).Run();
  }
  if (script.empty()) return driver.Run(std::cin);
  std::ifstream in(script);
  if (!in) return Usage("cannot read script " + script);
  return driver.Run(in);
}
