// Drop numbers arithmetic: geometry, colours, speed, prices, rewards and texts.
#include "games/drop/rules/drop2048_utils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "games/drop/rules/drop2048_config.h"

using C = Drop2048Config;

// Pure functions that turn powers, cells, scores and times into positions, colours, prices and
// texts. They keep no state: results follow from the arguments and Drop2048Config, and
// GeneratePower takes its random source from the caller. Positions are in board units from the
// board's centre.
float Drop2048Utils::GetBoardWidth() {
  return C::BLOCK_SIZE * C::COL_COUNT;
}

float Drop2048Utils::GetBoardHeight() {
  return C::BLOCK_SIZE * C::ROW_COUNT;
}

// Column 2 is the middle one at x 0; columns 0 and 4 are at -372 and 372.
float Drop2048Utils::GetBlockPosX(int col) {
  return (static_cast<float>(col) - 2.f) * C::BLOCK_SIZE;
}

// With six rows the centre falls between rows 2 and 3: row 0 is at -465 and row 5 at 465.
float Drop2048Utils::GetBlockPosY(int row) {
  return (static_cast<float>(row) - 2.5f) * C::BLOCK_SIZE;
}

int Drop2048Utils::GetTouchCol(float x) {
  float u = x + GetBoardWidth() / 2.f;
  // Touches beyond the sides count for the edge column: x 500 gives 965, held to 929, which is
  // column 4. The min below covers a touch exactly on the right edge, where 930 / 186 would give
  // 5.
  if (u > GetBoardWidth()) u = GetBoardWidth() - 1.f;
  if (u < 0.f) u = 1.f;
  return std::min(static_cast<int>(std::floor(u / C::BLOCK_SIZE)), C::COL_COUNT - 1);
}

uint32_t Drop2048Utils::GetColorByPower(int power) {
  // Powers 0 and 1 share the first colour; 15 and 20 both take the last.
  const int index = std::clamp(power - 1, 0, static_cast<int>(C::COLOR_LIST.size()) - 1);
  return C::COLOR_LIST[static_cast<size_t>(index)];
}

int Drop2048Utils::GetFontSizeByPower(int power) {
  static constexpr int kSizeByDigits[] = {100, 95, 83, 73, 65};
  const size_t digits = GetNumberText(power).size();
  // GetNumberText gives at least one character, so digits - 1 can't wrap. 1024 gets size 73, and
  // six digits or more get 60.
  return digits <= std::size(kSizeByDigits) ? kSizeByDigits[digits - 1] : 60;
}

std::string Drop2048Utils::GetNumberText(int power) {
  // 62 is the highest power of two that fits a signed 64-bit integer.
  if (power < 0 || power > 62) return "?";
  return std::to_string(int64_t{1} << power);
}

int32_t Drop2048Utils::GetScoreOfPower(int power) {
  if (power < 0) return 0;
  // 2 to the 31st no longer fits, so higher powers stay at the largest int32_t.
  if (power >= 31) return std::numeric_limits<int32_t>::max();
  return int32_t{1} << power;
}

float Drop2048Utils::GetSpeed(float playedSeconds) {
  // After 90 seconds the speed is 60; the cap of 100 is reached at 450 seconds.
  return std::min(playedSeconds * C::SPEED_UP_STEP / C::SPEED_UP_GAP + C::SPEED_BASE, C::SPEED_MAX);
}

float Drop2048Utils::GetSpeedFill(float speed) {
  return std::clamp((speed - C::SPEED_BASE) / (C::SPEED_MAX - C::SPEED_BASE), 0.f, 1.f);
}

int Drop2048Utils::GeneratePower(const RandomRange& rnd) {
  // A first draw of 1 gives 5 outright; otherwise a second draw decides, so one number uses one or
  // two draws.
  if (rnd(1, 13) == 1) return 5;
  return rnd(1, 5);
}

int Drop2048Utils::GetRevivePrice(int used) {
  // The price doubles with each revive used: 50, 100, 200, then 400 from the third on.
  return C::PRICE_REVIVE_BASE << std::clamp(used, 0, C::REVIVE_TIME - 1);
}

int Drop2048Utils::GetGameOverReward(int score) {
  if (score <= 0) return 0;
  if (score < 256) return 10;
  // 256 points give 11, and the cap of 100 is reached at 23040.
  return std::min(100, 10 + score / 256);
}

int Drop2048Utils::GetScoreBonusWatch(int power) {
  // Up to power 9 the bonus is 80; power 11 gives 160.
  return C::SCORE_REWARD_BASE + std::max(power - C::SCORE_REWARD_POWER, 0) * C::SCORE_REWARD_STEP;
}

std::string Drop2048Utils::GetTimeText(double secondsLeft) {
  if (secondsLeft <= 0) return "";
  const long s = GetTimerSeconds(secondsLeft);
  char text[32];
  // 75.2 seconds round up to 76 and read "01:16". Minutes don't roll over into hours: 3600 reads
  // "60:00".
  std::snprintf(text, sizeof text, "%02ld:%02ld", s / 60, s % 60);
  return text;
}

long Drop2048Utils::GetTimerSeconds(double secondsLeft) {
  return secondsLeft <= 0 ? 0 : static_cast<long>(std::ceil(secondsLeft));
}

ComboMessage2048 Drop2048Utils::GetComboMessage(int combo) {
  static constexpr const char* kTexts[] = {"Good!", "Nice!", "WOW!", "Incredible!"};
  if (combo < 5) return {};
  // Combo 5 gives bonus 1 and "Good!"; from 8 up it stays at 4, which keeps the index inside the
  // four texts.
  const int bonus = std::min(combo - 4, 4);
  return {kTexts[bonus - 1], bonus};
}

float Drop2048Utils::GetRedLineAlpha(int maxRow) {
  // Rows count from 0, so the line first shows when the stack reaches the fourth row and is
  // strongest at the top row.
  if (maxRow > 4) return 168.f / 255.f;
  if (maxRow == 4) return 128.f / 255.f;
  if (maxRow == 3) return 72.f / 255.f;
  return 0.f;
}
