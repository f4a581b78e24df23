// DialogOver1010: the block puzzle's end-of-game dialog ("DialogGameOver"): the shared count-up
// and reward flow, paying score ÷ 100 coins (5 below 100 points, at most 100), tripled after a
// rewarded advert.
#pragma once

#include "rewards/game_over_flow.h"

namespace eng {
class Node;
}

class DialogOver1010 : public GameOverFlow {
 public:
  static constexpr const char* NODE_NAME = "DialogGameOver";

  DialogOver1010();

  // Builds the dialog as the last child of dialogLayer; OnShow starts it.
  static DialogOver1010* Create(eng::Node* dialogLayer);

  static int GetCoinBonus(int score);
};
