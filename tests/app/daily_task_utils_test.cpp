// Daily task table and counters: readiness per task type, collection, the video task starting over
// and the day's reset.
#include "app/daily_task_utils.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace {

// Fixture for the task table and its counters. Both the collected marks and the play count are
// kept in the engine's preferences, so the reset before each test is what keeps one test's plays
// out of the next.
class DailyTaskUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Engine::Get().ResetForTest(); }
  static void PlayGames(int n) {
    for (int i = 0; i < n; ++i) DailyTaskUtils::AddDailyPlayedTime("SLIDING_PUZZLE");
  }
};

TEST_F(DailyTaskUtilsTest, TableInOrderWithDescriptions) {
  EXPECT_EQ(DailyTaskUtils::GetAllTaskIDs(), (std::vector<int32_t>{1, 2, 3, 4, 100}));
  EXPECT_EQ(DailyTaskUtils::GetTaskDesc(1), "Login Today");
  EXPECT_EQ(DailyTaskUtils::GetTaskDesc(3), "Play any game 5 times.");
  EXPECT_EQ(DailyTaskUtils::GetTaskDesc(100), "Watch a Video");
  EXPECT_EQ(DailyTaskUtils::GetTaskInfo(4).rewardCount, 150);
}

// An unknown id does not fail: the caller gets the login row, and can only notice by comparing
// info.tid with the id it asked for.
TEST_F(DailyTaskUtilsTest, UnknownTidYieldsTheFirstRow) {
  DailyTaskInfo info = DailyTaskUtils::GetTaskInfo(77);
  EXPECT_EQ(info.tid, 1);
  EXPECT_EQ(info.type, DailyTaskType::LOGIN);
}

TEST_F(DailyTaskUtilsTest, FreshDayHasOnlyTheLoginReady) {
  EXPECT_EQ(DailyTaskUtils::GetReadyTaskCount(), 1);
  EXPECT_EQ(DailyTaskUtils::GetTaskStatus(1), DailyTaskStatus::READY);
  EXPECT_EQ(DailyTaskUtils::GetTaskStatus(2), DailyTaskStatus::NOT_COMPLETE);
  // Collecting writes 1 under the task's own key and takes the task out of the ready count, which
  // drops from 1 to 0.
  DailyTaskUtils::OnTaskComplete(1);
  EXPECT_EQ(DailyTaskUtils::GetTaskStatus(1), DailyTaskStatus::COMPLETE);
  EXPECT_EQ(eng::Engine::Get().prefs().GetInt("KEY_DAILY_TASK_DATA_1", -1), 1);
  EXPECT_EQ(DailyTaskUtils::GetReadyTaskCount(), 0);
}

TEST_F(DailyTaskUtilsTest, PlayTasksBecomeReadyAtTheirCounts) {
  PlayGames(2);
  EXPECT_EQ(DailyTaskUtils::GetReadyTaskCount(), 1);
  PlayGames(1);
  EXPECT_EQ(DailyTaskUtils::GetReadyTaskCount(), 2);
  EXPECT_EQ(DailyTaskUtils::GetTaskProgress(2), 3);
  // Ten plays in total satisfy tasks 2, 3 and 4. With the login that makes four ready; task 100
  // stays out because no video was watched.
  PlayGames(7);
  EXPECT_EQ(DailyTaskUtils::GetReadyTaskCount(), 4);
  EXPECT_EQ(eng::Engine::Get().prefs().GetInt("KEY_DAILY_PLAYTIME_", -1), 10);
}

TEST_F(DailyTaskUtilsTest, CollectedVideoTaskStartsOver) {
  EXPECT_EQ(DailyTaskUtils::GetTaskStatus(100), DailyTaskStatus::NOT_COMPLETE);
  DailyTaskUtils::AddDailyAdWatchTime();
  EXPECT_EQ(DailyTaskUtils::GetTaskStatus(100), DailyTaskStatus::READY);
  // Unlike the login task, which stays COMPLETE, collecting task 100 puts its progress back to 0,
  // so it can be earned again the same day.
  DailyTaskUtils::OnTaskComplete(100);
  EXPECT_EQ(DailyTaskUtils::GetTaskStatus(100), DailyTaskStatus::NOT_COMPLETE);
  EXPECT_EQ(DailyTaskUtils::GetTaskProgress(100), 0);
}

TEST_F(DailyTaskUtilsTest, ResetClearsCountersAndCollections) {
  PlayGames(5);
  DailyTaskUtils::AddDailyAdWatchTime();
  // Five plays are enough for tasks 2 and 3, so the reset has real collections to clear as well as
  // both counters.
  for (int32_t tid : {1, 2, 3}) DailyTaskUtils::OnTaskComplete(tid);
  DailyTaskUtils::ResetAllDailyTask();
  EXPECT_EQ(DailyTaskUtils::GetDailyPlayedTime(), 0);
  EXPECT_EQ(DailyTaskUtils::GetDailyAdWatchTime(), 0);
  for (int32_t tid : DailyTaskUtils::GetAllTaskIDs())
    EXPECT_FALSE(DailyTaskUtils::IsTaskComplete(tid)) << tid;
  EXPECT_EQ(DailyTaskUtils::GetReadyTaskCount(), 1);
}

}  // namespace
