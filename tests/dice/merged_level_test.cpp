// Experience and levels: the table at its boundaries, the rise at the end of a turn, a stored
// surplus, and the coin figures of a game.
#include "games/dice/rules/merged_level.h"

#include <gtest/gtest.h>

namespace {

TEST(MergedLevelTest, ExperienceTableAtItsBoundaries) {
  const struct {
    int level, need;
  } cases[] = {{1, 91},   {2, 45},   {3, 60},    {4, 67},    {5, 75},   {6, 96},   {10, 100},
               {11, 112}, {20, 130}, {21, 139},  {40, 177},  {41, 187}, {60, 225}, {61, 234},
               {80, 272}, {81, 282}, {100, 320}, {101, 353}, {150, 525}};
  for (const auto& c : cases) EXPECT_EQ(UtilsMerged::GetExpNeedFor(c.level), c.need) << c.level;
}

TEST(MergedLevelTest, AMergeThatReachesTheNeedRaisesOneLevelAtTheEndOfTheTurn) {
  MergedLevel l{1, 44};
  l.AddExp(3);
  EXPECT_EQ(l.level, 1);  // not before the turn ends
  EXPECT_TRUE(l.CheckLevelUp());
  EXPECT_EQ(l, (MergedLevel{2, 2}));
  EXPECT_FALSE(l.CheckLevelUp());

  // Points for two levels in one turn: one rise, the rest carried; the next merge rises again.
  MergedLevel big{1, 40};
  for (int i = 0; i < 4; ++i) big.AddExp(25);
  EXPECT_TRUE(big.CheckLevelUp());
  EXPECT_EQ(big, (MergedLevel{2, 95}));
  big.AddExp(3);
  EXPECT_TRUE(big.CheckLevelUp());
  EXPECT_EQ(big, (MergedLevel{3, 38}));
}

TEST(MergedLevelTest, AStoredSurplusLoadsAsHigherLevels) {
  const struct {
    int level, exp;
    MergedLevel loaded;
  } cases[] = {
      {1, 200, {4, 28}},                                            // 200 - 45 - 60 - 67
      {1, 44, {1, 44}},  {1, 45, {2, 0}},         {0, -5, {1, 0}},  // damaged values
      {-3, 45, {2, 0}},  {2147483647, 0, {1, 0}}, {1000000, 0, {1000000, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MergedLevel::FromStored(c.level, c.exp), c.loaded) << c.level << " " << c.exp;
}

TEST(MergedLevelTest, CoinsOfAGameAndPricesOfRevives) {
  const struct {
    int score, coins;
  } cases[] = {{0, 5},   {39, 5},     {40, 1},     {79, 1},     {200, 5},
               {239, 5}, {4039, 100}, {4079, 100}, {4080, 100}, {1000000, 100}};
  for (const auto& c : cases) EXPECT_EQ(UtilsMerged::GetCoinBonus(c.score), c.coins) << c.score;
  EXPECT_EQ(UtilsMerged::RevivePrice(0, 0), 80);
  EXPECT_EQ(UtilsMerged::RevivePrice(1, 0), 160);
  EXPECT_EQ(UtilsMerged::RevivePrice(0, 1), 160);
  EXPECT_EQ(UtilsMerged::GetReviveTimeLeft(1, 1), 0);
}

}  // namespace
