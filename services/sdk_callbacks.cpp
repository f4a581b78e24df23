// The queue of deferred SDK answers, drained by one engine service tick.
#include "services/sdk_callbacks.h"

#include <utility>
#include <vector>

#include "engine/engine.h"

namespace services {
namespace {

std::vector<std::function<void()>>& Queue() {
  static std::vector<std::function<void()>> queue;
  return queue;
}

int gTickId = 0;

void Drain() {
  // Answers posted while these run wait for the next frame.
  auto due = std::exchange(Queue(), {});
  for (auto& fn : due) fn();
}

[[maybe_unused]] const bool kSdkCallbacksResetRegistered = [] {
  eng::Engine::Get().AddResetHook([] {
    Queue().clear();
    if (gTickId) eng::Engine::Get().RemoveServiceTick(gTickId);
    gTickId = 0;
  });
  return true;
}();

}  // namespace

void PostToNextFrame(std::function<void()> fn) {
  if (!fn) return;
  if (!gTickId) gTickId = eng::Engine::Get().AddServiceTick([](float) { Drain(); });
  Queue().push_back(std::move(fn));
}

}  // namespace services
