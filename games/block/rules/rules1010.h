// Block puzzle scoring, score milestones and their bonus, knock allowance and price, the
// game-over coin reward and the decision of the end test.
#pragma once

#include <algorithm>

#include "games/block/rules/utils1010.h"

// What the end test does once it has run the solution check.
enum class EndTestOutcome {
  CONTINUE,               // a shape fits: input is allowed again
  WAIT_FOR_BONUS_DIALOG,  // no move, but the score-bonus dialog is open: test again after it
  GIVE_UP,                // no move and no knock left: the game ends
  OPEN_KNOCK_DIALOG,      // no move: offer a knock for the first tray shape
  KNOCK_DIALOG_IS_OPEN,   // no move, and the knock dialog is already showing
};

class Rules1010 {
 public:
  static constexpr int SCORE_BONUS_ADS_MAX = 200;
  static constexpr int GAME_OVER_COIN_MIN = 5;
  static constexpr int GAME_OVER_COIN_MAX = 100;
  static constexpr int GAME_OVER_SCORE_PER_COIN = 100;
  static constexpr int GAME_OVER_AD_MULTIPLY = 3;

  // Points of one crush effect: every cleared cell gives one per distinct distance.
  static constexpr int CrushScore(int combo) { return Utils1010::BASE_SCORE_ON_CRUSH * combo; }

  // The milestone (a multiple of 2500) that adding points crossed, or 0 when none was.
  static constexpr int CrossedMilestone(int oldScore, int newScore) {
    const int reached = newScore / Utils1010::SCORE_BONUS;
    return reached != oldScore / Utils1010::SCORE_BONUS ? reached * Utils1010::SCORE_BONUS : 0;
  }
  // Coins of the score-bonus dialog at a milestone: 10, 15, 20, …; after an advert 8 times
  // that, at most 200.
  static constexpr int ScoreBonusDefault(int milestone) {
    return Utils1010::SCORE_BONUS_COIN_BASE +
           Utils1010::SCORE_BONUS_COIN_STEP * (milestone / Utils1010::SCORE_BONUS - 1);
  }
  static constexpr int ScoreBonusAds(int milestone) {
    return std::min(SCORE_BONUS_ADS_MAX,
                    ScoreBonusDefault(milestone) * Utils1010::SCORE_BONUS_MULTIPLY);
  }

  // Knocks used in a game are counted apart: paid with coins (star) and paid by an advert.
  static constexpr int GetHammerLeft(int starRefreshTime, int adRefreshTime) {
    return Utils1010::REVIVE_TIME - starRefreshTime - adRefreshTime;
  }
  static constexpr bool HasReviveQuota(int starRefreshTime, int adRefreshTime) {
    return GetHammerLeft(starRefreshTime, adRefreshTime) > 0;
  }
  // Coins for the next knock: 100, 140, 180.
  static constexpr int KnockPrice(int starRefreshTime, int adRefreshTime) {
    return Utils1010::HAMMER_PRICE_BASE +
           Utils1010::HAMMER_PRICE_STEP * (starRefreshTime + adRefreshTime + 1);
  }

  // Coins at the end of a game: score ÷ 100, 5 below 100 points, at most 100.
  static constexpr int GetCoinBonus(int score) {
    if (score < GAME_OVER_SCORE_PER_COIN) return GAME_OVER_COIN_MIN;
    return std::min(GAME_OVER_COIN_MAX, score / GAME_OVER_SCORE_PER_COIN);
  }
  // The reward after a rewarded advert.
  static constexpr int GetTripledCoinBonus(int score) {
    return GAME_OVER_AD_MULTIPLY * GetCoinBonus(score);
  }
  // The game-over dialog shows the new-best icon when the score is at least the best score.
  static constexpr bool IsNewBest(int score, int bestScore) { return score >= bestScore; }

  // The end test once the solution check has run.
  static constexpr EndTestOutcome EndTest(bool anyShapeEnabled, bool bonusDialogOpen,
                                          int hammerLeft, bool knockDialogOpen) {
    if (anyShapeEnabled) return EndTestOutcome::CONTINUE;
    if (bonusDialogOpen) return EndTestOutcome::WAIT_FOR_BONUS_DIALOG;
    if (hammerLeft <= 0) return EndTestOutcome::GIVE_UP;
    if (knockDialogOpen) return EndTestOutcome::KNOCK_DIALOG_IS_OPEN;
    return EndTestOutcome::OPEN_KNOCK_DIALOG;
  }
};
