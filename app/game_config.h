// Game ids, the games initialised at start-up, shared constants, and the registry through which
// each game's store joins the start-up initialisation.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

class GameConfig {
 public:
  static constexpr std::string_view GAME_SLIDE_PUZZLE = "SLIDING_PUZZLE";
  static constexpr std::string_view GAME_DROP2048 = "DROP_NUMBERS";
  static constexpr std::string_view GAME_1010 = "BLOCK_PUZZLE";
  static constexpr std::string_view GAME_BALL_SORT = "BALL_SORT";
  static constexpr std::string_view GAME_DICE_MERGE = "DICE_MERGE";
  // The games whose stores start-up initialises, in this order; dice merge is not among them.
  static constexpr std::array<std::string_view, 4> GAME_LIST = {GAME_SLIDE_PUZZLE, GAME_DROP2048,
                                                                GAME_1010, GAME_BALL_SORT};
  static constexpr std::string_view GAME_DEFAULT = "GameDefault";

  static constexpr int DEFAULT_COIN_AMOUNT = 300;
  static constexpr int RV_COIN_REWARD = 100;
  static constexpr int ONLINE_GIFT_INTERVAL = 600;
  static constexpr int ONLINE_REWARD = 60;
  static constexpr int ONLINE_REWARD_RV = 180;
  static constexpr int REVIVE_COUNT_DOWN = 8;

  // When true the advert service uses the test units.
  static inline bool TEST_AD = false;

  // Settings of the build (settings.ini), read on first use.
  static const std::string& PACKAGE_NAME();
  static const std::string& ANALYTICS_APP_KEY();
  // The analytics key of the other platform: empty for this build.
  static const std::string& ANALYTICS_APP_KEY_OTHER();
  static const std::string& ANALYTICS_CHANNEL();

  // A game's store registers its load-once InitUserData under its game id (a later registration
  // for the same id replaces the earlier one). Registrations are program wiring and survive the
  // engine's test reset.
  static void RegisterUserDataInit(std::string_view gameId, std::function<void()> init);
  static bool HasUserDataInit(std::string_view gameId);
  // UserData::InitUserData, then the registered init of every game of GAME_LIST, in list order.
  static void InitAllUserData();
};
