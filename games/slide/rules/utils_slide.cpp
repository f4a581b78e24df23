// Sliding puzzle reward, price and hint-timing figures.
#include "games/slide/rules/utils_slide.h"

namespace {
constexpr int kCoinScoreDivisor = 40;
constexpr int kMinCoinReward = 5;
constexpr int kMaxCoinReward = 100;
constexpr int kMaxScoreBelowCap = 4039;
constexpr float kHintFirstWait = 10.f;
constexpr float kHintLaterWait = 3.f;
constexpr float kHintLongTurn = 11.f;
}  // namespace

int UtilsSlide::CoinRewardOfGame(int score) {
  // 4039 / 40 is already 100 in whole numbers, so the cap joins on without a jump.
  if (score > kMaxScoreBelowCap) return kMaxCoinReward;
  const int reward = score / kCoinScoreDivisor;
  return reward <= 0 ? kMinCoinReward : reward;
}

int UtilsSlide::RevivePrice(int revivesUsed) {
  int price = PRICE_REVIVE_STEP;
  // The price bound keeps the doubling inside an int: 419430400 still doubles to 838860800, which
  // is past 1 << 29 and ends the loop. Two revives give 800.
  for (int i = 0; i < revivesUsed && price < (1 << 29); ++i) price *= 2;
  return price;
}

float UtilsSlide::HintIdleThreshold(float roundTimeUse) {
  return roundTimeUse < kHintLongTurn ? kHintFirstWait : kHintLaterWait;
}
