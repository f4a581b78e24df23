// DropBoardSc: the drawn board of drop numbers: one NumberDrop per block of the rules' board, kept
// in step with it, and the animations of a turn's steps (falls, merges), the column flash and the
// revive's vanishing rows.
#pragma once

#include <map>
#include <vector>

#include "engine/behaviour.h"
#include "games/drop/rules/drop_board.h"
#include "games/drop/rules/drop_turn.h"

class NumberDrop;

namespace eng {
class Image;
class Node;
}  // namespace eng

class DropBoardSc : public eng::Behaviour {
 public:
  static constexpr float COLUMN_FLASH_WIDTH = 164.f;
  // The top edge of the board, where a column flash ends.
  static constexpr float COLUMN_FLASH_TOP = 558.f;
  static constexpr float FLASH_IN = 0.05f;
  static constexpr float FLASH_OUT = 0.5f;

  // The layers it draws in, all in board coordinates: blocks, column bars ("Col0" to "Col4"),
  // and the layer vanishing blocks move to.
  eng::Node* blockLayer = nullptr;
  eng::Node* highlightLayer = nullptr;
  eng::Node* crushingLayer = nullptr;

  // A block shown at its cell, under the block layer.
  NumberDrop* CreateBlock(const DropBlock& block);
  // A block drawn for an id of the board (the current block once it has landed).
  void Adopt(NumberDrop* view, int id);
  NumberDrop* Find(int id) const;
  // Every block view goes; the board's blocks are drawn again from `board`.
  void Rebuild(const DropBoard& board);

  // The step's falls (0.1 s each) or merge (the others slide into the target in 0.15 s and go,
  // the target shows its new power then); returns the merge target's view.
  NumberDrop* Animate(const DropStep& step);
  // The landing column's bar flashes in the landed block's colour, from the block up.
  void HighlightCol(int col, float blockY, int power);
  // The revive: the removed blocks move to the crushing layer and vanish.
  void Crush(const std::vector<int>& ids);

 private:
  std::map<int, NumberDrop*> views_;
};
