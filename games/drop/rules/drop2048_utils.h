// Drop numbers figures that are pure arithmetic: board geometry, the touched column, block colours
// and text sizes, the falling speed, the random number of a new block, prices and rewards, the
// preview timer text, the combo message and the warning line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// A uniform integer in [min, max); the screen passes the app's seeded source, tests their own.
using RandomRange = std::function<int(int min, int max)>;

// A position in the block layer's units, the board centred on the origin, y up.
struct Point2048 {
  float x = 0.f;
  float y = 0.f;
  bool operator==(const Point2048&) const = default;
};

// The message and combo sound of a turn with many merges.
struct ComboMessage2048 {
  const char* text = nullptr;  // nullptr: no message
  int bonus = 0;               // the combo sound's level, 1 to 4
};

class Drop2048Utils {
 public:
  static float GetBoardWidth();
  static float GetBoardHeight();
  static float GetBlockPosX(int col);
  static float GetBlockPosY(int row);
  static Point2048 GetBlockPos(int row, int col) { return {GetBlockPosX(col), GetBlockPosY(row)}; }
  static constexpr bool IsCellValid(int row, int col) {
    return row >= 0 && row < 6 && col >= 0 && col < 5;
  }
  // The column under a touch at board x; touches beyond the board's edges take the edge column.
  static int GetTouchCol(float x);

  static uint32_t GetColorByPower(int power);
  // Font size of a block's number by its digit count.
  static int GetFontSizeByPower(int power);
  // 2 to the power in decimal.
  static std::string GetNumberText(int power);
  // 2 to the power, the points a merge into that power scores; saturates at the int32 maximum.
  static int32_t GetScoreOfPower(int power);

  // Falling speed after `playedSeconds` of play: 50 rising by 5 every 45 s, at most 100.
  static float GetSpeed(float playedSeconds);
  // The speed bar's fill, 0 to 1.
  static float GetSpeedFill(float speed);

  // The power of a new block: 5 (the number 32) with chance 1/12, else 1 to 4 alike.
  static int GeneratePower(const RandomRange& rnd);

  // Coins for the revive after `used` revives of the game: 50, 100, 200, 400.
  static int GetRevivePrice(int used);
  // Coins of the game-over dialog for a score (before tripling).
  static int GetGameOverReward(int score);
  // Coins of the score bonus for a new board maximum: the advert amount and the plain fifth.
  static int GetScoreBonusWatch(int power);
  static int GetScoreBonusDefault(int power) { return GetScoreBonusWatch(power) / 5; }

  // The preview timer: "" when no time is left, else minutes and seconds, two digits each, of
  // the seconds it shows.
  static std::string GetTimeText(double secondsLeft);
  // The seconds the timer shows: a second counts until it has run out, so a fresh 20 minutes
  // read 20:00 and the text goes when the last second ends.
  static long GetTimerSeconds(double secondsLeft);

  // combo = 1 + merges of the turn.
  static ComboMessage2048 GetComboMessage(int combo);
  // Alpha (0 to 1) of the red warning line for the highest occupied row (-1: empty board).
  static float GetRedLineAlpha(int maxRow);
};
