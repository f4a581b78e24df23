// DialogOver2048: the drop numbers end of game ("DialogGameOver"): the shared count-up and reward,
// with the game's best numbers shown between them: its three highest numbers, each with how many
// merges made it.
#pragma once

#include <vector>

#include "games/drop/rules/number_stats2048.h"
#include "rewards/game_over_flow.h"

namespace eng {
class Node;
}

class DialogOver2048 : public GameOverFlow {
 public:
  static constexpr const char* NODE_NAME = "DialogGameOver";
  static constexpr int BEST_NUMBER_COUNT = 3;
  static constexpr float BLOCK_SCALE = 0.6f;
  static constexpr float BLOCK_POP_TIME = 0.2f;
  static constexpr float BLOCK_GAP_TIME = 0.5f;
  static constexpr float NO_MERGE_WAIT = 0.1f;

  eng::Node* bestBlockSection = nullptr;
  eng::Node* bestBlockContainer = nullptr;
  NumberStats2048 statsList;

  DialogOver2048();

  // Builds the dialog as the last child of dialogLayer, reporting to the screen.
  static DialogOver2048* Create(eng::Node* dialogLayer, IGameCallback* callback);

  void OnShow(int score, int best, const NumberStats2048& stats);
  // The coins of a score: none for 0, 10 below 256, then 10 more per 256 points, at most 100.
  static int GetCoinBonus(int score);

 protected:
  void BeforeReward(std::function<void()> next) override;

 private:
  void ShowBestNumber(size_t index, std::function<void()> next);

  std::vector<std::pair<int, int>> bestNumbers_;
};
