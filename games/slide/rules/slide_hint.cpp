// The move hint search on shadow positions.
#include "games/slide/rules/slide_hint.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

// A block's shadow: where it would stand after the simulated slide and falls.
struct Shadow {
  int id;
  int row;
  int col;
  int width;
};

using RowMasks = std::array<uint8_t, UtilsSlide::ROW_COUNT>;

uint8_t SpanMask(int col, int width) {
  return static_cast<uint8_t>(((1u << width) - 1u) << col);
}

constexpr uint8_t kFullRow = 0xFF;

// Falls every shadow in order (lowest rows first) onto those already settled; true when some
// row ends full.
bool FallsFillARow(std::vector<Shadow>& shadows) {
  RowMasks rows{};
  for (Shadow& s : shadows) {
    const uint8_t span = SpanMask(s.col, s.width);
    while (s.row > 0 && (rows[static_cast<size_t>(s.row - 1)] & span) == 0) --s.row;
    rows[static_cast<size_t>(s.row)] |= span;
  }
  return std::any_of(rows.begin(), rows.end(), [](uint8_t m) { return m == kFullRow; });
}

}  // namespace

std::optional<SlideHint> SlideHintSearch::FindHint(const SlideBoard& board) {
  std::vector<Shadow> start;
  start.reserve(board.blocks().size());
  for (const SlideBlock& b : board.blocks()) start.push_back({b.id, b.row, b.col, b.width});
  std::sort(start.begin(), start.end(), [](const Shadow& a, const Shadow& b) {
    return a.row != b.row ? a.row < b.row : a.col < b.col;
  });
  std::vector<Shadow> shadows;
  for (size_t i = 0; i < start.size(); ++i) {
    const SlideBlock& block = *board.Find(start[i].id);
    const int left = board.GetLeftEmptyGrid(block);
    const int right = board.GetRightEmptyGrid(block);
    for (int offset = -left; offset <= right; ++offset) {
      if (offset == 0) continue;
      shadows = start;
      shadows[i].col = block.col + offset;
      if (FallsFillARow(shadows)) return SlideHint{block.id, block.col + offset};
    }
  }
  return std::nullopt;
}
