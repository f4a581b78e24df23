// The sliding puzzle screen in virtual time: a new game's rising rows, the drag and its release,
// the revive once and then the end, the revive countdown, the end-of-game coins, the idle hint,
// a game left mid-turn, the hammer's break and the tutorial to its closing dialog.
#include <algorithm>

#include "app/user_data.h"
#include "games/slide/dialog_slide_over.h"
#include "rewards/game_over_flow.h"
#include "tests/slide_screen/slide_screen_fixture.h"
#include "tests/support/reward_kill.h"

namespace slide_screen_test {
namespace {

using Ints = std::vector<int>;

TEST_F(SlideScreenTest, ANewGameOnAnEmptyBoardRaisesRowsUntilRowTwoAndSixBlocks) {
  SkipTutorial();
  Launch();
  Open(false);
  EXPECT_FALSE(Controller()->canOperate) << "rows are rising";
  Seconds(6.f);
  GameSlideController* screen = Controller();
  ASSERT_TRUE(screen->canOperate);
  EXPECT_GE(screen->board().GetMaxRow(), 2);
  EXPECT_GE(screen->board().BlockCount(), 6);
  EXPECT_EQ(DataSlideUtils::GetBoardInfo(), screen->board().ToStoredList())
      << "the board is stored at the end of the turn";
  EXPECT_EQ(DataSlideUtils::GetPlayTimes(), 1);
}

TEST_F(SlideScreenTest, AReleaseInItsOwnColumnChangesNothingAndASlideOwesARow) {
  SkipTutorial();
  SaveGame(StackBoard(4));
  Launch();
  Open(true);
  Frames(2);
  ASSERT_TRUE(Controller()->canOperate);
  Sounds();
  Drag(0, 2, 0.4f);  // less than half a cell: back home
  Seconds(0.1f);
  EXPECT_TRUE(Controller()->canOperate) << "input returns once it is home";
  EXPECT_FALSE(Played(Sounds(), "slide_move"));
  Seconds(1.f);
  EXPECT_EQ(Controller()->board().GetMaxRow(), 4) << "no row rose";

  Drag(0, 2, 9.f);  // far right: stops at the board edge, columns 6 and 7
  EXPECT_TRUE(Played(Sounds(), "slide_move"));
  Seconds(0.3f);
  EXPECT_FALSE(Controller()->canOperate);
  Seconds(2.f);
  ASSERT_TRUE(Controller()->canOperate);
  EXPECT_EQ(Controller()->board().GetMaxRow(), 5) << "one row rose under everything";
  const SlideBlock* moved = Controller()->board().GetBlock(1, 6);
  ASSERT_NE(moved, nullptr) << "the block settled at the edge, one row up";
  EXPECT_EQ(moved->width, 2);
}

TEST_F(SlideScreenTest, AFullBoardOffersOneReviveThenEnds) {
  SkipTutorial();
  UserData::AddCoin(500);
  SaveGame(StackBoard(9), 120);
  Launch();
  Open(true);
  Frames(2);
  Toasts();
  Drag(0, 2, 2.f);  // released in place: 0.2 s for the fall check, then the toast
  Seconds(0.3f);
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"No move..."}));
  Seconds(1.3f);
  EXPECT_FALSE(Controller()->IsDialogOpen(GameSlideController::REVIVE_DIALOG));
  Seconds(0.3f);
  ASSERT_TRUE(Controller()->IsDialogOpen(GameSlideController::REVIVE_DIALOG))
      << "the offer opens 1.5 s after the toast";
  EXPECT_EQ(TextOf("coinNeedText"), "×200");
  const int coins = UserData::GetCoinAmount();
  Press("OnClickReviveCoin");
  Frames(2);
  EXPECT_EQ(UserData::GetCoinAmount(), coins - 200);
  EXPECT_FALSE(Controller()->IsDialogOpen(GameSlideController::REVIVE_DIALOG));
  EXPECT_EQ(Controller()->coinReviveTime, 1);
  EXPECT_EQ(DataSlideUtils::GetReviveTimeCoin(), 1);
  Seconds(3.f);
  ASSERT_TRUE(Controller()->canOperate);
  EXPECT_EQ(Controller()->currentScore, 120 + 3 * 30) << "three rows at 30 each";
  EXPECT_LE(Controller()->board().GetMaxRow(), 7) << "rows 0 to 2 were crushed";

  // The same game, full again: no offer this time.
  SaveGame(StackBoard(9), 200);
  Open(true);
  Frames(2);
  ASSERT_EQ(Controller()->coinReviveTime, 1) << "the revive is remembered";
  Toasts();
  Drag(0, 2, 2.f);
  Seconds(0.2f + 1.1f);
  EXPECT_TRUE(Toasts().empty()) << "no offer, and the end waits 1.2 s";
  Seconds(0.2f);
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"Game Over!"}));
  EXPECT_FALSE(Controller()->IsDialogOpen(GameSlideController::REVIVE_DIALOG));
  EXPECT_TRUE(DataSlideUtils::GetBoardInfo().empty()) << "the stored game is cleared";
  EXPECT_EQ(DataSlideUtils::GetReviveTimeCoin(), 0);
  Seconds(2.3f);
  EXPECT_EQ(Net().Showing(), "interstitial") << "1.2 s after the wrap-up";
  Net().Skip();
  Frames(1);
  Seconds(0.6f);
  EXPECT_TRUE(Controller()->IsDialogOpen(DialogSlideOver::NODE_NAME)) << "0.5 s after that";
  EXPECT_EQ(DataSlideUtils::GetBestScore(), 210) << "the revived game's best stays";
  EXPECT_EQ(DataSlideUtils::GetCompleteTime(), 1);
}

TEST_F(SlideScreenTest, TheReviveCountdownShowsGiveUpAtFourSecondsAndEndsTheGameAtZero) {
  SkipTutorial();
  SaveGame(StackBoard(9));
  Launch();
  Open(true);
  Frames(2);
  Drag(0, 2, 2.f);
  Seconds(2.2f);
  ASSERT_TRUE(Controller()->IsDialogOpen(GameSlideController::REVIVE_DIALOG));
  EXPECT_EQ(TextOf("countDownText"), "8");
  Seconds(3.5f);
  EXPECT_EQ(ButtonOf("OnClickGiveUp"), nullptr) << "hidden while more than 4 s are left";
  Seconds(0.6f);
  EXPECT_NE(ButtonOf("OnClickGiveUp"), nullptr);
  EXPECT_EQ(TextOf("countDownText"), "4");
  Toasts();
  Seconds(4.f);
  EXPECT_FALSE(Controller()->IsDialogOpen(GameSlideController::REVIVE_DIALOG));
  Seconds(0.3f);
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"Game Over!"})) << "given up, 0.2 s later";
  EXPECT_TRUE(DataSlideUtils::GetBoardInfo().empty());
}

TEST_F(SlideScreenTest, TheGameOverDialogPaysTheScoresCoins) {
  SkipTutorial();
  Launch();
  Open(false);
  const struct {
    int score, coins;
  } cases[] = {{0, 5}, {39, 5}, {40, 1}, {79, 1}, {1000, 25}, {4000, 100}};
  for (const auto& c : cases) {
    DialogSlideOver* dialog = DialogSlideOver::Create(Controller()->dialogLayer);
    dialog->OnShow(c.score, 5000);
    EXPECT_EQ(dialog->coinRewardOfGame, c.coins) << c.score;
    EXPECT_EQ(dialog->coinAddText->text(), "+" + std::to_string(c.coins)) << c.score;
    dialog->node()->Destroy();
  }
}

using SlideRewardKillTest = test_support::RewardKillTest<SlideScreenTest>;

// Killed before the game's coins are collected, while their gems fly, or after: the next start pays
// what was still owed, so the player ends with the game's coins (tripled or not), never twice.
TEST_F(SlideRewardKillTest, TheGamesCoinsSurviveAKillBeforeTheyLand) {
  constexpr int kScore = 1000;
  for (const test_support::RewardKill& c : test_support::kRewardKills) {
    FreshInstall();
    const int coins = UserData::GetCoinAmount();
    SkipTutorial();
    SaveGame(StackBoard(9), kScore);
    DataSlideUtils::SetReviveTimeCoin(1);
    Launch();
    Open(true);
    Frames(2);
    Drag(0, 2, 2.f);
    ASSERT_TRUE(RunUntilRewardOffered()) << c.name;
    KillAndRestart(c);
    EXPECT_EQ(UserData::GetCoinAmount(), coins + c.factor * UtilsSlide::CoinRewardOfGame(kScore))
        << c.name;
  }
}

// Row 0 lacks column 4. Sliding its left block one column right lets the single cell above
// column 0 fall into the gap it leaves, and row 0 is full.
const std::vector<int32_t> kHintBoard = {0, 0, 4, 1, 0, 5, 3, 2, 1, 0, 1, 6, 1, 3,
                                         1, 3, 1, 6, 2, 4, 2, 0, 1, 7, 2, 6, 1, 5};

TEST_F(SlideScreenTest, TheHintShowsAfterTenIdleSecondsAndAfterThreeOnceTheTurnIsLong) {
  SkipTutorial();
  SaveGame(kHintBoard);
  Launch();
  Open(true);
  Frames(2);
  ASSERT_TRUE(Controller()->canOperate);
  const Ints before = BoardList();
  Seconds(9.8f);
  EXPECT_FALSE(Controller()->hasHint);
  Seconds(0.3f);
  ASSERT_TRUE(Controller()->hasHint);
  EXPECT_EQ(Controller()->hintBlock, Controller()->board().GetBlock(0, 0)->id);
  EXPECT_EQ(Controller()->hintCol, 1);
  EXPECT_TRUE(Board()->FindDescendant("HintLayer")->active());
  EXPECT_EQ(BoardList(), before) << "the search moved nothing";

  Tap(CellPoint(1, 3));  // a touch hides it and restarts the pause
  EXPECT_FALSE(Controller()->hasHint);
  EXPECT_FALSE(Board()->FindDescendant("HintLayer")->active());
  Seconds(2.8f);
  EXPECT_FALSE(Controller()->hasHint);
  Seconds(0.3f);
  EXPECT_TRUE(Controller()->hasHint) << "the turn has lasted over 11 s: 3 s are enough";
}

// The board's blocks as sorted quadruples, whatever their drawing order.
std::vector<std::vector<int32_t>> Blocks(const std::vector<int32_t>& list) {
  std::vector<std::vector<int32_t>> blocks;
  for (size_t i = 0; i + 3 < list.size(); i += 4)
    blocks.push_back({list.begin() + i, list.begin() + i + 4});
  std::sort(blocks.begin(), blocks.end());
  return blocks;
}

TEST_F(SlideScreenTest, AGameLeftDuringItsAnimationResumesAsItWouldHaveSettled) {
  SkipTutorial();
  SaveGame(kHintBoard);
  Launch();
  Open(true);
  Frames(2);
  Drag(0, 0, 1.f);  // the cell above column 0 falls into the gap: row 0 is crushed
  Frames(2);
  ASSERT_FALSE(Controller()->canOperate) << "the turn is playing";
  const std::vector<int32_t> settled = Controller()->board().ToStoredList();
  EXPECT_EQ(DataSlideUtils::GetBoardInfo(), settled);
  EXPECT_EQ(DataSlideUtils::GetCurrentScore(), 10);
  EXPECT_EQ(Controller()->currentScore, 0) << "the points show once the crush has played";

  Open(true);  // left at once, and resumed
  Frames(2);
  EXPECT_EQ(Controller()->currentScore, 10);
  EXPECT_EQ(Blocks(Controller()->board().ToStoredList()), Blocks(settled));
}

TEST_F(SlideScreenTest, AHammerOnAHighBoardBreaksItsBlockForAnAdvert) {
  SkipTutorial();
  // Rows 0 to 7 stacked in column 0; a 4-wide block at row 8 on them, with gaps under its end.
  std::vector<int32_t> board = StackBoard(7);
  board.insert(board.end(), {8, 0, 4, 5});
  SaveGame(board);
  Launch();
  Open(true);
  Seconds(0.5f);
  ASSERT_TRUE(Controller()->showingHammer);
  const SlideBlock* hammered = Controller()->board().Find(Controller()->hammerOnBlock);
  ASSERT_NE(hammered, nullptr);
  EXPECT_EQ(hammered->row, 8);
  Tap(CellPoint(8, 2));
  ASSERT_NE(Find("BlockBreakDialog"), nullptr);
  Seconds(1.f);
  Press("OnClickWatch");
  Net().Finish();
  Frames(1);
  Seconds(0.6f);
  EXPECT_EQ(Find("BlockBreakDialog"), nullptr);
  EXPECT_FALSE(Controller()->showingHammer);
  Seconds(4.f);
  ASSERT_TRUE(Controller()->canOperate);
  // The cell over the stack stays; the other three fell through to rows 0 and 1.
  const SlideBoard& after = Controller()->board();
  EXPECT_NE(after.GetBlock(8, 0), nullptr);
  EXPECT_EQ(after.GetBlock(8, 1), nullptr);
  EXPECT_EQ(after.BlockCount(), 9 + 4) << "no row rose for the break";
}

TEST_F(SlideScreenTest, TheTutorialRunsItsFourStepsToTheGuideDoneDialog) {
  Launch();
  Open(true);
  GameSlideController* screen = Controller();
  ASSERT_TRUE(screen->guideMode);
  EXPECT_EQ(Find("ButtonSection"), nullptr) << "hidden in the tutorial";
  Seconds(1.f);
  ASSERT_TRUE(screen->canOperate);
  EXPECT_EQ(screen->guideStep(), 0);

  Drag(1, 5, 2.f);  // not the shown column: back home, input returns
  Seconds(0.5f);
  EXPECT_TRUE(screen->canOperate);
  EXPECT_NE(screen->board().GetBlock(1, 5), nullptr);
  Drag(1, 0, -1.f);  // not the tutorial's block: not even picked up
  EXPECT_NE(screen->board().GetBlock(1, 0), nullptr);

  const struct {
    int row, col;
    float cells;
  } slides[] = {{1, 5, -1.f}, {1, 0, 3.f}, {4, 4, 2.f}};
  for (int step = 0; step < 3; ++step) {
    ASSERT_EQ(screen->guideStep(), step);
    Drag(slides[step].row, slides[step].col, slides[step].cells);
    for (int i = 0;
         i < 20 * 60 && (screen->guideStep() == step || !screen->canOperate) && screen->guideMode;
         ++i)
      Frames(1);
  }
  EXPECT_GE(screen->currentScore, 20 + 3 * 10);
  EXPECT_TRUE(DataSlideUtils::GetBoardInfo().empty()) << "the tutorial is never stored";
  Seconds(3.f);
  EXPECT_FALSE(screen->guideMode);
  EXPECT_TRUE(DataSlideUtils::IsGuideComplete());
  ASSERT_NE(Find(GameSlideController::GUIDE_DONE_DIALOG), nullptr);
  Seconds(1.f);
  Press("OnClickPlay");
  Frames(3);
  ASSERT_EQ(Scenes().currentName(), "GameSlide");
  EXPECT_FALSE(Controller()->guideMode);
}

}  // namespace
}  // namespace slide_screen_test
