// The app in a 540 x 960 window (SDL's dummy video driver where no display is set): the time from
// start to the first presented frame, and the cost of a frame on the idle hub whose only motion is
// the ready online gift's turning shine.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/user_data.h"
#include "automation/host.h"
#include "engine/engine.h"
#include "engine/scene.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshDataDir(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  return dir;
}

automation::HostOptions WindowOptions(const fs::path& dir) {
  automation::HostOptions options;
  options.dataDir = dir;
  options.seed = 7;
  options.width = 540;
  options.height = 960;
  return options;
}

void UseTestDrivers() {
  // A machine with a display measures its own; everywhere else the dummy drivers stand in.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  eng::Engine::Get().resources().SetRoot(PUZZLE_SOURCE_ASSETS);
}

void BM_StartToFirstPresentedFrame(benchmark::State& state) {
  UseTestDrivers();
  const fs::path dir = FreshDataDir("pg-bench-start");
  {
    // The install exists already, as at every launch but the first.
    automation::Host first(WindowOptions(dir));
    first.Start();
  }
  for (auto _ : state) {
    state.PauseTiming();
    eng::Engine::Get().ResetForTest();
    eng::Engine::Get().resources().SetRoot(PUZZLE_SOURCE_ASSETS);
    state.ResumeTiming();
    auto host = std::make_unique<automation::Host>(WindowOptions(dir));
    host->Start();  // opens the window and presents the loading screen's first frame
    state.PauseTiming();
    host.reset();
    state.ResumeTiming();
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_StartToFirstPresentedFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_IdleHubTurningGiftFrame(benchmark::State& state) {
  UseTestDrivers();
  const fs::path dir = FreshDataDir("pg-bench-idle");
  {
    automation::HostOptions options = WindowOptions(dir);
    options.headless = true;
    automation::Host install(options);
    install.Start();
  }
  // Online long enough: the hub opens with the gift ready and its shine turning.
  eng::Engine::Get().prefs().SetFloat(UserData::KEY_ONLINETIME_4GIFT, 700.f);
  eng::Engine::Get().ResetForTest();
  eng::Engine::Get().resources().SetRoot(PUZZLE_SOURCE_ASSETS);
  automation::Host host(WindowOptions(dir));
  host.Start();
  // The loading screen, then the hub's entrance.
  for (int i = 0; i < 60 * 6; ++i) host.Step(1.f / 60.f);
  for (auto _ : state) host.Step(1.f / 60.f);
  state.SetLabel(eng::Engine::Get().scenes().currentName());
  fs::remove_all(dir);
}
BENCHMARK(BM_IdleHubTurningGiftFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
