// Row generation and the stored form of the row that rises next.
#include "games/slide/rules/next_row.h"

#include <array>
#include <utility>

namespace {

// An inclusive uniform draw.
int Draw(const SlideRandom& rnd, int min, int max) {
  // SlideRandom leaves out its upper bound, so one is added to include max.
  return rnd(min, max + 1);
}

// Whether a row starts with a single cell at this score.
bool WantsLeadingSingle(int score, const SlideRandom& rnd) {
  if (score < 500) return true;
  // The chance falls evenly with the score: at 500 every draw is below 625, while at 1000 only 124
  // of 624 draws pass, close to the fixed 2 in 10 used above that.
  if (score <= 1000) return Draw(rnd, 1, 624) < 1125 - score;
  return Draw(rnd, 1, 10) <= 2;
}

constexpr int kEmpty = 0;  // a piece that is an empty cell

}  // namespace

NextBlockInfo NextBlockInfo::Drawn(int col, int width, bool isBomb, const SlideRandom& rnd) {
  // A lightning block makes no colour draw, so it uses one random number fewer than an ordinary
  // block.
  return {col, width, isBomb, isBomb ? 0 : Draw(rnd, 1, UtilsSlide::COLOR_TYPES)};
}

std::vector<NextBlockInfo> NextRowUtils::Generate(int score, const SlideRandom& rnd) {
  const int covered = Draw(rnd, 5, 7);
  // Pieces: kEmpty for an empty cell, else a block width.
  std::vector<int> pieces(static_cast<size_t>(UtilsSlide::COL_COUNT - covered), kEmpty);
  int toCover = covered;
  if (WantsLeadingSingle(score, rnd)) {
    pieces.push_back(1);
    --toCover;
  }
  int minWidth = 1;
  int maxWidth = UtilsSlide::MAX_BLOCK_SIZE;
  // The limit counts only singles drawn in the loop, not the leading one or a remainder of 1 added
  // after it.
  const int singleLimit = covered == 5 ? 1 : 2;
  int singles = 0;
  do {
    const int w = Draw(rnd, minWidth, maxWidth);
    pieces.push_back(w);
    toCover -= w;
    // The cap keeps a draw from covering more than is left. The loop runs only while at least 3
    // cells remain, so the cap never drops below minWidth.
    if (toCover <= UtilsSlide::MAX_BLOCK_SIZE) maxWidth = toCover;
    if (w == 1 && ++singles >= singleLimit) minWidth = 2;
  } while (toCover > 2);
  // A remainder of 1 or 2 becomes one last block, so the widths add up to exactly `covered`.
  if (toCover > 0) pieces.push_back(toCover);

  // Shuffling empty cells together with blocks spreads the gaps over the row. Here rnd's excluded
  // bound i is what keeps j within the unshuffled part.
  for (size_t i = pieces.size(); i > 1; --i) {
    const size_t j = static_cast<size_t>(rnd(0, static_cast<int>(i)));
    std::swap(pieces[i - 1], pieces[j]);
  }

  std::vector<NextBlockInfo> row;
  int col = 0;
  for (int w : pieces) {
    if (w == kEmpty) {
      ++col;
      continue;
    }
    row.push_back(NextBlockInfo::Drawn(col, w, Draw(rnd, 1, LIGHTNING_ODDS) == 1, rnd));
    col += w;
  }
  return row;
}

std::vector<int32_t> NextRowUtils::ToStoredList(const std::vector<NextBlockInfo>& row) {
  std::vector<int32_t> list;
  // Colours are not stored, so a reloaded row keeps its shape but may look different.
  for (const NextBlockInfo& e : row) list.insert(list.end(), {e.col, e.width, e.isBomb ? 1 : 0});
  return list;
}

std::vector<NextBlockInfo> NextRowUtils::FromStoredList(const std::vector<int32_t>& list,
                                                        const SlideRandom& rnd) {
  if (list.size() % 3 != 0) return {};
  std::array<bool, UtilsSlide::COL_COUNT> used{};
  std::vector<NextBlockInfo> row;
  for (size_t i = 0; i < list.size(); i += 3) {
    const int col = list[i];
    const int width = list[i + 1];
    // The bounds are checked before the loop below uses the columns as indexes into `used`.
    if (width < 1 || width > UtilsSlide::MAX_BLOCK_SIZE || col < 0 ||
        col + width > UtilsSlide::COL_COUNT)
      return {};
    for (int c = col; c < col + width; ++c) {
      if (used[static_cast<size_t>(c)]) return {};
      used[static_cast<size_t>(c)] = true;
    }
    row.push_back(NextBlockInfo::Drawn(col, width, list[i + 2] == 1, rnd));
  }
  return row;
}

int NextRowUtils::CoveredCells(const std::vector<NextBlockInfo>& row) {
  int cells = 0;
  for (const NextBlockInfo& e : row) cells += e.width;
  return cells;
}
