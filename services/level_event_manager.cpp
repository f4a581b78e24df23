// Level events and session calls over the installed level analytics client.
#include "services/level_event_manager.h"

#include "app/game_config.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "services/analytics_sink.h"

namespace {

// Asks for the current client at each call and keeps no reference, so a client installed later is
// used from the next event on.
services::LevelAnalyticsClient& Client() {
  return services::LevelAnalyticsClient::Current();
}

[[maybe_unused]] const bool kLevelEventManagerResetRegistered = [] {
  eng::Engine::Get().AddResetHook([] { LevelEventManager::ResetStatics(); });
  return true;
}();

}  // namespace

void LevelEventManager::RegisterWithApp() {
  // A second call would add another factory, so the flag lets only the first one through.
  static bool registered = false;
  if (registered) return;
  registered = true;
  eng::Engine::Get().scenes().AddPersistentFactory(
      [](eng::Node& root) { eng::CreatePersistent<LevelEventManager>(root, "LevelEventManager"); });
}

void LevelEventManager::Awake() {
  // A copy that fails the claim returns before Start, so it does not start the client again.
  if (!eng::ClaimPersistent(this, instance_)) return;
  Client().Start(GameConfig::ANALYTICS_APP_KEY(), GameConfig::ANALYTICS_CHANNEL());
}

void LevelEventManager::OnDestroy() {
  // Only the claimed object clears the pointer; a rejected copy being destroyed leaves it alone.
  if (instance_ == this) instance_ = nullptr;
}

void LevelEventManager::OnApplicationPause(bool paused) {
  if (paused)
    Client().OnPause();
  else
    Client().OnResume();
}

void LevelEventManager::OnApplicationQuit() {
  Client().OnProcessEnd();
}

void LevelEventManager::LevelStart(const std::string& level) {
  Client().StartLevel(level);
}
void LevelEventManager::LevelStart(int level) {
  // Number overloads go through the text ones, so level 7 and "7" reach the client as the same
  // level.
  LevelStart(std::to_string(level));
}

void LevelEventManager::LevelDone(const std::string& level) {
  Client().FinishLevel(level);
}
void LevelEventManager::LevelDone(int level) {
  LevelDone(std::to_string(level));
}

void LevelEventManager::LevelFailed(const std::string& level) {
  Client().FailLevel(level);
}
void LevelEventManager::LevelFailed(int level) {
  LevelFailed(std::to_string(level));
}
