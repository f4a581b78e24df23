// puzzle-games: starts the game in a window, or headless under the driver.
#include <fstream>
#include <iostream>
#include <string>

#include "automation/driver.h"
#include "automation/host.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/resources.h"

namespace {

int Usage(const std::string& problem) {
  std::cerr << "error: " << problem << "\n"
            << "usage: puzzle-games [--headless] [--data-dir DIR] [--seed N] [--clock T]"
               " [--script FILE] [--size WxH]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  automation::HostOptions options;
  std::string script;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    bool ok = true;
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
        if (used != v.size() || !eng::Clock::IsInRange(static_cast<double>(seconds)))
          return Usage("--clock " + v + ": the clock runs from 0 to " +
                       std::to_string(eng::Clock::kMaxSeconds) + " clock seconds");
        options.clockSeconds = seconds;
      } else if (arg == "--script" && value(v))
        script = v;
      else if (arg == "--size" && value(v)) {
        size_t x = v.find('x');
        if (x == std::string::npos)
          ok = false;
        else {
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
  if (script.empty()) return driver.Run(std::cin);
  std::ifstream in(script);
  if (!in) return Usage("cannot read script " + script);
  return driver.Run(in);
}
