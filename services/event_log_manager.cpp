// Named analytics events over the installed analytics client.
#include "services/event_log_manager.h"

#include "engine/engine.h"
#include "engine/scene.h"
#include "services/analytics_sink.h"

namespace {

// Registering from a static initialiser means no start-up code has to call it; the bool only gives
// the lambda a value to return.
[[maybe_unused]] const bool kEventLogManagerResetRegistered = [] {
  eng::Engine::Get().AddResetHook([] { EventLogManager::ResetStatics(); });
  return true;
}();

}  // namespace

void EventLogManager::RegisterWithApp() {
  static bool registered = false;
  // ResetStatics leaves this flag alone, so the factory is added once per process and a repeated
  // call cannot make each loading screen create two objects.
  if (registered) return;
  registered = true;
  eng::Engine::Get().scenes().AddPersistentFactory(
      [](eng::Node& root) { eng::CreatePersistent<EventLogManager>(root, "EventLogManager"); });
}

void EventLogManager::Awake() {
  // Only the object that wins the claim goes on to Init.
  if (eng::ClaimPersistent(this, instance_)) Init();
}

void EventLogManager::OnDestroy() {
  // A duplicate that destroys itself also gets here, and must not clear the pointer to the
  // surviving object.
  if (instance_ == this) instance_ = nullptr;
}

void EventLogManager::ResetStatics() {
  inited = false;
  initSuccess = false;
  instance_ = nullptr;
}

void EventLogManager::Init() {
  if (inited) return;
  // Set before the answer arrives, so the check is asked for once per run. If the answer is
  // anything but Available, initSuccess stays false and events are dropped until ResetStatics
  // allows a new Init.
  inited = true;
  services::AnalyticsClient::Current().CheckAndFixDependencies([](services::DependencyStatus s) {
    if (s == services::DependencyStatus::Available) initSuccess = true;
  });
}

void EventLogManager::Log(const char* name) {
  if (initSuccess) services::AnalyticsClient::Current().LogEvent(name);
}

void EventLogManager::Log(const char* name, const char* parameter, int value) {
  if (initSuccess) services::AnalyticsClient::Current().LogEvent(name, parameter, value);
}

void EventLogManager::StartPlay1010() {
  Log("Play1010_Restore");
}
void EventLogManager::StartPlay1010New() {
  Log("Play1010_New");
}
void EventLogManager::StartPlay2048() {
  Log("Play2048_Restore");
}
void EventLogManager::StartPlay2048New() {
  Log("Play2048_New");
}
void EventLogManager::PlaySlide() {
  Log("PlaySlide");
}
void EventLogManager::PlaySlideNew() {
  Log("PlaySlide_New");
}

void EventLogManager::BallSortLevelStart(int level) {
  Log("BallSort_Start", PARAM_LEVEL, level);
}

void EventLogManager::BallSortLevelDone(int level) {
  Log("BallSort_Done", PARAM_LEVEL, level);
  // Milestones match the exact level: 25 sends "BallSort_Done" with Level 25 and then
  // "BallSort_LevelDone_25", while 26 sends only the first. Finishing level 25 again sends both
  // again.
  switch (level) {
    case 10:
      LogCompleteBallSortLevel10();
      break;
    case 25:
      LogCompleteBallSortLevel25();
      break;
    case 50:
      LogCompleteBallSortLevel50();
      break;
    case 100:
      LogCompleteBallSortLevel100();
      break;
    default:
      break;
  }
}

void EventLogManager::LogCompleteBallSortLevel10() {
  Log("BallSort_LevelDone_10");
}
void EventLogManager::LogCompleteBallSortLevel25() {
  Log("BallSort_LevelDone_25");
}
void EventLogManager::LogCompleteBallSortLevel50() {
  Log("BallSort_LevelDone_50");
}
void EventLogManager::LogCompleteBallSortLevel100() {
  Log("BallSort_LevelDone_100");
}
