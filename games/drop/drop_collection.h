// DropCollection: one number of the collection: its block and its all-time merge count.
#pragma once

#include "engine/behaviour.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

class NumberDrop;

class DropCollection : public eng::Behaviour {
 public:
  static constexpr float ITEM_WIDTH = 420.f;
  static constexpr float BLOCK_SCALE = 0.8f;

  NumberDrop* numberBlock = nullptr;
  eng::Text* countText = nullptr;
  int power = 0;

  static DropCollection* Create(eng::Node* parent);
  // Shows the number at the end of the frame: the block and "×" and its count.
  void SetPower(int p);
};
