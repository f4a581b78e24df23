// DialogSlideOver: the sliding puzzle's end-of-game dialog ("DialogGameOver"): the shared count-up
// and reward flow, paying score ÷ 40 coins (5 when that is 0, 100 above 4039 points), tripled
// after a rewarded advert.
#pragma once

#include "rewards/game_over_flow.h"

namespace eng {
class Node;
}

class DialogSlideOver : public GameOverFlow {
 public:
  static constexpr const char* NODE_NAME = "DialogGameOver";
  // The panel rises from 90 units lower to here.
  static constexpr float REST_Y = -110.f;

  DialogSlideOver();

  // Builds the dialog as the last child of dialogLayer; OnShow starts it.
  static DialogSlideOver* Create(eng::Node* dialogLayer);
};
