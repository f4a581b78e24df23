// Dice merge constants, board geometry, pip layout, prices and the end-of-game coin reward.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "games/dice/rules/dice_cell.h"

// A uniform integer in [min, max) (min when the range is empty). The game passes the engine's
// seeded random source; tests pass their own.
using DiceRandom = std::function<int(int min, int max)>;

class UtilsMerged {
 public:
  static constexpr int ROWS = 5;
  static constexpr int COLS = 5;
  static constexpr float BLOCK_SIZE = 180.f;
  static constexpr float SHAPE_SIZE = 400.f;
  static constexpr int SHAPE_COUNT = 1;
  // The highest face a die rests with; growing past it explodes.
  static constexpr int MAX_FACE = 7;

  static constexpr int TRASH_PRICE = 100;
  static constexpr int REVIVE_TIME = 2;
  static constexpr int PRICE_REVIVE_STEP = 80;
  static constexpr int LEVELUP_REWARD = 25;
  static constexpr int LEVELUP_REWARD_RV = 150;
  static constexpr int DICE_COIN_REWARD = 50;
  static constexpr int DICE_COIN_REWARD_RV = 150;
  // The level-up reward asks for an interstitial from this level on.
  static constexpr int LEVELUP_ADS_FROM_LEVEL = 4;

  // Points of an explosion, times the turn's combo.
  static constexpr int EXPLOSION_SCORE = 50;
  // A picked-up shape centres this far above the finger.
  static constexpr float SELECT_LIFT = 240.f;
  // A pair is picked up (not turned) once the finger moved this far from the touch start.
  static constexpr float ROTATE_DRAG_THRESHOLD = 10.f;
  // A die lands on a cell whose centre is less than this far on both axes.
  static constexpr float SNAP_DISTANCE = BLOCK_SIZE / 2.f;

  // Centre of a cell; the origin is the centre of cell (2, 2).
  static constexpr DicePoint GetBlockPos(int row, int col) {
    return {(static_cast<float>(col) - 2.f) * BLOCK_SIZE,
            (static_cast<float>(row) - 2.f) * BLOCK_SIZE};
  }
  static constexpr DicePoint GetBlockPos(DiceCell cell) { return GetBlockPos(cell.row, cell.col); }
  static constexpr bool IsGridValid(int row, int col) {
    return row >= 0 && row < ROWS && col >= 0 && col < COLS;
  }
  static constexpr bool IsGridValid(DiceCell cell) { return IsGridValid(cell.row, cell.col); }
  // The resting place of a tray shape: the tray's origin, whatever the slot.
  static constexpr DicePoint GetShapeByIndex(int) { return {}; }
  // The cell whose centre lies less than half a cell from the point on both axes.
  static std::optional<DiceCell> SnapCell(DicePoint boardPos);
  // row "_" col, e.g. "2_3": the name of a background cell and of the die resting on it.
  static std::string GetGridName(int row, int col);
  static std::string GetGridName(DiceCell cell) { return GetGridName(cell.row, cell.col); }
  // The pip centres of a face relative to the die's centre; none for faces outside 1 to 6.
  static std::span<const DicePoint> GetDiceDotPositions(int number);

  // Points needed to rise from level - 1 to `level`.
  static int GetExpNeedFor(int level);
  // Coins of a finished game: score / 40, 5 when that is 0, at most 100.
  static constexpr int GetCoinBonus(int score) {
    const int q = score / 40;
    if (q <= 0) return 5;
    return q > 100 ? 100 : q;
  }
  // Coins of the next revive: 80, then 160.
  static constexpr int RevivePrice(int reviveTimeAd, int reviveTimeCoin) {
    return PRICE_REVIVE_STEP << (reviveTimeAd + reviveTimeCoin);
  }
  static constexpr int GetReviveTimeLeft(int reviveTimeAd, int reviveTimeCoin) {
    return REVIVE_TIME - reviveTimeAd - reviveTimeCoin;
  }
};
