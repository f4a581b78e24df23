// DialogOverMerged: dice merge's end-of-game dialog ("DialogGameOver"): the shared count-up and
// reward flow, paying score / 40 coins (5 when that is 0, at most 100), tripled after a rewarded
// advert.
#pragma once

#include "rewards/game_over_flow.h"

namespace eng {
class Node;
}

class DialogOverMerged : public GameOverFlow {
 public:
  static constexpr const char* NODE_NAME = "DialogGameOver";
  static constexpr eng::Vec2 REST{0.f, -113.4f};

  DialogOverMerged();

  // Builds the dialog as the last child of dialogLayer; OnShow starts it.
  static DialogOverMerged* Create(eng::Node* dialogLayer);
};
