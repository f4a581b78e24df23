// Named analytics events of the games: game starts, ball sort levels and their milestones.
#pragma once

#include "engine/behaviour.h"

// One persistent object (a second copy destroys itself) whose creation starts the analytics SDK.
// The operations are static; each does nothing until the SDK reported its dependencies
// available, so events sent before that are lost.
class EventLogManager : public eng::Behaviour {
 public:
  static constexpr const char* PARAM_LEVEL = "Level";

  // Start-up done in this run.
  static inline bool inited = false;
  // The SDK's dependencies are available.
  static inline bool initSuccess = false;

  // Program wiring: every loading screen creates the service object. Call once at start.
  static void RegisterWithApp();

  static void StartPlay1010();
  static void StartPlay1010New();
  static void StartPlay2048();
  static void StartPlay2048New();
  static void PlaySlide();
  static void PlaySlideNew();
  static void BallSortLevelStart(int level);
  // "BallSort_Done", then the milestone event for levels 10, 25, 50 and 100.
  static void BallSortLevelDone(int level);
  static void LogCompleteBallSortLevel10();
  static void LogCompleteBallSortLevel25();
  static void LogCompleteBallSortLevel50();
  static void LogCompleteBallSortLevel100();
  // Sends nothing.
  static void SlideRecord1000() {}

  void Awake() override;
  void OnDestroy() override;

  static void ResetStatics();

 private:
  static void Init();
  static void Log(const char* name);
  static void Log(const char* name, const char* parameter, int value);

  static inline EventLogManager* instance_ = nullptr;
};
