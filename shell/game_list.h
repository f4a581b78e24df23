// GameList: the one list of games the app runs. The host installs it once at start (tests do the
// same); installing registers each game's scene and hands what the lower layers read of a game
// (store start-up, hub result, leaderboard value, test reset) to them.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "shell/game_entry.h"

class GameList {
 public:
  // Replaces the installed list. Scenes and lookups are program wiring and survive the engine's
  // test reset, which runs each game's resetForTest.
  static void Install(std::span<const GameEntry> games);
  static const std::vector<GameEntry>& Games();
  // The entry of a game id or a scene name, or nullptr.
  static const GameEntry* FindById(std::string_view id);
  static const GameEntry* FindByScene(std::string_view scene);
};
