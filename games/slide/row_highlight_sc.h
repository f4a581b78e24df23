// RowHighlightSc: the glow over a crushed row: it lights up when the row's blocks break, fades
// and is gone.
#pragma once

#include "engine/behaviour.h"

namespace eng {
class Image;
class Node;
}  // namespace eng

class RowHighlightSc : public eng::Behaviour {
 public:
  eng::Image* enhanceImage = nullptr;
  int row = 0;

  // A highlight for `row` under the row-effect layer, hidden until ShowEffect.
  static RowHighlightSc* Create(eng::Node* layer, int row);
  // After `during` the glow shows, 0.2 s later it fades out in 0.25 s and the node goes.
  void ShowEffect(int row, float during);
};
