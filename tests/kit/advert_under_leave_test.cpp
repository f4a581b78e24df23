// Every place that shows a rewarded advert, left while the advert is on screen: when the advert is
// then watched to the end, the screen and its dialogs are gone, so nothing is paid and nothing
// touches them (a destroyed screen cancels its pending reward).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/daily_task_utils.h"
#include "app/ui/kit.h"
#include "games/ballsort/data_ball_utils.h"
#include "games/ballsort/rules/sort_level.h"
#include "games/block/dialog_quest1010_sc.h"
#include "games/block/dialog_score_bonus_sc.h"
#include "games/block/quest1010_item.h"
#include "rewards/daily_task_item.h"
#include "rewards/online_gift.h"
#include "shell/game_index.h"
#include "tests/block_screen/block_screen_fixture.h"

namespace block_screen_test {
namespace {

// What the rewards of all the places change.
struct Rewards {
  // The initialisers read the stores when an object is made, so declaring a Rewards takes a
  // snapshot, and a later Rewards() takes a new one to compare with it.
  int coins = UserData::GetCoinAmount();
  int questAdverts = Data1010Utils::GetWatchVideoCount();
  int adKnocks = Data1010Utils::GetAdReviveTime();
  int dailyAdverts = DailyTaskUtils::GetDailyAdWatchTime();
  int ballSortLevel = DataBallUtils::GetCurrentLevel();
  int extraBottles = DataBallUtils::GetExtraBottle(DataBallUtils::GetCurrentLevel());
  // Compares all the fields, so a new reward needs just a field with its initialiser to be
  // covered.
  bool operator==(const Rewards&) const = default;
};

// The name also becomes the end of the test's name, so it must be unique and made of letters,
// digits or underscores. After open returns, the rewarded advert has to be showing.
struct Place {
  const char* name;
  // Opens the place and starts its rewarded advert.
  std::function<void()> open;
};

// The set-ups in the table are lambdas outside the class, so the steps they call are made public
// here and the helpers are static.
class AdvertUnderLeaveTest : public BlockScreenTest, public ::testing::WithParamInterface<Place> {
 public:
  // The fixture's steps, for the table's set-ups.
  using BlockScreenTest::Find;
  using BlockScreenTest::Launch;
  using BlockScreenTest::Press;
  using BlockScreenTest::Seconds;
  using BlockScreenTest::SkipInterstitial;
  static void OpenBlockGame() {
    SkipTutorial();
    Launch();
    OpenFromHub();
  }
  // The save and the knock counts are stored before the launch, so the game opens on them. The
  // counts choose what the stuck board leads to: 0 and 0 bring the knock dialog, 2 and 1 the end
  // of the game.
  static void OpenStuckBlockGame(int starKnocks, int adKnocks) {
    SkipTutorial();
    SaveGame(IsolatedHolesBoard(), kBigTray);
    Data1010Utils::SetStarReviveTime(starKnocks);
    Data1010Utils::SetAdReviveTime(adKnocks);
    Launch();
    OpenFromHub();
  }
  // A game at 2450 points whose next drop clears row 0 and so opens the score bonus.
  static void OpenScoreBonus() {
    SkipTutorial();
    std::vector<int32_t> board = IsolatedHolesBoard();
    // Adds one more entry to the usual holes board, so that the first shape, dropped at {0, 0},
    // completes row 0.
    board.insert(board.end(), {0, 5, 3});
    SaveGame(board, {0, 1, 2, 1, 1, 5, 2, 19, 7}, 2450);
    Launch();
    OpenFromHub();
    DragShape(0, {0, 0});
    // Waits for the line check and then five steps of the crush, after which the dialog is up.
    Seconds(Utils1010::LINE_CHECK_DELAY + 5 * Utils1010::CRUSH_STEP_DELAY);
  }
  static void OpenBallSort() {
    Launch();
    SceneController::GotoGameBallSort();
    Seconds(2.f);
    ASSERT_EQ(Scenes().currentName(), "GameBallSort");
  }
  // Presses by calling the row directly, and skips rows whose watch button is hidden. The return
  // ends the walk below that row, while its siblings are still visited. A null node does nothing,
  // and the test then stops because no advert is showing.
  static void WatchRow(eng::Node* node) {
    if (!node) return;
    if (auto* row = node->GetBehaviour<DailyTaskItem>(); row && row->btnWatch->active())
      return row->OnClickWatch();
    for (const auto& child : node->children()) WatchRow(child.get());
  }
  // Works just while the hub is the current scene, as the result of the search is used unchecked.
  static GameIndex* Hub() {
    return Scenes().FindTopmost("GameController")->GetBehaviour<GameIndex>();
  }
};

TEST_P(AdvertUnderLeaveTest, AnAdvertWatchedAfterTheScreenWentPaysNothing) {
  GetParam().open();
  ASSERT_EQ(Net().Showing(), "rewarded") << GetParam().name;
  const std::string left = Scenes().currentName();
  // Taken after the set-up, so levels completed or goods used on the way to the advert do not
  // count as rewards.
  const Rewards before;

  // On a phone the screen can change under the advert; here the navigation does it.
  if (left == "GameIndex")
    SceneController::GotoGameBallSort();
  else
    SceneController::GotoIndexScene();
  Frames(3);
  ASSERT_NE(Scenes().currentName(), left);
  // The advert outlives the screen that started it, so its reward arrives now, with nobody left to
  // take it.
  ASSERT_TRUE(Net().Finish());
  // Rewards can be paid with a delay, as the online gift does half a second after its advert. The
  // wait gives such a payment time to show before the comparison.
  Seconds(3.f);
  SkipInterstitial();
  Seconds(1.f);
  EXPECT_TRUE(Rewards() == before) << GetParam().name << ": a reward reached a screen that went";
}

using T = AdvertUnderLeaveTest;

// Each place becomes a test of its own with a fresh fixture. The lambdas run inside the test body,
// after SetUp, so what they store belongs to that test.
INSTANTIATE_TEST_SUITE_P(
    Places, AdvertUnderLeaveTest,
    ::testing::Values(Place{"QuestRow",
                            [] {
                              T::OpenBlockGame();
                              T::Press("OnClickQuest");
                              auto* dialog = T::Find(DialogQuest1010Sc::NODE_NAME)
                                                 ->GetBehaviour<DialogQuest1010Sc>();
                              // Starts the advert straight from the item. If no item had this gid,
                              // no advert would show and the test would stop at its first check.
                              for (Quest1010Item* item : dialog->items)
                                if (item->gid == 1300) item->OnWatch();
                            }},
                      Place{"ScoreBonusDialog",
                            [] {
                              T::OpenScoreBonus();
                              // The search starts at the dialog, because other dialogs use the
                              // same handler name.
                              T::Press("OnClickWatch", T::Find(DialogScoreBonusSc::NODE_NAME));
                            }},
                      Place{"KnockDialog",
                            [] {
                              // With no knocks used yet, the stuck board offers one for an advert.
                              T::OpenStuckBlockGame(0, 0);
                              T::Press("OnWatchAd");
                            }},
                      Place{"GameOverDialog",
                            [] {
                              // With the knocks used up, the stuck board goes on to the end of the
                              // game.
                              T::OpenStuckBlockGame(2, 1);
                              T::Seconds(2.05f);
                              // An interstitial may come first. It has to be closed before the
                              // 3.05 seconds that bring in the dialog and its button.
                              T::SkipInterstitial();
                              T::Seconds(0.3f + 0.5f + 1.f + 1.25f);
                              T::Press("OnClickWatch", T::Find("DialogGameOver"));
                            }},
                      Place{"HubWatchAdDialog",
                            [] {
                              T::Launch();
                              T::Press("OnClickCoinItem");
                              T::Seconds(0.5f);
                              T::Press("OnClickWatch", T::Find("WatchAdDialog"));
                            }},
                      Place{"HubOnlineReward",
                            [] {
                              T::Launch();
                              // Sets the remaining time to zero directly instead of counting ten
                              // minutes, so the tap opens the dialog and not the "not ready"
                              // toast.
                              T::Hub()->onlineSec->time2NextReward = 0.f;
                              T::Press("OnClickOnlineGift");
                              T::Seconds(0.5f);
                              T::Press("OnClickGetDoubleWatch");
                            }},
                      Place{"DailyTaskRow",
                            [] {
                              T::Launch();
                              T::Press("OnClickDaily");
                              T::Seconds(0.6f);
                              // The advert task's row (the list may scroll it out of reach of a
                              // tap).
                              T::WatchRow(T::Find("DailyDialog"));
                            }},
                      Place{"GameScreenWatchAdDialog",
                            [] {
                              // The same dialog as in the hub, but opened over a game, so the test
                              // leaves it by the other branch, back to the hub.
                              T::OpenBallSort();
                              T::Press("OnClickCoinItem");
                              T::Seconds(0.5f);
                              T::Press("OnClickWatch", T::Find("WatchAdDialog"));
                            }},
                      Place{"BallSortAddBottle",
                            [] {
                              // A level past the guided ones, with no extra bottle left to use.
                              for (int level = 1; level <= 4; ++level)
                                DataBallUtils::OnLevelComplete(level);
                              // While any are in stock, the button would use one up instead of
                              // showing an advert.
                              while (DataBallUtils::GetGoodsAmount(BallGoodsType::ADD_TUBE) > 0)
                                DataBallUtils::OnUseGoods(BallGoodsType::ADD_TUBE);
                              T::OpenBallSort();
                              T::Press("OnClickAddBottle");
                            }},
                      Place{"BallSortSkip",
                            [] {
                              for (int level = 1; level <= 4; ++level)
                                DataBallUtils::OnLevelComplete(level);
                              T::OpenBallSort();
                              // The skip button appears after SKIP_SHOW_TIME in the level, and the
                              // extra second makes sure that it is there to press.
                              T::Seconds(UtilsBall::SKIP_SHOW_TIME + 1.f);
                              T::Press("OnClickSkip");
                            }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace block_screen_test
