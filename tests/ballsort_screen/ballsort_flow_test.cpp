// The ball sort screen's flows in virtual time: the guided first levels, moves and caps, undo,
// the level-done panel and its coins, the interstitial after Next, the extra bottle and the skip
// with their adverts, and the no-move hint.
#include <gtest/gtest.h>

#include <string>

#include "app/user_data.h"
#include "ballsort_fixture.h"
#include "games/ballsort/ball_guide_sc.h"
#include "games/ballsort/rules/sort_level.h"
#include "rewards/dialog_coin_bonus.h"
#include "tests/support/kill_restart.h"

namespace {

using ballsort_test::BallSortFixture;

// Level 501 comes from a level file, so a test can choose its bottles.
constexpr int kFileLevel = 501;

// Adds levels with chosen bottles to the shared fixture. Progress and level files are read when
// the screen opens, so each test sets them up before launching.
class BallSortFlowTest : public BallSortFixture {
 protected:
  // The text source is swapped before Launch, which returns only once the bottles are built from
  // it. Launch then stores 500 as the highest completed level, which makes 501 the current one.
  // The string has to begin with 501, its own level number.
  static GameBallSortController* LaunchFileLevel(const std::string& levelString) {
    UseLevelFiles({{"Data/5", levelString + "\n"}});
    return Launch(kFileLevel);
  }
  static int Coins() { return UserData::GetCoinAmount(); }
  // Static and without arguments, so the tests can hand it straight to RunUntil as the condition.
  static bool PanelShown() { return Shown("LevelDonePanel"); }
};

// One move, from bottle 1 to bottle 0, finishes the level. The test checks each tap in turn, then
// that level 2 follows without a panel, a button press or coins.
TEST_F(BallSortFlowTest, LevelOneIsOneGuidedMoveAndLeadsStraightToLevelTwo) {
  GameBallSortController* screen = Launch();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->level(), 1);
  EXPECT_FALSE(Shown("GameHeader"));
  EXPECT_EQ(TextOf("GuideTitle"), "Let's play Ball Sort");
  EXPECT_EQ(TextOf("GuideText"), "Touch bottle to pop top ball.");
  EXPECT_TRUE(Active("guideCursor"));
  // The pointer's finger tip rests on the bottle to tap.
  auto tipOn = [](int bottle) {
    // The pointer's world position is brought into the bottle's own space before it is compared
    // with the bottle's rectangle. A bottle that is not found counts as not pointed at.
    eng::Node* b = Find("Bottle_" + std::to_string(bottle));
    return b && b->LocalRect().Contains(b->WorldToLocal(Find("guideCursor")->WorldPosition()));
  };
  EXPECT_TRUE(tipOn(1));

  // Only the guided taps count: bottle 0 first does nothing, bottle 1 twice stays lifted.
  TapBottle(0);
  // -1 means that no ball is lifted.
  EXPECT_EQ(screen->board().currentBottle(), -1);
  TapBottle(1);
  EXPECT_EQ(screen->board().currentBottle(), 1);
  EXPECT_TRUE(tipOn(0)) << "once the ball is lifted, the pointer moves to where it goes";
  EXPECT_FALSE(tipOn(1));
  TapBottle(1);
  EXPECT_EQ(screen->board().currentBottle(), 1);
  // Read before the finishing tap, so the last check covers whatever completing the level might
  // pay.
  const int coins = Coins();
  TapBottle(0);
  EXPECT_EQ(screen->board().moveHistory().size(), 0u) << "level 1 keeps no history";
  EXPECT_FALSE(Active("guideCursor"));

  ASSERT_TRUE(RunUntil([&] { return screen->levelComplete; }, 2.f));
  EXPECT_FALSE(Shown("GuidePanel"));
  EXPECT_EQ(DataBallUtils::GetMaxCompleteLevel(), 1);
  // Both conditions are needed: the level number alone would not show that the new bottles are
  // ready for taps.
  ASSERT_TRUE(RunUntil([&] { return screen->level() == 2 && screen->canOperate; }, 3.f));
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Find(DialogCoinBonus::NODE_NAME), nullptr);
  EXPECT_EQ(Coins(), coins);
}

TEST_F(BallSortFlowTest, LevelTwoShowsTheColourRuleAndIgnoresOptions) {
  GameBallSortController* screen = Launch(2);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(Shown("GameHeader"));
  EXPECT_EQ(TextOf("GuideTitle"), "Level 2");
  // TextOf gives the text with its colour tags and line break still in it, so they belong to the
  // expected string.
  EXPECT_EQ(TextOf("GuideText"),
            "Only <color=#ffff00>SAME COLOR</color> Ball\ncan be placed on each other.");
  EXPECT_FALSE(Active("guideCursor"));
  EXPECT_FALSE(Shown("LevelBanner")) << "no banner before level 3";
  Press("OnClickOptions");
  Press("OnClickDailyTask");
  EXPECT_EQ(screen->OpenDialogCount(), 0);
  // One second more than the thirty after which an ordinary level shows its skip button.
  Seconds(31.f);
  EXPECT_FALSE(Shown("BtnSkip")) << "no skip timer on the guided levels";
}

TEST_F(BallSortFlowTest, LevelTwoCompletionShowsThePanelAndNextPaysTenCoins) {
  GameBallSortController* screen = Launch(2);
  ASSERT_NE(screen, nullptr);
  const int coins = Coins();
  Solve();
  // No wait is needed: Solve returns once the last ball has landed and one more frame has run.
  ASSERT_TRUE(screen->levelComplete);
  EXPECT_EQ(DataBallUtils::GetMaxCompleteLevel(), 2);
  EXPECT_FALSE(Shown("GuidePanel"));
  ASSERT_TRUE(RunUntil(PanelShown, 3.f));
  // The panel only announces the reward. The balance is compared at the end, after Next has been
  // pressed and level 3 has been reached.
  EXPECT_EQ(TextOf("GemAmount"), "+10");
  // The buttons come a second after the panel.
  EXPECT_EQ(ButtonOf("OnClickNextLevel"), nullptr);
  // Covers the second the buttons take to come, with 0.6 seconds to spare.
  Seconds(1.6f);
  Press("OnClickNextLevel");
  EXPECT_FALSE(PanelShown());
  EXPECT_NE(Find(DialogCoinBonus::NODE_NAME), nullptr);
  ASSERT_TRUE(RunUntil([&] { return screen->level() == 3; }, 4.f));
  EXPECT_EQ(Coins(), coins + UtilsBall::LEVEL_COIN_REWARD);
}

// A level to finish, and whether pressing Next on its panel must bring an interstitial.
struct NextCase {
  int level;
  bool interstitial;
};

class BallSortNextTest : public BallSortFlowTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(BallSortNextTest, NextBuildsTheNextLevelAndAsksForAnInterstitialAfterLevelFour) {
  const NextCase& c = GetParam();
  GameBallSortController* screen = Launch(c.level);
  ASSERT_NE(screen, nullptr);
  Seconds(30.f);  // the interstitial gap since start-up has passed
  Solve();
  ASSERT_TRUE(RunUntil(PanelShown, 3.f));
  Seconds(1.6f);
  // Counted just before the press, so adverts from start-up or play do not matter.
  const int shown = Interstitials();
  Press("OnClickNextLevel");
  // The test does not finish the advert itself, so level 5 has to be built without waiting for
  // that.
  ASSERT_TRUE(RunUntil([&] { return screen->level() == c.level + 1; }, 4.f));
  EXPECT_EQ(Interstitials(), shown + (c.interstitial ? 1 : 0));
}

// The two sides of the limit: Next after level 3 shows no advert, Next after level 4 shows one.
INSTANTIATE_TEST_SUITE_P(Levels, BallSortNextTest,
                         ::testing::Values(NextCase{3, false}, NextCase{4, true}));

TEST_F(BallSortFlowTest, HomeFromTheLevelDonePanelPaysTenCoinsAtOnce) {
  GameBallSortController* screen = Launch(3);
  ASSERT_NE(screen, nullptr);
  Solve();
  ASSERT_TRUE(RunUntil(PanelShown, 3.f));
  Seconds(1.6f);
  // Read while the panel is already up, so the difference below is what the Home press itself
  // adds.
  const int coins = Coins();
  Press("OnClickHome");
  // Compared before waiting for the scene change, because leaving the screen must not delay the
  // payment. No coin dialog plays on this path.
  EXPECT_EQ(Coins(), coins + UtilsBall::LEVEL_COIN_REWARD);
  EXPECT_EQ(Find(DialogCoinBonus::NODE_NAME), nullptr);
  EXPECT_TRUE(RunUntil([] { return Scenes().currentName() == "GameIndex"; }));
}

// Killed while the level-done panel shows, while its gems fly or after they landed: the level stays
// done and the next start pays what was still owed, so the player ends with exactly its coins.
TEST_F(BallSortFlowTest, ALevelsCoinsSurviveAKillBeforeTheyLand) {
  // Seconds between pressing Next and the kill. The negative value means Next is never pressed, so
  // the kill comes with the panel still up.
  for (const float afterNext : {-1.f, 1.9f, 4.f}) {
    // The framework has already run SetUp once for this test. Running it again in each round keeps
    // one round's progress and coins out of the next.
    SetUp();
    ASSERT_NE(Launch(3), nullptr);
    const int coins = Coins();
    Solve();
    ASSERT_TRUE(RunUntil(PanelShown, 3.f));
    Seconds(1.6f);
    if (afterNext >= 0.f) {
      Press("OnClickNextLevel");
      Seconds(afterNext);
    }
    // The snapshot has to be taken before SetUp starts the next process, and put back after it, so
    // that the restart begins from what was stored at the kill.
    const auto stored = test_support::StoredAtKill();
    SetUp();
    test_support::RestoreStore(stored);
    Scenes().Load("LoadingScene");
    ASSERT_TRUE(RunUntil([] { return Scenes().currentName() == "GameIndex"; }));
    // Exactly one reward in all three rounds: with ten coins a level, a lost payment would show as
    // +0 and a repeated one as +20.
    EXPECT_EQ(Coins(), coins + UtilsBall::LEVEL_COIN_REWARD) << "killed " << afterNext;
    // Launch(3) stored level 2 as completed. A current level of 4 shows that finishing level 3 was
    // kept as well.
    EXPECT_EQ(DataBallUtils::GetCurrentLevel(), 4);
  }
}

TEST_F(BallSortFlowTest, TwoAddBottleItemsThenTheAdvertBadge) {
  GameBallSortController* screen = Launch(3);
  ASSERT_NE(screen, nullptr);
  // Each round spends one item on a level of its own, because a level takes only one extra bottle:
  // level 3 with two items owned, level 4 with one. The advert case then runs on level 5.
  for (int owned = 2; owned > 0; --owned) {
    ASSERT_EQ(TextOf("CountText"), "×" + std::to_string(owned));
    EXPECT_FALSE(Active("AdBadge"));
    const int bottles = screen->board().bottleCount();
    Press("OnClickAddBottle");
    // The bottle is handed over with a delay, and givingReward stays set until that is done, so
    // counting earlier would miss it.
    ASSERT_TRUE(RunUntil([&] { return !screen->givingReward; }, 2.f));
    EXPECT_EQ(screen->board().bottleCount(), bottles + 1);
    EXPECT_EQ(DataBallUtils::GetExtraBottle(screen->level()), 1);
    // One extra bottle per level.
    EXPECT_FALSE(ButtonOf("OnClickAddBottle")->interactable());
    // Marks the level completed in the stored progress without playing it. Opening the screen
    // again then brings the next level, where a bottle may be added once more.
    DataBallUtils::OnLevelComplete(screen->level());
    screen = Open();
    ASSERT_NE(screen, nullptr);
  }
  // With no items left, the advert badge takes the place of the count.
  EXPECT_FALSE(Active("Count"));
  EXPECT_TRUE(Active("AdBadge"));
  EXPECT_EQ(DataBallUtils::GetGoodsAmount(BallGoodsType::ADD_TUBE), 0);

  // Now the bottle is paid by an advert, and only after it was watched.
  const int bottles = screen->board().bottleCount();
  Press("OnClickAddBottle");
  ASSERT_EQ(Net().Showing(), "rewarded");
  ASSERT_TRUE(Net().Finish());
  Seconds(0.4f);
  // Finishing the advert does not add the bottle at once: after 0.4 seconds the board is still
  // unchanged.
  EXPECT_EQ(screen->board().bottleCount(), bottles);
  ASSERT_TRUE(RunUntil([&] { return !screen->givingReward; }, 2.f));
  EXPECT_EQ(screen->board().bottleCount(), bottles + 1);
}

TEST_F(BallSortFlowTest, RestartShowsAnInterstitialAndKeepsTheExtraBottle) {
  GameBallSortController* screen = Launch(3);
  ASSERT_NE(screen, nullptr);
  const int bottles = screen->board().bottleCount();
  Press("OnClickAddBottle");
  ASSERT_TRUE(RunUntil([&] { return !screen->givingReward; }, 2.f));
  const int shown = Interstitials();
  Press("OnClickRestart");
  EXPECT_EQ(Interstitials(), shown + 1);
  // The restarted level is waited for only after the interstitial has been finished.
  ASSERT_TRUE(Net().Finish());
  ASSERT_TRUE(RunUntil([&] { return screen->canOperate; }, 4.f));
  // The extra bottle is stored for the level, not for the attempt. The rebuilt board therefore has
  // it again, and for the same reason a second one is refused.
  EXPECT_EQ(screen->board().bottleCount(), bottles + 1);
  EXPECT_FALSE(screen->CanAddBottle());
}

TEST_F(BallSortFlowTest, AddBottleAdvertNotReadyShowsTheToast) {
  // Without items the button has to turn to an advert. This and the missing fill are set before
  // Launch, so the screen opens with neither way to pay.
  Prefs().SetInt(DataBallUtils::GoodsKey(BallGoodsType::ADD_TUBE), 0);
  Net().SetFill(false);
  GameBallSortController* screen = Launch(3);
  ASSERT_NE(screen, nullptr);
  // Empties the journal, so the list compared below holds only what the press caused.
  eng::journal::TakeToasts();
  const int bottles = screen->board().bottleCount();
  Press("OnClickAddBottle");
  EXPECT_NE(Net().Showing(), "rewarded");
  EXPECT_EQ(eng::journal::TakeToasts(), std::vector<std::string>{"Ads not ready..."});
  Seconds(1.f);
  EXPECT_EQ(screen->board().bottleCount(), bottles);
  // The level's one extra bottle must not be used up by a failed request.
  EXPECT_EQ(DataBallUtils::GetExtraBottle(3), 0);
}

TEST_F(BallSortFlowTest, TheSkipButtonComesAfterThirtySecondsAndSkipsAfterTheAdvert) {
  GameBallSortController* screen = Launch(3);
  ASSERT_NE(screen, nullptr);
  // The banner and the bottles' entrance count as play.
  RunUntil([&] { return screen->levelPlayedTime >= UtilsBall::SKIP_SHOW_TIME - 0.05f; }, 40.f);
  EXPECT_FALSE(Shown("BtnSkip"));
  Seconds(0.1f);
  // The button becomes active first and is at full opacity half a second later, so only its active
  // state is checked here.
  ASSERT_TRUE(Active("BtnSkip"));
  Seconds(0.5f);
  EXPECT_TRUE(Shown("BtnSkip"));
  EXPECT_FLOAT_EQ(FindAny("BtnSkip")->alpha(), 1.f);

  Press("OnClickSkip");
  ASSERT_EQ(Net().Showing(), "rewarded");
  ASSERT_TRUE(Net().Finish());
  // The skip is under way but not yet carried out: the level is still 3 after 0.4 seconds and
  // changes within the second that follows.
  EXPECT_TRUE(screen->givingReward);
  Seconds(0.4f);
  EXPECT_EQ(screen->level(), 3);
  ASSERT_TRUE(RunUntil([&] { return screen->level() == 4; }, 1.f));
  EXPECT_EQ(DataBallUtils::GetMaxCompleteLevel(), 3) << "a skip counts as completing";
  EXPECT_FALSE(Shown("BtnSkip"));
}

// An advert closed before its end pays nothing, whichever reward it was for.
class BallSortEarlyCloseTest : public BallSortFlowTest,
                               public ::testing::WithParamInterface<const char*> {};

TEST_P(BallSortEarlyCloseTest, AnAdvertClosedEarlyPaysNothing) {
  const std::string handler = GetParam();
  // Makes the add-bottle case depend on an advert. With an item in stock the press would spend
  // that instead.
  Prefs().SetInt(DataBallUtils::GoodsKey(BallGoodsType::ADD_TUBE), 0);
  GameBallSortController* screen = Launch(3);
  ASSERT_NE(screen, nullptr);
  // Only the skip button has to be waited for; the add-bottle button is there from the start.
  if (handler == "OnClickSkip") RunUntil([] { return Shown("BtnSkip"); }, 40.f);
  const int bottles = screen->board().bottleCount();
  Press(handler);
  ASSERT_EQ(Net().Showing(), "rewarded");
  // Skip closes the advert before its end, where Finish would have watched it through.
  ASSERT_TRUE(Net().Skip());
  // Gives a delayed reward time to appear. A skip that was paid for changes the level within 1.4
  // seconds of the advert's end.
  Seconds(2.f);
  EXPECT_FALSE(screen->givingReward);
  EXPECT_EQ(screen->level(), 3);
  EXPECT_EQ(DataBallUtils::GetMaxCompleteLevel(), 2);
  EXPECT_EQ(screen->board().bottleCount(), bottles);
  EXPECT_EQ(DataBallUtils::GetExtraBottle(3), 0);
}

INSTANTIATE_TEST_SUITE_P(Rewards, BallSortEarlyCloseTest,
                         ::testing::Values("OnClickSkip", "OnClickAddBottle"));

TEST_F(BallSortFlowTest, AFinishedBottleIsCappedAndUndoTakesTheCapOffForTwentyCoins) {
  // Two bottles of three and an empty one: two moves finish bottle 0.
  GameBallSortController* screen = LaunchFileLevel("501,3,3;a,a,b,b,b,a");
  // Bottom to top, the bottles start as a,a,b and b,b,a and empty. The first move puts b into
  // bottle 2, the second puts a onto bottle 0, which becomes a,a,a. Colour b is still split
  // between bottles 1 and 2, so the level is not complete.
  ASSERT_NE(screen, nullptr);
  MoveBall(0, 2);
  MoveBall(1, 0);
  eng::Node* bottle = Find("Bottle_0");
  ASSERT_NE(bottle, nullptr);
  eng::Node* cap = bottle->FindChild("Cap");
  EXPECT_TRUE(cap->active());
  // It appears above the mouth and drops on.
  const eng::Vec2 place = bottle->GetBehaviour<BottleSc>()->CapPosition();
  // MoveBall returns one frame after the landing, while the cap still waits above its resting
  // place.
  EXPECT_GT(cap->position().y, place.y + 40.f);
  Seconds(BottleSc::CAP_DROP_DELAY + BottleSc::CAP_DROP_TIME + 0.05f);
  EXPECT_FLOAT_EQ(cap->position().y, place.y);
  EXPECT_EQ(screen->board().Balls(0), (std::vector<int>{1, 1, 1}));
  EXPECT_FALSE(screen->levelComplete);

  const int coins = Coins();
  Press("OnClickUndo");
  EXPECT_EQ(Coins(), coins - UtilsBall::UNDO_PRICE);
  // The cap goes as soon as undo is pressed, before the ball has flown back.
  EXPECT_FALSE(cap->active());
  ASSERT_TRUE(RunUntil([&] { return !screen->AnyBallFlying(); }, 2.f));
  EXPECT_EQ(screen->board().Balls(1), (std::vector<int>{2, 2, 1}));
  // Two moves were made and one was taken back, so one is left in the history.
  EXPECT_EQ(screen->board().moveHistory().size(), 1u);

  // Without the coins the offer of coins opens instead.
  UserData::AddCoin(-Coins());
  Press("OnClickUndo");
  // A refused undo must leave the board alone: the history keeps its one move.
  EXPECT_NE(Find("WatchAdDialog"), nullptr);
  EXPECT_EQ(screen->board().moveHistory().size(), 1u);
}

// The same board either way: three full bottles and an empty one, which is the level's own or
// the extra bottle bought on an earlier attempt.
struct NoMoveCase {
  const char* level;
  // The stored text for extra bottles, a level followed by its count: "501,1" is one extra bottle
  // on level 501, and an empty text is none.
  const char* extraBottles;
  // Whether the no-move hint is expected, which is so only while the level's extra bottle is still
  // to be had.
  bool hint;
};

class BallSortNoMoveTest : public BallSortFlowTest,
                           public ::testing::WithParamInterface<NoMoveCase> {};

// The full bottles are b,c,a and c,b,a and a,b,c from the bottom up. Moving c from the third into
// the empty one leaves the tops a, a, b and c. The two bottles with room show b and c, no other
// top matches them, and no bottle is empty, so nothing can move.
TEST_P(BallSortNoMoveTest, ABoardWithoutMovesShowsTheHintWhileABottleMayBeAdded) {
  const NoMoveCase& c = GetParam();
  // Stored before the launch, because the extra bottle is added while the level is built.
  Prefs().SetString(DataBallUtils::KEY_LEVEL_ADDBOTTLE, c.extraBottles);
  GameBallSortController* screen = LaunchFileLevel(c.level);
  ASSERT_NE(screen, nullptr);
  // Four bottles either way: four from the level string, or three plus the stored extra one.
  ASSERT_EQ(screen->board().bottleCount(), 4);
  // Bottle 2's top ball into the empty bottle leaves no move.
  MoveBall(2, 3);
  EXPECT_TRUE(screen->gameOver);
  EXPECT_FALSE(screen->levelComplete);
  EXPECT_EQ(Shown("NoMoveLabel"), c.hint);
  EXPECT_EQ(Shown("HintHand"), c.hint);
  // With the extra bottle already used there is nothing to offer, so the rest applies only to the
  // first case.
  if (!c.hint) return;
  EXPECT_EQ(TextOf("NoMoveText"), "No more moves!");
  Press("OnClickAddBottle");
  // The label goes with the press itself, before the new bottle has arrived.
  EXPECT_FALSE(Shown("NoMoveLabel"));
  ASSERT_TRUE(RunUntil([&] { return !screen->givingReward; }, 2.f));
  EXPECT_EQ(screen->board().bottleCount(), 5);
  EXPECT_FALSE(screen->CanAddBottle());
}

INSTANTIATE_TEST_SUITE_P(Boards, BallSortNoMoveTest,
                         ::testing::Values(NoMoveCase{"501,3,4;b,c,a,c,b,a,a,b,c", "", true},
                                           NoMoveCase{"501,3,3;b,c,a,c,b,a,a,b,c", "501,1",
                                                      false}));

TEST_F(BallSortFlowTest, TheLevelBannerNamesTheLevelAndABonusLevel) {
  // Level 501 gives one spare bottle: a bonus level.
  GameBallSortController* screen = nullptr;
  UseLevelFiles({{"Data/5", "501,3,4;b,c,a,c,b,a,a,b,c\n"}});
  // The launch steps are written out here because Launch returns only when the level can be
  // played, and by then the banner is over.
  Prefs().SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, kFileLevel - 1);
  Scenes().Load("LoadingScene");
  ASSERT_TRUE(RunUntil([] { return Scenes().currentName() == "GameIndex"; }));
  SceneController::GotoGameBallSort();
  // Waits only for the screen to exist, not for canOperate, so the checks below fall within the
  // banner's time.
  ASSERT_TRUE(RunUntil([] { return Screen() != nullptr; }));
  screen = Screen();
  Seconds(0.5f);
  EXPECT_TRUE(Shown("LevelBanner"));
  // Three of the four bottles are listed in the level string. The single spare one makes this a
  // bonus level, which adds the first line and the icon.
  EXPECT_EQ(TextOf("BannerText"), "Bonus\nLevel 501");
  EXPECT_TRUE(Shown("BonusLevelIcon"));
  EXPECT_TRUE(screen->initingLevel);
  EXPECT_EQ(Find("Bottle_0"), nullptr) << "the bottles come after the banner";
  EXPECT_TRUE(RunUntil([&] { return screen->canOperate; }, 3.f));
  EXPECT_NE(Find("Bottle_0"), nullptr);
  EXPECT_EQ(TextOf("LevelText"), "Level 501");
}

}  // namespace
