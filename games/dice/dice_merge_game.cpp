// Dice merge as the app knows it: "GameDiceMerge", its store, its best score and its tutorial.
// It has no leaderboard.
#include "games/dice/dice_merge_game.h"

#include "app/game_config.h"
#include "app/scene_controller.h"
#include "games/dice/data_merged_utils.h"
#include "games/dice/game_merged_controller.h"

GameEntry DiceMergeGame() {
  return {.id = GameConfig::GAME_DICE_MERGE,
          .scene = SceneController::GAME_DICE_MERGE,
          .build = GameMergedController::Build,
          .initUserData = [] { DataMergedUtils::InitUserData(); },
          .bestResult = [] { return DataMergedUtils::GetBestScore(); },
          .guideComplete = [] { return DataMergedUtils::IsGuideComplete(); },
          .leaderboardValue = {},
          .readStored =
              [] {
                DataMergedUtils::GetBoard();
                DataMergedUtils::GetTray();
                DataMergedUtils::GetCurrentScore();
                DataMergedUtils::GetRefreshTime();
                return std::string();
              },
          .resetForTest = [] { DataMergedUtils::ResetStatics(); },
          .wire = {}};
}
