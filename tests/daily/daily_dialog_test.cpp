// The daily-task dialog: one row per task in table order with the look of its status, collection
// (coins, badge, the coins-received message, the screen told), the video task's watch, collect and
// start-over cycle, the reset of a new UTC day, the scroll to the first ready row and the close.
#include "rewards/dialog_daily_task.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/daily_task_utils.h"
#include "app/ui/kit.h"
#include "app/user_data.h"
#include "engine/image.h"
#include "engine/particles.h"
#include "engine/text.h"
#include "rewards/daily_task_item.h"
#include "rewards/dialog_common.h"
#include "rewards/dialog_watch_ad.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

using dialogs_test::RecordingCallback;

// Opens the dialog on a test layer, presses its buttons and compares rows, stored progress, coins
// and callback messages. SetUp logs in for the day, which makes task 1 ready, so badge counts
// start from one. Tests set up progress through DailyTaskUtils before calling Open, which fills
// the dialog pointer that Row, List and ScrollPosition depend on. ExpectLook then compares a whole
// row at once. ScrollTest reuses the fixture but creates the dialog itself, because it has to
// count frames from the moment of showing.
class DailyDialogTest : public dialogs_test::DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    UserData::LoginToday();
  }
  // Opened by a screen, shown, and through its entrance.
  DialogDailyTask* Open(IGameCallback* callback = nullptr) {
    dialog = DialogDailyTask::Create(layer());
    // The callback is set before the first frame runs, so it is in place when the dialog is shown.
    dialog->dialogCb = callback;
    Frames(1);
    Seconds(0.3f);
    return dialog;
  }
  // Finds a row by task id, not by position: the video task is id 100 but the fifth row. The
  // result is null when there is no such row.
  DailyTaskItem* Row(int32_t tid) const {
    eng::Node* node = dialog->taskListLayer->FindChild("DailyTask_" + std::to_string(tid));
    return node ? node->GetBehaviour<DailyTaskItem>() : nullptr;
  }
  static void PlayGames(int n) {
    for (int i = 0; i < n; ++i) DailyTaskUtils::AddDailyPlayedTime("BALL_SORT");
  }
  // The scroll behaviour sits on the viewport, which is the parent of the list layer.
  TaskScrollView* List() const {
    return dialog->mTaskListLayer->parent()->GetBehaviour<TaskScrollView>();
  }
  // 1 is the top of the list and 0 its end.
  float ScrollPosition() const { return List()->verticalNormalizedPosition(); }
  // The video task's row is the last: the player scrolls down to reach it.
  void ScrollToEnd() const { List()->SetVerticalNormalizedPosition(0.f); }
  DialogDailyTask* dialog = nullptr;
};

TEST_F(DailyDialogTest, ListsOneRowPerTaskInTableOrderWithItsTextAndReward) {
  Open();
  ASSERT_EQ(dialog->taskListLayer->ChildCount(), DailyTaskUtils::DAILY_QUESTS.size());
  for (size_t i = 0; i < DailyTaskUtils::DAILY_QUESTS.size(); ++i) {
    const DailyTaskInfo& task = DailyTaskUtils::DAILY_QUESTS[i];
    auto* row = dialog->taskListLayer->ChildAt(i)->GetBehaviour<DailyTaskItem>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->taskInfo.tid, task.tid);
    EXPECT_EQ(row->dailyDialog, dialog);
    EXPECT_EQ(row->taskDesc->text(), DailyTaskUtils::GetTaskDesc(task.tid));
    EXPECT_EQ(row->rewardAmount->text(), "+" + std::to_string(task.rewardCount));
  }
}

// A row's look: which of collect, watch and tick show, the bar and the progress text.
struct Look {
  bool get, watch, tick;
  float fill;
  std::string text;
};

Look LookOf(const DailyTaskItem& row) {
  return {row.btnGet->active(), row.btnWatch->active(), row.tick->active(),
          row.progressBar->fillAmount(), row.progressText->text()};
}

// Non-fatal checks let one run report every part of the row that differs, each with its task id.
// The bar gets a tolerance because its fill is a quotient.
void ExpectLook(const DailyTaskItem& row, const Look& want) {
  const Look got = LookOf(row);
  EXPECT_EQ(got.get, want.get) << "collect of " << row.taskInfo.tid;
  EXPECT_EQ(got.watch, want.watch) << "watch of " << row.taskInfo.tid;
  EXPECT_EQ(got.tick, want.tick) << "tick of " << row.taskInfo.tid;
  EXPECT_NEAR(got.fill, want.fill, 1e-4f) << "bar of " << row.taskInfo.tid;
  EXPECT_EQ(got.text, want.text) << "progress of " << row.taskInfo.tid;
}

const Look kReady11{true, false, false, 1.f, "1/1"};

TEST_F(DailyDialogTest, AFreshDayShowsBadgeOneAndTheLoginReady) {
  // The one ready task is the login made in SetUp.
  EXPECT_EQ(DailyTaskUtils::GetReadyTaskCount(), 1);
  Open();
  ExpectLook(*Row(1), kReady11);
  ExpectLook(*Row(2), {false, false, false, 0.f, "0/3"});
  ExpectLook(*Row(4), {false, false, false, 0.f, "0/10"});
  ExpectLook(*Row(100), {false, true, false, 0.f, "0/1"});
}

TEST_F(DailyDialogTest, CollectingAddsTheCoinsShowsTheMessageAndTellsTheScreen) {
  StartAudio();
  RecordingCallback cb;
  const int before = UserData::GetCoinAmount();
  Open(&cb);
  Press("OnClickGet", Row(1)->node());
  EXPECT_EQ(UserData::GetCoinAmount(), before + 25);
  EXPECT_EQ(DailyTaskUtils::GetReadyTaskCount(), 0);
  // The order matters here: the coin refresh comes before the progress refresh.
  EXPECT_EQ(cb.Take(), (std::vector<std::string>{"RefreshCoinAmount", "RefreshDailyProgress"}));
  EXPECT_EQ(Played(), std::vector<std::string>{"bestmerge"});
  ExpectLook(*Row(1), {false, false, true, 1.f, "COMPLETE!"});  // a full bar under the word

  EXPECT_EQ(dialog->coinAddAmount->text(), "+25");
  EXPECT_TRUE(dialog->getCoinEffect->IsPlaying());
  EXPECT_FLOAT_EQ(dialog->messageGetCoin->alpha(), 1.f);
  // The three waits sample the message at 0.95, 1.45 and 2.05 s after the press: still full, part
  // way through its fade, and gone.
  Seconds(0.95f);
  EXPECT_FLOAT_EQ(dialog->messageGetCoin->alpha(), 1.f) << "held for a second";
  Seconds(0.5f);
  EXPECT_GT(dialog->messageGetCoin->alpha(), 0.f);
  EXPECT_LT(dialog->messageGetCoin->alpha(), 1.f);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(dialog->messageGetCoin->alpha(), 0.f);
}

TEST_F(DailyDialogTest, ThePlayTasksBecomeReadyAtThreeFiveAndTenGames) {
  PlayGames(3);
  // Task 2 joins the login at three games. Ten games make tasks 3 and 4 ready as well, which gives
  // four.
  EXPECT_EQ(DailyTaskUtils::GetReadyTaskCount(), 2);
  PlayGames(7);
  EXPECT_EQ(DailyTaskUtils::GetReadyTaskCount(), 4);
  Open();
  // The count in the text keeps growing past the goal, while the bar stops at full.
  ExpectLook(*Row(2), {true, false, false, 1.f, "10/3"});
  ExpectLook(*Row(3), {true, false, false, 1.f, "10/5"});
  ExpectLook(*Row(4), {true, false, false, 1.f, "10/10"});
}

TEST_F(DailyDialogTest, ThePartlyPlayedTaskShowsItsShareOfTheBar) {
  PlayGames(4);
  Open();
  // The fill is games over goal: 4/5 = 0.8 here and 4/10 = 0.4 below.
  ExpectLook(*Row(3), {false, false, false, 0.8f, "4/5"});
  ExpectLook(*Row(4), {false, false, false, 0.4f, "4/10"});
}

TEST_F(DailyDialogTest, TheVideoTaskCyclesThroughWatchCollectAndStartOver) {
  StartAdverts();
  Open();
  DailyTaskItem* video = Row(100);
  for (int round = 0; round < 2; ++round) {
    // Needed in each round, because the list is back at the top once the login row has been dealt
    // with.
    ScrollToEnd();
    Press("OnClickWatch", video->node());
    ASSERT_EQ(Net().Showing(), "rewarded") << round;
    ASSERT_TRUE(Net().Finish());
    ExpectLook(*video, kReady11);
    // In round 0 the login is still waiting beside the video. It is collected at the end of that
    // round, so round 1 counts the video alone.
    EXPECT_EQ(DailyTaskUtils::GetReadyTaskCount(), round == 0 ? 2 : 1);

    const int before = UserData::GetCoinAmount();
    Press("OnClickGet", video->node());
    EXPECT_EQ(UserData::GetCoinAmount(), before + 150);
    // Collecting sets the watch count back to 0, so the row offers the watch button again instead
    // of a tick.
    ExpectLook(*video, {false, true, false, 0.f, "0/1"});
    EXPECT_EQ(DailyTaskUtils::GetDailyAdWatchTime(), 0);
    Seconds(1.2f);  // the next advert loads
    if (round == 0) Press("OnClickGet", Row(1)->node());
  }
}

TEST_F(DailyDialogTest, AVideoClosedEarlyChangesNothing) {
  StartAdverts();
  Open();
  ScrollToEnd();
  Press("OnClickWatch", Row(100)->node());
  ASSERT_TRUE(Net().Skip());
  ExpectLook(*Row(100), {false, true, false, 0.f, "0/1"});
  EXPECT_EQ(DailyTaskUtils::GetDailyAdWatchTime(), 0);
}

TEST_F(DailyDialogTest, WithoutAReadyAdvertTheWatchButtonClicksAndShowsTheToast) {
  StartAudio();
  Open();
  // Drops toasts raised earlier, so the comparison below sees just the one from this press.
  eng::journal::TakeToasts();
  ScrollToEnd();
  Press("OnClickWatch", Row(100)->node());
  EXPECT_EQ(eng::journal::TakeToasts(), std::vector<std::string>{"Ads not ready..."});
  EXPECT_EQ(Played(), std::vector<std::string>{"btn_click"});
  ExpectLook(*Row(100), {false, true, false, 0.f, "0/1"});
}

TEST_F(DailyDialogTest, AdvertsWatchedForOtherRewardsDoNotAdvanceTheVideoTask) {
  StartAdverts();
  RecordingCallback cb;
  // The daily dialog is not opened in this test, so the fixture's dialog pointer stays null and
  // progress is read from DailyTaskUtils.
  DialogWatchAd* offer = DialogWatchAd::Create(layer());
  offer->OnShow(&cb);
  Frames(1);
  Seconds(0.3f);
  Press("OnClickWatch", offer->node());
  ASSERT_TRUE(Net().Finish());
  Seconds(0.6f);
  EXPECT_EQ(cb.Take(), std::vector<std::string>{"GiveCoinBonus(0,0,100,false)"});
  EXPECT_EQ(DailyTaskUtils::GetDailyAdWatchTime(), 0);
  EXPECT_EQ(DailyTaskUtils::GetTaskStatus(100), DailyTaskStatus::NOT_COMPLETE);
}

TEST_F(DailyDialogTest, TheFirstLoginOfANewUtcDayStartsEveryTaskOver) {
  DailyTaskUtils::OnTaskComplete(1);
  // Five games make tasks 2 and 3 ready. With 1 and 2 collected and the advert watched, task 3 and
  // the video are left, hence the two expected below.
  PlayGames(5);
  DailyTaskUtils::OnTaskComplete(2);
  DailyTaskUtils::AddDailyAdWatchTime();
  EXPECT_FALSE(UserData::LoginToday()) << "a second login the same day resets nothing";
  EXPECT_EQ(DailyTaskUtils::GetReadyTaskCount(), 2);

  // The next UTC midnight.
  auto& clock = eng::Engine::Get().clock();
  // Moves to exactly the next midnight: at 3600 s into a day it adds 82800. On a midnight it adds
  // a full day, which is still a new date.
  clock.AdvanceSeconds(86400 - clock.NowSeconds() % 86400);
  EXPECT_TRUE(UserData::LoginToday());
  EXPECT_EQ(DailyTaskUtils::GetReadyTaskCount(), 1);
  Open();
  ExpectLook(*Row(1), kReady11);
  ExpectLook(*Row(2), {false, false, false, 0.f, "0/3"});
  ExpectLook(*Row(3), {false, false, false, 0.f, "0/5"});
  ExpectLook(*Row(100), {false, true, false, 0.f, "0/1"});
}

// The stored state before the dialog opens, and where the list must end up.
struct ScrollCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // Task ids, whereas firstReady is a row index from zero: task 2 is row 1.
  std::vector<int32_t> collected;
  int games;
  int firstReady;  // -1: none
};

class ScrollTest : public DailyDialogTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollTest, OpensScrolledSoThatTheFirstReadyRowIsInView) {
  const ScrollCase& c = GetParam();
  PlayGames(c.games);
  for (int32_t tid : c.collected) DailyTaskUtils::OnTaskComplete(tid);
  // Open would run the entrance time too, and this test needs the exact frame at which scrolling
  // starts.
  dialog = DialogDailyTask::Create(layer());
  Frames(1);  // shown
  Frames(29);
  EXPECT_FLOAT_EQ(ScrollPosition(), 1.f) << "at the top until 0.5 s after showing";
  // Rows are 190 apart and the list can travel 345. Row 1 gives 1 - 190/345, about 0.45; row 2
  // would need 380, so the share is capped at 1 and the list stops at its end, 0.
  const float want = c.firstReady < 0 ? 1.f : 1.f - std::min(1.f, c.firstReady * 190.f / 345.f);
  Frames(1);
  // Row 0 is already at the top, so there is no movement to catch half way.
  if (c.firstReady > 0) {
    EXPECT_LT(ScrollPosition(), 1.f) << "on its way";
    EXPECT_GT(ScrollPosition(), want) << "on its way";
  }
  // With the frame above this makes six frames, the 0.1 s the scroll takes.
  Frames(5);  // 0.1 s
  EXPECT_FLOAT_EQ(ScrollPosition(), want);

  if (c.firstReady < 0) return;
  // The layout suits the rule: the row lies wholly inside the viewport.
  eng::Node* viewport = dialog->mTaskListLayer->parent();
  eng::Node* row = dialog->mTaskListLayer->ChildAt(c.firstReady);
  // Node positions are centres and y grows upward, so half the height is added for the top edge.
  // The 0.5 in the checks below is slack for rounding.
  const float rowTop = row->WorldPosition().y + row->size().y * 0.5f;
  const float rowBottom = row->WorldPosition().y - row->size().y * 0.5f;
  EXPECT_LE(rowTop, viewport->WorldPosition().y + viewport->size().y * 0.5f + 0.5f);
  EXPECT_GE(rowBottom, viewport->WorldPosition().y - viewport->size().y * 0.5f - 0.5f);
}

// Each case collects the earlier tasks and plays just enough games for the next one. In the last
// case all four are collected and the video is unwatched, so no row is ready.
INSTANTIATE_TEST_SUITE_P(States, ScrollTest,
                         ::testing::Values(ScrollCase{"LoginReadyStaysAtTheTop", {}, 0, 0},
                                           ScrollCase{"SecondRow", {1}, 3, 1},
                                           ScrollCase{"ThirdRowScrollsToTheEnd", {1, 2}, 5, 2},
                                           ScrollCase{"FourthRow", {1, 2, 3}, 10, 3},
                                           ScrollCase{
                                               "NothingReadyNothingMoves", {1, 2, 3, 4}, 10, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyDialogTest, AfterACollectionTheListScrollsToTheNextReadyRow) {
  PlayGames(3);
  Open();
  // Takes the clock past the dialog's opening scroll, which leaves the list at the top because the
  // login row is ready.
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(ScrollPosition(), 1.f);
  Press("OnClickGet", Row(1)->node());
  // The scroll has not begun 0.45 s after the collection and is finished 0.2 s later, with row 1
  // as its goal.
  Seconds(0.45f);
  EXPECT_FLOAT_EQ(ScrollPosition(), 1.f);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(ScrollPosition(), 1.f - 190.f / 345.f);
}

TEST_F(DailyDialogTest, DraggingTheListScrollsItWithinItsEnds) {
  Open();
  // Waits out the opening scroll so that it cannot move the list during the drag.
  Seconds(0.6f);
  TaskScrollView* list = List();
  eng::Node* viewport = list->node();
  auto& input = eng::Engine::Get().input();
  // Between the rows' buttons, on the list itself.
  const eng::Vec2 at = viewport->LocalToWorldPoint({-300.f, -200.f});
  input.PointerDown(at);
  Frames(1);
  input.PointerMove(at + eng::Vec2{0.f, 100.f});
  Frames(1);
  // Dragging up by 100 lowers the position by 100 over the range; with a range of 345 that is
  // about 0.71.
  EXPECT_NEAR(list->verticalNormalizedPosition(), 1.f - 100.f / list->ScrollRange(), 1e-4f);
  // Far more than the list can travel, so the position must stop at exactly 0. The offset is
  // measured from the press point, not from the previous move.
  input.PointerMove(at + eng::Vec2{0.f, 2000.f});
  Frames(1);
  input.PointerUp(at + eng::Vec2{0.f, 2000.f});
  Frames(1);
  EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0.f);
}

TEST_F(DailyDialogTest, CloseLeavesTheLayerAndTellsTheScreen) {
  RecordingCallback cb;
  Open(&cb);
  // The press destroys the dialog and leaves the raw pointer dangling. The weak pointer, taken
  // beforehand, can still tell that the node is really gone and not just hidden.
  std::weak_ptr<eng::Node> weak = dialog->node()->Weak();
  Press("OnClickClose", dialog->node());
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(layer()->ChildCount(), 0u);
  EXPECT_EQ(cb.Take(), std::vector<std::string>{"OnDialogClosed"});
}

}  // namespace
