// The engine's one service point: frame time, clock, random source, store, device, audio,
// resources, tweens, timed sequences, scenes and input. Tests and the driver replace the parts they
// control.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio.h"
#include "engine/platform.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/time.h"

namespace eng {

class TweenManager;
class Scheduler;
class SceneManager;
class Input;

class Engine {
 public:
  static Engine& Get();

  Time& time() { return time_; }
  Clock& clock() { return clock_; }
  Random& random() { return random_; }
  Resources& resources() { return resources_; }
  TweenManager& tweens() { return *tweens_; }
  Scheduler& scheduler() { return *scheduler_; }
  SceneManager& scenes() { return *scenes_; }
  Input& input() { return *input_; }

  PreferenceStore& prefs() { return *prefs_; }
  DeviceServices& device() { return *device_; }
  AudioDevice& audio() { return *audio_; }
  void SetPrefs(std::unique_ptr<PreferenceStore> prefs);
  void SetDevice(std::unique_ptr<DeviceServices> device);
  void SetAudio(std::unique_ptr<AudioDevice> audio);

  // Runs one frame of the given real length: timed sequences and tweens, behaviours, end-of-frame
  // callbacks. Input is delivered before it; drawing after it.
  void Frame(float unscaledSeconds);
  // While paused (a full-screen advert covers the app) frames pass no game time at all.
  void SetGameFrozen(bool frozen) { frozen_ = frozen; }
  bool gameFrozen() const { return frozen_; }

  // The profiler's clock (seconds of CPU time); while one is set, Frame records how long its tweens
  // took, so logic and tweens can be told apart. Null (the default) measures nothing.
  using CpuClock = double (*)();
  void SetProfileClock(CpuClock clock) { profileClock_ = clock; }
  double lastTweenSeconds() const { return lastTweenSeconds_; }

  // Platform services that run outside the game's time (an advert's countdown, network loads) tick
  // here first, every frame, even while the game stands still. Returns an id for RemoveServiceTick.
  int AddServiceTick(std::function<void(float unscaledSeconds)> tick);
  void RemoveServiceTick(int id);

  // The tweening library's full reset: every tween and every pending timed sequence goes.
  void ClearAllAnimations();

  // Code with static state registers how to forget it, so one test process can start every case
  // from a fresh install.
  void AddResetHook(std::function<void()> hook);
  // Back to a fresh install: empty in-memory store, virtual clock, fixed seed, no scene, statics
  // reset, null audio and recording device.
  void ResetForTest(int64_t clockSeconds = 63900000000LL, uint64_t seed = 1);

 private:
  Engine();
  void RunServiceTicks(float unscaledSeconds);
  Time time_;
  Clock clock_;
  Random random_;
  Resources resources_;
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<DeviceServices> device_;
  std::unique_ptr<AudioDevice> audio_;
  std::vector<std::function<void()>> resetHooks_;
  std::vector<std::pair<int, std::function<void(float)>>> serviceTicks_;
  // The tick running now, copied so that it may remove itself.
  std::function<void(float)> runningTick_;
  int nextTickId_ = 1;
  bool frozen_ = false;
  CpuClock profileClock_ = nullptr;
  double lastTweenSeconds_ = 0.0;
};

}  // namespace eng
