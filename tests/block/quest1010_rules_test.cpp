// Quest progress per condition, completion, the announcement checks, list item states, the badge
// and the list's scroll position.
#include "games/block/rules/quest1010_rules.h"

#include <gtest/gtest.h>

namespace {

// Plain counters and a list of collected group ids go in and quest answers come out, so each test
// builds its whole state in place without the preference store. Conditions are fetched from the
// catalogue by group id, which ties the expected numbers to its amounts, such as five finished
// games for 3400. An unknown id would quietly give the condition of 1100, so a mistyped id tests
// the wrong quest. A collected id outranks the counters: its quest is complete, but it is no
// longer ready or announced. Announcements return the first fitting group in catalogue order, or
// -1.
UnlockCondition Quest(int gid) {
  return Shape1010Utils::GetUnlockCondition(gid);
}

TEST(QuestProgressTest, EachConditionReadsItsOwnCounter) {
  // Seven different values, so a condition that reads a neighbour's counter fails.
  QuestCounters counters{1, 2, 3, 4, 5, 6, 7};
  using enum UnlockType;
  // The names do not line up: PLAY_TIMES reads gamesFinished, while FIRST_PLAY reads playTimes.
  const std::pair<UnlockType, int> cases[] = {{WATCH_VIDEO, 1}, {LOGIN_DAYS, 2}, {GET_SCORE, 3},
                                              {USE_HAMMER, 4},  {PLAY_TIMES, 5}, {FIRST_PLAY, 6},
                                              {STAR_BUY, 7}};
  for (const auto& [type, value] : cases)
    EXPECT_EQ(Quest1010Rules::GetQuestProgressCount(type, counters), value)
        << static_cast<int>(type);
}

TEST(QuestProgressTest, CompleteWhenCollectedOrWhenTheAmountIsReached) {
  QuestCounters counters;
  counters.gamesFinished = 5;
  EXPECT_TRUE(Quest1010Rules::IsQuestComplete(Quest(3400), counters, {}));
  EXPECT_FALSE(Quest1010Rules::IsQuestComplete(Quest(3500), counters, {}));
  // Five games are short of the 25 that 3500 needs, yet being collected makes it complete.
  EXPECT_TRUE(Quest1010Rules::IsQuestComplete(Quest(3500), counters, {3500}));
  EXPECT_EQ(Quest1010Rules::GetStatus(Quest(3400), counters, {}), QuestStatus::READY);
  EXPECT_EQ(Quest1010Rules::GetStatus(Quest(3400), counters, {3400}), QuestStatus::COLLECTED);
  EXPECT_EQ(Quest1010Rules::GetStatus(Quest(3500), counters, {}), QuestStatus::LOCKED);

  // 1100 collected by the tutorial, 3400 ready: the badge shows 1.
  counters.playTimes = 1;
  // The complete count includes collected quests and the badge subtracts them: 2 - 1 = 1, then 2 -
  // 2 = 0.
  EXPECT_EQ(Quest1010Rules::GetQuestCompleteCount(counters, {1100}), 2);
  EXPECT_EQ(Quest1010Rules::GetBadgeCount(counters, {1100}), 1);
  EXPECT_EQ(Quest1010Rules::GetBadgeCount(counters, {1100, 3400}), 0);
}

// A goal is announced when the old best is below it and the new one reaches it. From 4000 to 12000
// both 5000 and 10000 qualify; from 5000 to 9999 neither does, as 5000 was reached before. Landing
// exactly on 5000 counts.
TEST(QuestAnnouncementTest, BestScoreCrossingTwoGoalsAnnouncesTheFirst) {
  EXPECT_EQ(Quest1010Rules::GetCompletedQuestAfterBestScore(4000, 12000, {}), 2300);
  EXPECT_EQ(Quest1010Rules::GetCompletedQuestAfterBestScore(4000, 12000, {2300}), 2500);
  EXPECT_EQ(Quest1010Rules::GetCompletedQuestAfterBestScore(5000, 9999, {}), -1);
  EXPECT_EQ(Quest1010Rules::GetCompletedQuestAfterBestScore(4999, 5000, {}), 2300);
}

TEST(QuestAnnouncementTest, LoginDaysMustMatchExactly) {
  EXPECT_EQ(Quest1010Rules::GetCompletedQuestAfterLogin(3, {}), 1500);
  EXPECT_EQ(Quest1010Rules::GetCompletedQuestAfterLogin(3, {1500}), -1);
  // Day 6 lies past the five-day goal and short of the ten-day one. The uncollected five-day quest
  // is not announced late.
  EXPECT_EQ(Quest1010Rules::GetCompletedQuestAfterLogin(6, {}), -1);
  EXPECT_EQ(Quest1010Rules::GetCompletedQuestAfterLogin(15, {}), 2200);
}

TEST(QuestAnnouncementTest, GamesAndKnocksAnnounceTheFirstReachedGoal) {
  EXPECT_EQ(Quest1010Rules::GetCompletedQuestAfterGamePlayed(4, {}), -1);
  // Unlike login days, these goals are met by reaching or passing them: 30 games pass both 5 and
  // 25, and the first uncollected one wins.
  EXPECT_EQ(Quest1010Rules::GetCompletedQuestAfterGamePlayed(30, {}), 3400);
  EXPECT_EQ(Quest1010Rules::GetCompletedQuestAfterGamePlayed(30, {3400}), 3500);
  EXPECT_EQ(Quest1010Rules::GetCompletedQuestAfterHammerUse(0, {}), -1);
  EXPECT_EQ(Quest1010Rules::GetCompletedQuestAfterHammerUse(1, {}), 3100);
  EXPECT_EQ(Quest1010Rules::GetCompletedQuestAfterHammerUse(100, {3100, 3200}), 3300);
}

TEST(QuestItemTest, WatchQuestsCountDownTheAdvertsStillToWatch) {
  QuestCounters counters;
  QuestItemState state = Quest1010Rules::GetItemState(Quest(1300), counters, {});
  EXPECT_EQ(state.status, QuestStatus::LOCKED);
  EXPECT_TRUE(state.showWatchButton);
  EXPECT_FALSE(state.showProgress);
  // The amount left is the need minus the adverts watched: 10 - 0 here, 10 - 1 below.
  EXPECT_EQ(state.watchLeft, 10);
  counters.watchVideo = 1;
  EXPECT_EQ(Quest1010Rules::GetItemState(Quest(1300), counters, {}).watchLeft, 9);
  // 1200 needs one: now ready, no watch button.
  state = Quest1010Rules::GetItemState(Quest(1200), counters, {});
  EXPECT_EQ(state.status, QuestStatus::READY);
  EXPECT_FALSE(state.showWatchButton);
}

TEST(QuestItemTest, OtherLockedQuestsShowTheirProgress) {
  QuestCounters counters;
  counters.gamesFinished = 3;
  const QuestItemState state = Quest1010Rules::GetItemState(Quest(3400), counters, {});
  EXPECT_TRUE(state.showProgress);
  EXPECT_FALSE(state.showWatchButton);
  // The fill is progress over need, 3 / 5 = 0.6.
  EXPECT_FLOAT_EQ(state.progressFill, 0.6f);
  EXPECT_EQ(state.progressText, "3/5");
  EXPECT_EQ(Quest1010Rules::GetItemState(Quest(3400), counters, {3400}).status,
            QuestStatus::COLLECTED);
}

TEST(QuestListTest, ScrollsToTheFirstReadyItem) {
  QuestCounters counters;
  counters.playTimes = 1;
  counters.hammerUse = 1;
  EXPECT_EQ(Quest1010Rules::GetFirstReadyIndex(counters, {}), 0);
  EXPECT_EQ(Quest1010Rules::GetFirstReadyIndex(counters, {1100}), 14);  // 3100
  // With both complete quests collected nothing is ready, which gives -1 and not an index.
  EXPECT_EQ(Quest1010Rules::GetFirstReadyIndex(counters, {1100, 3100}), -1);
  // 20 rows of 325 on a 1920-high screen scroll 6500 - 1420 = 5080 units.
  EXPECT_FLOAT_EQ(Quest1010Rules::GetScrollPosition(0, 20, 1920.f), 1.f);
  // Position 1 is the top of the list and 0 the bottom. Row 8 starts 8 × 325 = 2600 units down, so
  // that share of 5080 is taken off 1.
  EXPECT_FLOAT_EQ(Quest1010Rules::GetScrollPosition(8, 20, 1920.f), 1.f - 2600.f / 5080.f);
  // Row 19 would need 6175 units, more than the 5080 there are, so the result stops at 0.
  EXPECT_FLOAT_EQ(Quest1010Rules::GetScrollPosition(19, 20, 1920.f), 0.f);
  // Two rows take 650 units and fit in the 1420 visible, so there is nothing to scroll and the
  // list stays at the top.
  EXPECT_FLOAT_EQ(Quest1010Rules::GetScrollPosition(3, 2, 1920.f), 1.f);
  EXPECT_EQ(Quest1010Rules::GetQuestShapeColor(1100), 1101 % 8);
}

}  // namespace
