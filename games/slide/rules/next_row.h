// The row that rises next: its entries, the generator, and its stored form.
#pragma once

#include <cstdint>
#include <vector>

#include "games/slide/rules/utils_slide.h"

// One block of a row that is to rise.
struct NextBlockInfo {
  int col = 0;
  int width = 1;
  bool isBomb = false;
  int colorType = 1;  // 0 for a lightning block, otherwise 1 to 8

  // A lightning block gets colour 0, an ordinary one a random colour from 1 to 8.
  static NextBlockInfo Drawn(int col, int width, bool isBomb, const SlideRandom& rnd);
  // Lightning exactly when the colour is 0.
  static NextBlockInfo Colored(int col, int width, int color) {
    return {col, width, color == 0, color};
  }
  bool operator==(const NextBlockInfo&) const = default;
};

class NextRowUtils {
 public:
  // A lightning block in a generated row: 1 in 49.
  static constexpr int LIGHTNING_ODDS = 49;

  // A new row for the current score: 5 to 7 cells covered by blocks of width 1 to 4 in random
  // order, with a leading single cell always below 500 points and less often above.
  static std::vector<NextBlockInfo> Generate(int score, const SlideRandom& rnd);

  // Stored form: column, width, 1 or 0 for lightning per entry.
  static std::vector<int32_t> ToStoredList(const std::vector<NextBlockInfo>& row);
  // Entries of a stored list, ordinary blocks with fresh colours. A list that is not whole
  // triples, or whose entries leave the board, overlap or have a bad width, gives no entries.
  static std::vector<NextBlockInfo> FromStoredList(const std::vector<int32_t>& list,
                                                   const SlideRandom& rnd);
  // Cells covered by the entries.
  static int CoveredCells(const std::vector<NextBlockInfo>& row);
};
