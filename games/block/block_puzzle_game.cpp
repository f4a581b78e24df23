// The block puzzle as the app knows it: "Game1010", its store, its best score and its tutorial.
#include "games/block/block_puzzle_game.h"

#include "app/game_config.h"
#include "app/scene_controller.h"
#include "games/block/data1010_utils.h"
#include "games/block/game1010_controller.h"
#include "games/block/rules/utils1010.h"

GameEntry BlockPuzzleGame() {
  return {
      .id = GameConfig::GAME_1010,
      .scene = SceneController::GAME_1010,
      .build = Game1010Controller::Build,
      .initUserData = [] { Data1010Utils::InitUserData(); },
      .bestResult = [] { return Data1010Utils::GetBestScore(); },
      // The tutorial ends with the first quest shape collected.
      .guideComplete = [] { return Data1010Utils::IsShapeCollected(Utils1010::GUIDE_SHAPE_ID); },
      .leaderboardValue = [] { return Data1010Utils::GetBestScore(); },
      .readStored =
          [] {
            Data1010Utils::GetBoard();
            Data1010Utils::GetTray();
            Data1010Utils::GetCurrentScore();
            return std::string();
          },
      .resetForTest = [] { Data1010Utils::ResetStatics(); },
  };
}
