// MergedGridSc: one background cell of the dice board: its well, the translucent face where a
// dragged die would land, the tutorial's target frame and the flash after an explosion.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "games/dice/rules/dice_cell.h"

namespace eng {
class Image;
class Node;
}  // namespace eng

class MergedGridSc : public eng::Behaviour {
 public:
  static constexpr float MATCH_ALPHA = 0.5f;

  eng::Image* bgImage = nullptr;
  eng::Image* matchImage = nullptr;
  eng::Image* gridFrame = nullptr;
  eng::Image* highlightImage = nullptr;
  int Row = -1;
  int Col = -1;

  // A cell under parent, named after its cell, at its centre.
  static MergedGridSc* Create(eng::Node* parent, int row, int col);

  void SetPosition(int r, int c);
  DiceCell GetCoords() const { return {Row, Col}; }
  void ShowMatch(int number);
  void HideMatch();
  bool IsMatchShown() const;
  void ShowGuideMatch();
  void HideGuideMatch();
  void ShowHighlight();
};
