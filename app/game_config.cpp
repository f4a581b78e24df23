// Start-up initialisation of the stores and the settings-backed constants.
#include "app/game_config.h"

#include <map>

#include "app/settings.h"
#include "app/user_data.h"
#include "engine/engine.h"

namespace {

// Collects the init functions of the game stores and runs them at start-up, and reads build
// constants from the settings. The map is created on first use, so a registration made during
// static initialisation works in whatever order the program's files are initialised.
std::map<std::string, std::function<void()>, std::less<>>& Inits() {
  static std::map<std::string, std::function<void()>, std::less<>> inits;
  return inits;
}

// The init registry is wiring and stays; the test switch goes back to its start value.
[[maybe_unused]] const bool kGameConfigResetRegistered = [] {
  eng::Engine::Get().AddResetHook([] { GameConfig::TEST_AD = false; });
  return true;
}();

}  // namespace

const std::string& GameConfig::PACKAGE_NAME() {
  return Settings::Get(Settings::PACKAGE_ID);
}

const std::string& GameConfig::ANALYTICS_APP_KEY() {
  return Settings::Get(Settings::ANALYTICS_APP_KEY);
}

const std::string& GameConfig::ANALYTICS_APP_KEY_OTHER() {
  return Settings::Get(Settings::ANALYTICS_APP_KEY_OTHER);
}

const std::string& GameConfig::ANALYTICS_CHANNEL() {
  return Settings::Get(Settings::ANALYTICS_CHANNEL);
}

void GameConfig::RegisterUserDataInit(std::string_view gameId, std::function<void()> init) {
  Inits()[std::string(gameId)] = std::move(init);
}

// An empty function counts as no init, the same test InitAllUserData makes before calling.
bool GameConfig::HasUserDataInit(std::string_view gameId) {
  auto it = Inits().find(gameId);
  return it != Inits().end() && it->second;
}

void GameConfig::InitAllUserData() {
  UserData::InitUserData();
  // The list drives the loop, not the map: an init registered under GAME_DICE_MERGE is kept but
  // not run here, and a listed game without one is skipped.
  for (std::string_view id : GAME_LIST) {
    auto it = Inits().find(id);
    if (it != Inits().end() && it->second) it->second();
  }
}
