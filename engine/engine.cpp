// The engine's service point and its frame.
#include "engine/engine.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/journal.h"
#include "engine/prefs_memory.h"
#include "engine/scene.h"
#include "engine/schedule.h"
#include "engine/tween.h"

namespace eng {

// Holds the one engine of the process, which owns the services and advances them a frame at a
// time. It starts with in-memory, recording and silent services, which the setters replace. Frame
// runs the clock and service ticks first, then scheduled work, tweens and scenes, and applies
// pending scene changes last.
Engine& Engine::Get() {
  static Engine engine;
  return engine;
}

Engine::Engine()
    : tweens_(std::make_unique<TweenManager>()),
      scheduler_(std::make_unique<Scheduler>()),
      scenes_(std::make_unique<SceneManager>()),
      input_(std::make_unique<Input>()),
      prefs_(std::make_unique<MemoryPreferenceStore>()),
      device_(std::make_unique<RecordingDeviceServices>()),
      audio_(std::make_unique<NullAudioDevice>()) {}

// The old store is destroyed here, so pointers to it must not be kept. The new one must not be
// null, as every frame uses it.
void Engine::SetPrefs(std::unique_ptr<PreferenceStore> prefs) {
  prefs_ = std::move(prefs);
}
void Engine::SetDevice(std::unique_ptr<DeviceServices> device) {
  device_ = std::move(device);
}
void Engine::SetAudio(std::unique_ptr<AudioDevice> audio) {
  audio_ = std::move(audio);
}

void Engine::Frame(float unscaledSeconds) {
  // The UTC clock keeps running while the game stands still behind a full-screen advert.
  clock_.AdvanceSeconds(unscaledSeconds);
  prefs_->RetryPending();
  RunServiceTicks(unscaledSeconds);
  lastTweenSeconds_ = 0.0;
  if (frozen_) {
    time_.deltaTime = 0.f;
    time_.unscaledDeltaTime = 0.f;
    input_->EndFrame();
    return;
  }
  time_.unscaledDeltaTime = unscaledSeconds;
  time_.deltaTime = unscaledSeconds * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaledSeconds;
  ++time_.frameCount;

  scenes_->SetInFrame(true);
  scheduler_->Update(time_.deltaTime, time_.unscaledDeltaTime);
  const double tweensFrom = profileClock_ ? profileClock_() : 0.0;
  tweens_->Update(time_.deltaTime, time_.unscaledDeltaTime);
  if (profileClock_) lastTweenSeconds_ = profileClock_() - tweensFrom;
  scenes_->Update(time_.deltaTime);
  scheduler_->RunEndOfFrame();
  scenes_->SetInFrame(false);
  scenes_->ApplyPending();
  input_->EndFrame();
}

void Engine::ClearAllAnimations() {
  tweens_->Clear();
  scheduler_->Clear();
}

void Engine::RunServiceTicks(float unscaledSeconds) {
  // A tick may add or remove ticks: each runs from a copy of its own function while it is still
  // registered, and ticks added now wait for the next frame. Ids only grow, so the list stays in id
  // order and the next one to run is the first with a larger id.
  const int lastId = nextTickId_ - 1;
  int ranId = 0;
  for (;;) {
    auto it = std::find_if(serviceTicks_.begin(), serviceTicks_.end(),
                           [ranId](const auto& entry) { return entry.first > ranId; });
    if (it == serviceTicks_.end() || it->first > lastId) return;
    ranId = it->first;
    runningTick_ = it->second;
    runningTick_(unscaledSeconds);
  }
}

int Engine::AddServiceTick(std::function<void(float)> tick) {
  serviceTicks_.emplace_back(nextTickId_, std::move(tick));
  return nextTickId_++;
}

void Engine::RemoveServiceTick(int id) {
  std::erase_if(serviceTicks_, [id](const auto& entry) { return entry.first == id; });
}

void Engine::AddResetHook(std::function<void()> hook) {
  resetHooks_.push_back(std::move(hook));
}

void Engine::ResetForTest(int64_t clockSeconds, uint64_t seed) {
  // Animations and scenes go before the services are replaced, so whatever teardown does reaches
  // the old ones. Service ticks and reset hooks survive; the hooks run last and find the fresh
  // state.
  ClearAllAnimations();
  scenes_->Reset();
  input_->Reset();
  Node::Orphans().clear();
  prefs_ = std::make_unique<MemoryPreferenceStore>();
  device_ = std::make_unique<RecordingDeviceServices>();
  audio_ = std::make_unique<NullAudioDevice>();
  time_ = Time{};
  frozen_ = false;
  clock_.SetVirtualSeconds(clockSeconds);
  random_.Seed(seed);
  journal::Clear();
  for (auto& hook : resetHooks_) hook();
}

}  // namespace eng
