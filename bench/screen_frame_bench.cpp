// Cost of a frame of every real screen as the headless host runs it: the full software draw of
// the 1080 x 1920 frame, and the frame's logic and tweens, each with its heap allocations per
// frame. Screens: the hub, the hub with its options dialog, and the five games opened for a new
// game from a fresh profile (their first moves, where a tutorial hand or guide moves), and the
// sliding puzzle's crush with its lightning.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/scene_controller.h"
#include "automation/heap_count.h"
#include "automation/host.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "games/slide/data_slide_utils.h"
#include "games/slide/rules/utils_slide.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.f / 60.f;

fs::path g_assets;

// One headless install per process, as `puzzle-games --headless` starts it.
automation::Host& TheHost() {
  static std::unique_ptr<automation::Host> host = [] {
    const fs::path dir = fs::temp_directory_path() / "screen-frame-bench";
    fs::remove_all(dir);
    eng::Engine::Get().resources().SetRoot(g_assets);
    auto h = std::make_unique<automation::Host>(automation::HostOptions{
        .headless = true, .dataDir = dir, .seed = 7, .clockSeconds = 63900000000});
    h->Start();
    return h;
  }();
  return *host;
}

void Steps(int frames) {
  for (int i = 0; i < frames; ++i) TheHost().Step(kFrame);
}

eng::Node* Find(std::string_view name) {
  return eng::Engine::Get().scenes().FindTopmost(name);
}

void Tap(eng::Vec2 at) {
  eng::Engine::Get().input().PointerDown(at);
  Steps(1);
  eng::Engine::Get().input().PointerUp(at);
  Steps(1);
}

// Opens a screen the way the player reaches it and lets it settle.
struct Screen {
  const char* name;
  std::function<void()> open;
};

// Runs frames until the scene is open (at most ten seconds of them).
void StepUntil(std::string_view scene) {
  for (int i = 0; i < 600 && eng::Engine::Get().scenes().currentName() != scene; ++i) Steps(1);
}

void OpenScene(std::string_view scene) {
  StepUntil(SceneController::INDEX_SCENE);
  if (eng::Engine::Get().scenes().currentName() != scene) SceneController::GotoScene(scene, false);
  StepUntil(scene);
  Steps(180);
}

// A sliding-puzzle game to resume where moving the long block of row 0 one column lets the cell
// above column 0 fall into the gap: row 0 is crushed, with its lightning.
void OpenSlideCrush() {
  DataSlideUtils::SetGuideComplete(true);
  DataSlideUtils::SaveBoardInfo(
      {0, 0, 4, 1, 0, 5, 3, 2, 1, 0, 1, 6, 1, 3, 1, 3, 1, 6, 2, 4, 2, 0, 1, 7, 2, 6, 1, 5});
  DataSlideUtils::SaveNextInfo({0, 2, 0, 3, 2, 0, 6, 2, 0});
  DataSlideUtils::SetCurrentScore(0);
  DataSlideUtils::SetGameOver(false);
  StepUntil(SceneController::INDEX_SCENE);
  SceneController::GotoGameSlide(true);
  StepUntil(SceneController::GAME_SLIDE);
  Steps(3);
}

const std::vector<Screen>& Screens() {
  static const std::vector<Screen> screens = {
      {"Hub", [] { OpenScene(SceneController::INDEX_SCENE); }},
      {"HubOptions",
       [] {
         OpenScene(SceneController::INDEX_SCENE);
         if (eng::Node* options = Find("BtnOptions")) Tap(options->WorldPosition());
         Steps(90);
       }},
      {"BlockPuzzle", [] { OpenScene(SceneController::GAME_1010); }},
      {"DropNumbers", [] { OpenScene(SceneController::GAME_DROP2048); }},
      {"DiceMerge", [] { OpenScene(SceneController::GAME_DICE_MERGE); }},
      {"SlidingPuzzle", [] { OpenScene(SceneController::GAME_SLIDE); }},
      {"BallSort", [] { OpenScene(SceneController::GAME_BALL_SORT); }},
  };
  return screens;
}

void Reach(const Screen& screen) {
  screen.open();
  // The first draw rasterises the screen's pictures and texts; the second keeps the sizes drawn
  // in two frames running.
  TheHost().Draw();
  Steps(1);
  TheHost().Draw();
}

void AllocationCounter(benchmark::State& state, uint64_t from) {
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(automation::HeapAllocations() - from),
                         benchmark::Counter::kAvgIterations);
}

// The full software draw of the frame (tree walk, every primitive, the present).
void BM_ScreenDraw(benchmark::State& state, const Screen* screen) {
  Reach(*screen);
  const uint64_t from = automation::HeapAllocations();
  for (auto _ : state) {
    eng::Engine::Get().Frame(kFrame);
    TheHost().Draw();
  }
  AllocationCounter(state, from);
}

// The frame without drawing: input, timed sequences, tweens, behaviours.
void BM_ScreenUpdate(benchmark::State& state, const Screen* screen) {
  Reach(*screen);
  const uint64_t from = automation::HeapAllocations();
  for (auto _ : state) eng::Engine::Get().Frame(kFrame);
  AllocationCounter(state, from);
}

// The sliding puzzle's busiest frames: the drop that fills a row, its crush and lightning, the
// rows falling after; each iteration replays them from the same stored board.
void BM_SlideCrushFrames(benchmark::State& state, bool draw) {
  const uint64_t from = automation::HeapAllocations();
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    OpenSlideCrush();
    eng::Node* board = Find("Board");
    state.ResumeTiming();
    if (!board) {
      state.SkipWithError("no sliding-puzzle board");
      break;
    }
    // The drag of the block at row 0, column 0 one column right, a frame per step.
    const eng::Vec2 from = board->LocalToWorldPoint(
        {UtilsSlide::ColumnLeftX(0) + UtilsSlide::BLOCK_WIDTH / 2.f, UtilsSlide::GetPosY(0)});
    const float dx = UtilsSlide::BLOCK_WIDTH * board->WorldScale().x;
    auto frame = [&] {
      eng::Engine::Get().Frame(kFrame);
      if (draw) TheHost().Draw();
      ++frames;
    };
    eng::Engine::Get().input().PointerDown(from);
    frame();
    for (int i = 1; i <= 8; ++i) {
      eng::Engine::Get().input().PointerMove({from.x + dx * i / 8.f, from.y});
      frame();
    }
    eng::Engine::Get().input().PointerUp({from.x + dx, from.y});
    for (int i = 0; i < 80; ++i) frame();
  }
  state.counters["frames"] = frames;
  state.counters["allocs/frame"] = benchmark::Counter(
      frames ? static_cast<double>(automation::HeapAllocations() - from) / frames : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  g_assets = eng::Resources::DefaultRoot(argv[0]);
  for (const Screen& screen : Screens()) {
    benchmark::RegisterBenchmark((std::string("BM_ScreenDraw/") + screen.name).c_str(),
                                 BM_ScreenDraw, &screen)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_ScreenUpdate/") + screen.name).c_str(),
                                 BM_ScreenUpdate, &screen)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("BM_SlideCrushFrames/update", BM_SlideCrushFrames, false)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_SlideCrushFrames/draw", BM_SlideCrushFrames, true)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
