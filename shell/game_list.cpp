// The installed list of games and its wiring into scenes, start-up, hub and leaderboards.
#include "shell/game_list.h"

#include <string>

#include "app/game_config.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "services/play_service_rank.h"
#include "shell/game_index.h"

namespace {

// Held inside the function, so the list is created on first use and is ready however early a
// caller asks for it.
std::vector<GameEntry>& Installed() {
  static std::vector<GameEntry> games;
  return games;
}

}  // namespace

void GameList::Install(std::span<const GameEntry> games) {
  auto& engine = eng::Engine::Get();
  // The static initialiser runs once, so installing again adds no second hook. The hook reads the
  // list at reset time and therefore covers whichever games are installed then.
  static const bool resetHooked = [&engine] {
    engine.AddResetHook([] {
      for (const GameEntry& game : Installed())
        if (game.resetForTest) game.resetForTest();
    });
    return true;
  }();
  (void)resetHooked;

  // Replacing the elements invalidates entry pointers and references handed out earlier by the
  // lookups.
  Installed().assign(games.begin(), games.end());
  for (const GameEntry& game : Installed()) {
    engine.scenes().Register(std::string(game.scene), game.build);
    GameConfig::RegisterUserDataInit(game.id, game.initUserData);
    GameIndex::RegisterBestResult(game.id, game.bestResult);
    GameIndex::RegisterGuideComplete(game.id, game.guideComplete);
    PlayServiceRank::RegisterLeaderboardValue(game.id, game.leaderboardValue);
    // Optional, and run after the game's own registrations are in place.
    if (game.wire) game.wire();
  }
}

const std::vector<GameEntry>& GameList::Games() {
  return Installed();
}

const GameEntry* GameList::FindById(std::string_view id) {
  for (const GameEntry& game : Installed())
    if (game.id == id) return &game;
  return nullptr;
}

const GameEntry* GameList::FindByScene(std::string_view scene) {
  for (const GameEntry& game : Installed())
    if (game.scene == scene) return &game;
  return nullptr;
}
