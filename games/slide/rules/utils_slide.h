// Sliding puzzle constants, board geometry, drag geometry and the end-of-game reward figures.
#pragma once

#include <functional>
#include <optional>

// A uniform integer in [min, max) (min when the range is empty). The screen passes the engine's
// seeded source; tests pass their own.
using SlideRandom = std::function<int(int min, int max)>;

// A position in board units: the board is centred on its origin, y up.
struct SlidePoint {
  float x = 0.f;
  float y = 0.f;
  bool operator==(const SlidePoint&) const = default;
};

// A board cell: rows 0 (bottom) to 9, columns 0 (left) to 7.
struct SlideCell {
  int row = 0;
  int col = 0;
  bool operator==(const SlideCell&) const = default;
};

// Why a block is being destroyed.
enum class DieReason { NOT_DIE = 0, ROW_FILL = 1, LIGHTNING = 2, HAMMER = 3 };

class UtilsSlide {
 public:
  static constexpr int ROW_COUNT = 10;
  static constexpr int COL_COUNT = 8;
  static constexpr float BLOCK_WIDTH = 110.f;
  static constexpr float BLOCK_HEIGHT = 110.f;
  static constexpr int MAX_BLOCK_SIZE = 4;
  static constexpr int REVIVE_TIME = 1;
  static constexpr int COLOR_TYPES = 8;
  static constexpr int PRICE_REVIVE_STEP = 200;
  // A board that is this high (or higher) after a turn offers the hammer.
  static constexpr int HAMMER_ROW = 8;
  // A board needs filling at or below this highest row, or below this many blocks.
  static constexpr int FILL_MAX_ROW = 1;
  static constexpr int FILL_MIN_BLOCKS = 6;
  // Rows crushed by a revive: 0 to this one.
  static constexpr int REVIVE_CRUSH_TOP_ROW = 2;
  static constexpr int SCORE_PER_ROW = 10;

  static constexpr float GetBoardWidth() { return BLOCK_WIDTH * COL_COUNT; }
  // The left edge of a block whose first cell is `col`, and the vertical centre of `row` less the
  // 8 units blocks stand below the row centre.
  static SlidePoint GetBlockPosition(float row, float col) {
    return {BLOCK_WIDTH * (col - 4.f), BLOCK_HEIGHT * (row - 4.5f) - 8.f};
  }
  static float GetPosY(int row) { return BLOCK_HEIGHT * (static_cast<float>(row) - 4.5f); }
  static float ColumnLeftX(int col) { return BLOCK_WIDTH * (static_cast<float>(col) - 4.f); }
  static bool IsGridInBoard(int row, int col) {
    return row >= 0 && row < ROW_COUNT && col >= 0 && col < COL_COUNT;
  }
  // The centre of a preview bar of the next row.
  static float GetNextBlockPos(int col, int size) {
    return BLOCK_WIDTH * (static_cast<float>(col) + static_cast<float>(size) / 2.f - 4.f);
  }

  // Coins of a finished game: score / 40, 5 when that is 0, 100 above 4039.
  static int CoinRewardOfGame(int score);
  // The revive price after `revivesUsed` revives: 200 doubled for each.
  static int RevivePrice(int revivesUsed);
  // The idle time before the move hint shows: 10 s early in a turn, 3 s once it has lasted 11 s.
  static float HintIdleThreshold(float roundTimeUse);
};
