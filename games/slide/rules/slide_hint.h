// The move hint: one slide that completes a row once the blocks have fallen, found on shadow
// positions without touching the board.
#pragma once

#include <optional>

#include "games/slide/rules/slide_board.h"

struct SlideHint {
  int blockId = 0;
  int col = 0;  // where the block's first cell goes
  bool operator==(const SlideHint&) const = default;
};

class SlideHintSearch {
 public:
  // Blocks are tried from the lowest row up (left to right within a row), and for each block
  // its destinations from the farthest left to the farthest right; the first slide after whose
  // falls some row is full wins. Only that slide and its falls are looked at.
  static std::optional<SlideHint> FindHint(const SlideBoard& board);
};
