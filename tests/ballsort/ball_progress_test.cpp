// Stored progress: the older record, pair lists, the current level and goods.
#include <gtest/gtest.h>

#include "games/ballsort/rules/ball_progress.h"

namespace {

TEST(BallProgressTest, OlderRecordGivesTheCurrentLevelAndIsStoredAsTheMaximum) {
  const auto resolved = BallProgress::ResolveMaxComplete(0, "5,1,9,1");
  EXPECT_EQ(resolved.level, 9);
  EXPECT_TRUE(resolved.store);
  EXPECT_EQ(BallProgress::CurrentLevel(resolved.level), 10);
  // A stored maximum wins over the older record.
  EXPECT_EQ(BallProgress::ResolveMaxComplete(12, "5,1,9,1").level, 12);
  EXPECT_FALSE(BallProgress::ResolveMaxComplete(12, "5,1,9,1").store);
  // Nothing anywhere: a fresh install plays level 1 and nothing needs writing.
  EXPECT_EQ(BallProgress::ResolveMaxComplete(0, "").level, 0);
  EXPECT_FALSE(BallProgress::ResolveMaxComplete(0, "").store);
  EXPECT_EQ(BallProgress::CurrentLevel(0), 1);
  // A damaged maximum reads as 0 and is repaired.
  EXPECT_EQ(BallProgress::ResolveMaxComplete(-3, "").level, 0);
  EXPECT_TRUE(BallProgress::ResolveMaxComplete(-3, "").store);
  EXPECT_EQ(BallProgress::CurrentLevel(-3), 1);
}

TEST(BallProgressTest, PairListsKeepTheirSoundPairs) {
  const struct {
    const char* text;
    std::map<int, int> pairs;
  } cases[] = {
      {"", {}},
      {"12,1,40,1", {{12, 1}, {40, 1}}},
      {"12,1,40", {{12, 1}}},    // odd last entry
      {"12,x,40,2", {{40, 2}}},  // damaged pair
      {"12,1,12,2", {{12, 2}}},  // the last value of a level wins
      {"garbage", {}},
      {"7, 1", {}},  // spaces are not part of the format
  };
  for (const auto& c : cases) EXPECT_EQ(BallProgress::ParsePairs(c.text), c.pairs) << c.text;
  EXPECT_EQ(BallProgress::FormatPairs({{40, 1}, {12, 1}}), "12,1,40,1");
  EXPECT_EQ(BallProgress::LargestLevel(BallProgress::ParsePairs("9,1,5,1")), 9);
}

TEST(BallProgressTest, SkippingCountsLikeCompletingAndTheMaximumOnlyGrows) {
  int max = 36;
  max = BallProgress::AfterLevelDone(max, 37);  // skipped
  EXPECT_EQ(BallProgress::CurrentLevel(max), 38);
  max = BallProgress::AfterLevelDone(max, 12);  // an older level replayed
  EXPECT_EQ(max, 37);
}

TEST(BallProgressTest, ExtraBottlesAndGoods) {
  std::map<int, int> extra = BallProgress::ParsePairs("12,1");
  EXPECT_EQ(BallProgress::ExtraBottles(extra, 12), 1);
  EXPECT_EQ(BallProgress::ExtraBottles(extra, 40), 0);
  BallProgress::AddBottle(extra, 40);
  EXPECT_EQ(BallProgress::FormatPairs(extra), "12,1,40,1");
  EXPECT_EQ(BallProgress::UseGoods(2), 1);
  EXPECT_EQ(BallProgress::UseGoods(1), 0);
  EXPECT_FALSE(BallProgress::UseGoods(0));
  EXPECT_FALSE(BallProgress::UseGoods(-1));
}

}  // namespace
