// GameEntry: what a game declares once to join the app: its id, its scene and builder, its store's
// start-up, what the hub and the leaderboards read of it, and how tests forget its statics.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {
class Node;
}

struct GameEntry {
  // The game id ("BLOCK_PUZZLE") and the scene name ("Game1010").
  std::string_view id = {};
  std::string_view scene = {};
  // Builds the scene: the layout, then the controller on "GameController".
  std::function<void(eng::Node& root)> build = {};
  // The store's load-once start-up (InitUserData); start-up runs it for the games of GAME_LIST.
  std::function<void()> initUserData = {};
  // The best result the hub shows (ball sort: its current level).
  std::function<int()> bestResult = {};
  // Whether the game's tutorial is done (the hub asks for the sliding puzzle's).
  std::function<bool()> guideComplete = {};
  // The value its leaderboard uploads; empty for a game without a board.
  std::function<int()> leaderboardValue = {};
  // Reads the stored game back through the store's readers, as a start that restores it does;
  // returns what could not be read, empty when all of it reads (the readers also report a damaged
  // value in the log). The soak monkey calls it while the game is played.
  std::function<std::string()> readStored = {};
  // Back to a fresh install: the game's static state forgotten.
  std::function<void()> resetForTest = {};
  // Program wiring the game needs once (where its level files are read from); may be empty.
  std::function<void()> wire = {};
};
