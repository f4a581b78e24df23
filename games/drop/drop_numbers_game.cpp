// Drop numbers as the app knows it: "GameDrop2048", its store, its best score and its tutorial.
#include "games/drop/drop_numbers_game.h"

#include "app/game_config.h"
#include "app/scene_controller.h"
#include "games/drop/data_drop2048_utils.h"
#include "games/drop/drop2048_controller.h"

// Describes the game to the app as a table of ids and callbacks that forward to DataDrop2048Utils
// and the controller, so the app needs none of the game's own types.
GameEntry DropNumbersGame() {
  // Designated initialisers must follow the order in which GameEntry declares its fields.
  return {
      .id = GameConfig::GAME_DROP2048,
      .scene = SceneController::GAME_DROP2048,
      .build = Drop2048Controller::Build,
      .initUserData = [] { DataDrop2048Utils::InitUserData(); },
      .bestResult = [] { return DataDrop2048Utils::GetBestScore(); },
      .guideComplete = [] { return DataDrop2048Utils::IsGuideComplete(); },
      .leaderboardValue = [] { return DataDrop2048Utils::GetBestScore(); },
      .readStored =
          [] {
            // The getters are called for the reading itself; their results are dropped.
            DataDrop2048Utils::GetBoardInfo();
            DataDrop2048Utils::GetNextInfo();
            DataDrop2048Utils::GetCurrentScore();
            DataDrop2048Utils::GetBlockStatsOfSavedGame();
            return std::string();
          },
      .resetForTest = [] { DataDrop2048Utils::ResetStatics(); },
  };
}
