// Knock allowance and price, score milestones and their bonus, the game-over reward and the end
// test's decision.
#include "games/block/rules/rules1010.h"

#include <gtest/gtest.h>

namespace {

// Knock limits, rewards and end-of-game choices are computed from the arguments alone, so the
// tests are mostly tables of inputs and expected results placed around each edge. Star and advert
// knocks count together towards the limit of three and towards the price, which starts at 100 and
// grows by 40 per knock. The number of knocks left is also what decides between the knock dialog
// and giving up.
TEST(KnockRulesTest, PricesRiseWithEveryKnockAndThreeAreAllowed) {
  struct Case {
    int star, ad, left, price;
    bool quota;
  };
  const Case cases[] = {{0, 0, 3, 100, true}, {1, 0, 2, 140, true},  {0, 1, 2, 140, true},
                        {1, 1, 1, 180, true}, {2, 1, 0, 220, false}, {0, 3, 0, 220, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Rules1010::GetHammerLeft(c.star, c.ad), c.left) << c.star << "+" << c.ad;
    EXPECT_EQ(Rules1010::KnockPrice(c.star, c.ad), c.price) << c.star << "+" << c.ad;
    EXPECT_EQ(Rules1010::HasReviveQuota(c.star, c.ad), c.quota) << c.star << "+" << c.ad;
  }
}

TEST(GameOverRewardTest, ScoreHundredthsBetweenFiveAndHundred) {
  struct Case {
    int score, coins, tripled;
  };
  // Coins are the whole hundreds of the score, so 2599 gives 25. Zero hundreds give 5 instead, and
  // the result stops at 100. Tripling comes after that limit, hence 300 for 987654.
  const Case cases[] = {{0, 5, 15},     {99, 5, 15},       {100, 1, 3},       {199, 1, 3},
                        {2599, 25, 75}, {10000, 100, 300}, {987654, 100, 300}};
  for (const Case& c : cases) {
    EXPECT_EQ(Rules1010::GetCoinBonus(c.score), c.coins) << c.score;
    EXPECT_EQ(Rules1010::GetTripledCoinBonus(c.score), c.tripled) << c.score;
  }
  // Equalling the best score counts as a new best.
  EXPECT_TRUE(Rules1010::IsNewBest(1200, 1200));
  EXPECT_FALSE(Rules1010::IsNewBest(1190, 1200));
}

TEST(ScoreMilestoneTest, CrossingAMultipleOf2500OffersItsBonus) {
  // A milestone counts when the old score is below it and the new one reaches it, so landing on
  // 2500 pays once and moving on from 2500 does not pay again.
  EXPECT_EQ(Rules1010::CrossedMilestone(2490, 2510), 2500);
  EXPECT_EQ(Rules1010::CrossedMilestone(2480, 2500), 2500);
  EXPECT_EQ(Rules1010::CrossedMilestone(2500, 2520), 0);
  EXPECT_EQ(Rules1010::CrossedMilestone(100, 2490), 0);
  EXPECT_EQ(Rules1010::CrossedMilestone(49990, 50010), 50000);
  struct Case {
    int milestone, coins, ads;
  };
  // The coins are 5 per 2500 points plus 5: 50000 gives 20 × 5 + 5 = 105. The advert bonus is
  // eight times that, limited to 200.
  const Case cases[] = {{2500, 10, 80}, {5000, 15, 120}, {7500, 20, 160}, {50000, 105, 200}};
  for (const Case& c : cases) {
    EXPECT_EQ(Rules1010::ScoreBonusDefault(c.milestone), c.coins) << c.milestone;
    EXPECT_EQ(Rules1010::ScoreBonusAds(c.milestone), c.ads) << c.milestone;
  }
}

TEST(EndTestTest, NoMoveWaitsForTheBonusDialogThenKnocksOrEnds) {
  using enum EndTestOutcome;
  // A possible move outranks everything else, even an open bonus dialog.
  EXPECT_EQ(Rules1010::EndTest(true, true, 0, false), CONTINUE);
  EXPECT_EQ(Rules1010::EndTest(false, true, 0, false), WAIT_FOR_BONUS_DIALOG);
  EXPECT_EQ(Rules1010::EndTest(false, false, 0, false), GIVE_UP);
  EXPECT_EQ(Rules1010::EndTest(false, false, 1, false), OPEN_KNOCK_DIALOG);
  EXPECT_EQ(Rules1010::EndTest(false, false, 3, true), KNOCK_DIALOG_IS_OPEN);
}

}  // namespace
