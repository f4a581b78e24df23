// Level start, finish and fail events of the games for the level analytics service, and its
// session calls on pause, resume and quit.
#pragma once

#include <string>

#include "engine/behaviour.h"

// One persistent object (a second copy destroys itself), reached through `instance`, which is
// nullptr until the first loading screen created it.
//
// The level SDK belongs to the Android build and does nothing elsewhere. This desktop build is the
// one device build there is and stands in for the Android one, so every level event and session
// call here reaches the local level analytics for real.
class LevelEventManager : public eng::Behaviour {
 public:
  static LevelEventManager* Instance() { return instance_; }

  // Program wiring: every loading screen creates the service object. Call once at start.
  static void RegisterWithApp();

  void LevelStart(const std::string& level);
  void LevelStart(int level);
  void LevelDone(const std::string& level);
  void LevelDone(int level);
  void LevelFailed(const std::string& level);
  void LevelFailed(int level);

  // Starts the SDK with the build's app key and channel.
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  static void ResetStatics() { instance_ = nullptr; }

 private:
  static inline LevelEventManager* instance_ = nullptr;
};
