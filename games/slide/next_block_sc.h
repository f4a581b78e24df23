// NextBlockSc: one bar of the preview strip under the board: where a block of the next row will
// rise and how wide it is (neither its colour nor lightning shows).
#pragma once

#include "engine/behaviour.h"

namespace eng {
class Node;
}
namespace ui {
class Surface;
}

class NextBlockSc : public eng::Behaviour {
 public:
  static constexpr float BAR_HEIGHT = 10.f;

  ui::Surface* objRect = nullptr;
  int col = 0;
  int size = 1;
  bool isBomb = false;

  // A bar under the strip, named "NextBlock_" and its column.
  static NextBlockSc* Create(eng::Node* strip, int col, int size, bool isBomb);
  void InitBlock(int col, int size, bool isBomb);
};
