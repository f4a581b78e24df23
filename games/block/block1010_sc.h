// Block1010Sc: one block of the block puzzle, on the board or in a tray shape: a bright tile of
// its colour and the dark cover that shows while its shape fits nowhere.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace eng {
class Image;
class Node;
}  // namespace eng

class Block1010Sc : public eng::Behaviour {
 public:
  // The tile's side at scale 1: one cell pitch of the board.
  static constexpr float TILE_SIZE = 100.f;
  // How long the cover takes to show or go.
  static constexpr float COVER_FADE_TIME = 0.1f;

  int colorIndex = 0;
  // The board cell, or the cell offset inside its tray shape; -1 before set.
  int Row = -1;
  int Col = -1;
  // The board cell it would take while its shape is dragged; -1 when none.
  int MatchedRow = -1;
  int MatchedCol = -1;

  eng::Image* image = nullptr;
  eng::Image* cover = nullptr;

  // The picture of a colour (0 to 7; colour 0's for any other index), and its main tone for
  // effects that match it.
  static std::string SpriteOf(int colorIndex);
  static eng::Color ToneOf(int colorIndex);
  // A block of that colour under parent, named name.
  static Block1010Sc* Create(eng::Node* parent, std::string name, int colorIndex);

  void SetColor(int color);
  // Enabled: the cover fades to transparent; disabled: to opaque.
  void SetEnabled(bool enabled);
  void ResetMatch() { MatchedRow = MatchedCol = -1; }
};
