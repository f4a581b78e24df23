// The sliding puzzle as the app knows it: "GameSlide", its store, its best score and its tutorial.
#include "games/slide/sliding_puzzle_game.h"

#include "app/game_config.h"
#include "app/scene_controller.h"
#include "games/slide/data_slide_utils.h"
#include "games/slide/game_slide_controller.h"

// Describes the sliding puzzle to the app as a set of callbacks that forward to DataSlideUtils and
// GameSlideController, so stored values are read when a callback runs, not when the entry is
// built.
GameEntry SlidingPuzzleGame() {
  return {
      .id = GameConfig::GAME_SLIDE_PUZZLE,
      .scene = SceneController::GAME_SLIDE,
      .build = GameSlideController::Build,
      .initUserData = [] { DataSlideUtils::InitUserData(); },
      .bestResult = [] { return DataSlideUtils::GetBestScore(); },
      .guideComplete = [] { return DataSlideUtils::IsGuideComplete(); },
      .leaderboardValue = [] { return DataSlideUtils::GetBestScore(); },
      .readStored =
          [] {
            // The results of these three reads are dropped.
            DataSlideUtils::GetBoard();
            // The picker returns its lower bound, so any pick made through it is repeatable.
            DataSlideUtils::GetNextInfo([](int min, int) { return min; });
            DataSlideUtils::GetCurrentScore();
            return std::string();
          },
      .resetForTest = [] { DataSlideUtils::ResetStatics(); },
      .wire = {},
  };
}
