// Ball sort as the app knows it: "GameBallSort", its store, its level and its level files.
#include "games/ballsort/ball_sort_game.h"

#include <string>

#include "app/game_config.h"
#include "app/scene_controller.h"
#include "engine/engine.h"
#include "games/ballsort/data_ball_utils.h"
#include "games/ballsort/game_ball_sort_controller.h"
#include "games/ballsort/rules/sort_level_config.h"

GameEntry BallSortGame() {
  return {
      .id = GameConfig::GAME_BALL_SORT,
      .scene = SceneController::GAME_BALL_SORT,
      .build = GameBallSortController::Build,
      .initUserData = [] { DataBallUtils::InitUserData(); },
      .bestResult = [] { return DataBallUtils::GetCurrentLevel(); },
      .leaderboardValue = [] { return DataBallUtils::GetCurrentLevel(); },
      // The stored game is the level reached: it must name a level that reads and plays.
      .readStored =
          [] {
            const SortLevelInfo info =
                SortLevelConfig::GetLevelStr(DataBallUtils::GetCurrentLevel());
            return info.problem.empty() ? info.Check() : info.problem;
          },
      // Level views are rebuilt from the store on every visit: a cached level file of an earlier
      // test or root must not leak into the next.
      .resetForTest =
          [] {
            DataBallUtils::ResetStatics();
            SortLevelConfig::ResetStatics();
          },
      // The level files are read from the asset root.
      .wire =
          [] {
            SortLevelConfig::SetTextSource([](const std::string& name) {
              return eng::Engine::Get().resources().ReadText(name);
            });
          },
  };
}
