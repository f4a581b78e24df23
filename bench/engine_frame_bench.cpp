// Cost of one engine frame for a busy screen: 2,000 nodes with 500 tweens running, and the same
// screen drawn by the headless renderer; each reports its heap allocations per frame.
#include <benchmark/benchmark.h>

#include "automation/heap_count.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/window.h"

namespace {

// A screen of 100 panels of 20 cells each; every fourth cell bobs and spins without end.
void BuildBusyScene(eng::Node& root) {
  for (int p = 0; p < 100; ++p) {
    auto* panel = eng::Node::New<eng::Image>(&root, "Panel_" + std::to_string(p));
    // Ten panels to a row, from (-450, -850) for panel 0 to (450, 770) for panel 99.
    panel->SetPosition(static_cast<float>((p % 10) * 100 - 450),
                       static_cast<float>((p / 10) * 180 - 850));
    panel->SetSize(96, 170);
    // 19 cells and the panel itself make 20 nodes, so 100 panels give the 2,000 nodes.
    for (int c = 0; c < 19; ++c) {
      auto* cell = eng::Node::New<eng::Image>(panel, std::to_string(c));
      cell->SetSize(20, 20);
      cell->SetPosition(static_cast<float>((c % 4) * 22 - 33),
                        static_cast<float>((c / 4) * 22 - 60));
      cell->SetColor(eng::Color::Hex(0x30A0F0 + c * 0x10));
      // Picks cells 0, 4, 8, 12 and 16: five tweens a panel, 500 in all. Their durations run from
      // 0.5 to 0.66 seconds, so the cells of a panel drift out of step.
      if (c % 4 == 0) {
        eng::tw::Move(cell, cell->position() + eng::Vec2{0, 12}, 0.5f + 0.01f * c)
            .SetLoops(-1, eng::LoopType::Yoyo);
      }
    }
  }
}

// The library may call a benchmark function several times, so each call starts from a reset
// engine; without that, state would carry over from the previous run.
void Setup() {
  auto& engine = eng::Engine::Get();
  engine.ResetForTest();
  engine.scenes().Register("Busy", BuildBusyScene);
  engine.scenes().Load("Busy");
  // Runs one frame untimed, so the behaviours' one-time Start calls are not measured.
  engine.Frame(1 / 60.f);
}

void BM_FrameUpdate(benchmark::State& state) {
  Setup();
  auto& engine = eng::Engine::Get();
  const uint64_t allocsFrom = automation::HeapAllocations();
  for (auto _ : state) engine.Frame(1 / 60.f);
  state.counters["tweens"] = engine.tweens().ActiveCount();
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(automation::HeapAllocations() - allocsFrom),
                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameUpdate);

void BM_FrameUpdateAndDraw(benchmark::State& state) {
  Setup();
  auto& engine = eng::Engine::Get();
  eng::Window window(eng::WindowOptions{.headless = true, .width = 1080, .height = 1920});
  eng::TreeRenderer renderer;
  // The first frame fills the sprite cache.
  renderer.Render(window.context(), engine.scenes().Roots());
  const uint64_t allocsFrom = automation::HeapAllocations();
  for (auto _ : state) {
    engine.Frame(1 / 60.f);
    renderer.Render(window.context(), engine.scenes().Roots());
    window.Present();
  }
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(automation::HeapAllocations() - allocsFrom),
                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameUpdateAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
