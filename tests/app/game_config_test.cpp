// Start-up initialisation: the profile first, then the registered stores of GAME_LIST in order.
#include "app/game_config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/user_data.h"
#include "engine/engine.h"

namespace {

// Each registered callback logs its id, and the log after InitAllUserData is compared with the
// order of GAME_LIST, which differs from the order of registration.
TEST(GameConfigTest, InitAllUserDataWalksGameListInOrder) {
  eng::Engine::Get().ResetForTest();
  std::vector<std::string> calls;
  bool profileLoadedFirst = true;
  auto record = [&](std::string id) {
    // The id is copied because the callback outlives this call, while the log and the flag are
    // references to the test's locals.
    return [&calls, &profileLoadedFirst, id] {
      profileLoadedFirst = profileLoadedFirst && UserData::dataInited;
      calls.push_back(id);
    };
  };
  // Registered in another order, dice merge included, ball sort missing.
  GameConfig::RegisterUserDataInit(GameConfig::GAME_1010, record("block"));
  GameConfig::RegisterUserDataInit(GameConfig::GAME_DICE_MERGE, record("dice"));
  GameConfig::RegisterUserDataInit(GameConfig::GAME_DROP2048, record("drop"));
  GameConfig::RegisterUserDataInit(GameConfig::GAME_SLIDE_PUZZLE, record("slide-old"));
  // A second registration for the same game replaces the first, so "slide-old" must not appear in
  // the log.
  GameConfig::RegisterUserDataInit(GameConfig::GAME_SLIDE_PUZZLE, record("slide"));

  GameConfig::InitAllUserData();
  EXPECT_EQ(calls, (std::vector<std::string>{"slide", "drop", "block"}));
  EXPECT_TRUE(profileLoadedFirst);
  EXPECT_FALSE(GameConfig::HasUserDataInit(GameConfig::GAME_BALL_SORT));

  // The registrations are static and refer to locals of this test, so they are overwritten before
  // those locals go away. Dice merge needs its own line because the walk over GAME_LIST does not
  // reach it.
  for (auto id : GameConfig::GAME_LIST) GameConfig::RegisterUserDataInit(id, nullptr);
  GameConfig::RegisterUserDataInit(GameConfig::GAME_DICE_MERGE, nullptr);
}

}  // namespace
