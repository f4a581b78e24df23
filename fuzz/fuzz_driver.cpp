// Fuzz target: the headless driver's script reader, on a running game. Lines that only spend
// virtual time (wait, frames, drag), end the process (kill, quit) or write files (screenshot) are
// left out so that one input stays fast and the process lives; every other command is read and
// run as the driver runs it.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "automation/driver.h"
#include "automation/host.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace {

bool Skipped(const std::string& line) {
  std::istringstream in(line);
  std::string first;
  in >> first;
  for (const char* cmd : {"wait", "frames", "drag", "kill", "quit", "screenshot"})
    if (first == cmd) return true;
  return false;
}

automation::Host& SharedHost() {
  static std::unique_ptr<automation::Host> host = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::log::SetVerbose(false);
    eng::Engine::Get().resources().SetRoot(PUZZLE_ASSETS);
    const auto dir =
        std::filesystem::temp_directory_path() / ("fuzz-driver-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto h = std::make_unique<automation::Host>(
        automation::HostOptions{.headless = true, .dataDir = dir, .seed = 1});
    h->Start();
    return h;
  }();
  return *host;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  automation::Host& host = SharedHost();
  std::ostringstream out;
  std::ostringstream err;
  automation::Driver driver(host, out, err);
  std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
  for (std::string line; std::getline(script, line);) {
    if (Skipped(line)) continue;
    if (!driver.Execute(line)) break;
  }
  return 0;
}
