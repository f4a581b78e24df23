// Knocks in virtual time: a game with no move offers a knock, paid with coins, then by an advert,
// at the rising price; a game without knocks left ends at once; the hammer's own dialog leaves the
// game running when closed, the end test's ends it.
#include <gtest/gtest.h>

#include "block_screen_fixture.h"
#include "games/block/dialog_knock_sc.h"

namespace block_screen_test {
namespace {

class KnockTest : public BlockScreenTest {
 protected:
  // A continued game on the board of isolated holes with a tray of big shapes: nothing fits.
  void OpenStuckGame(int starKnocks = 0, int adKnocks = 0) {
    SkipTutorial();
    SaveGame(IsolatedHolesBoard(), kBigTray);
    Data1010Utils::SetStarReviveTime(starKnocks);
    Data1010Utils::SetAdReviveTime(adKnocks);
    Launch();
    OpenFromHub();
  }
  static eng::Node* KnockDialog() { return Find(DialogKnockSc::NODE_NAME); }
  static std::string KnockText(const char* part) {
    return TextOf(std::string(DialogKnockSc::NODE_NAME) + "/" + part);
  }
  // The knock dialog's three texts: title, price, knocks left.
  static std::vector<std::string> KnockTexts() {
    return {KnockText("Title"), KnockText("BtnUseStar/Label"), KnockText("leftText")};
  }
  // Drops the single block of the slot into the hole and lets the move end.
  void PlaySingleBlock(int slot, Coords hole) {
    DragShape(slot, hole);
    Seconds(Utils1010::LINE_CHECK_DELAY + Utils1010::NEXT_ROUND_DELAY + 0.1f);
  }
};

TEST_F(KnockTest, AKnockIsPaidWithCoinsThenWithAnAdvertAtRisingPrices) {
  OpenStuckGame();
  Game1010Controller* game = Controller();
  ASSERT_NE(KnockDialog(), nullptr) << "the end test offers a knock when nothing fits";
  EXPECT_EQ(KnockTexts(), (std::vector<std::string>{"No Move", "100", "3×"}));
  EXPECT_TRUE(Data1010Utils::GetGameOver()) << "stored as soon as the end test found no move";

  const int coins = UserData::GetCoinAmount();
  Press("OnClickUseStar");
  EXPECT_EQ(KnockDialog(), nullptr);
  EXPECT_EQ(UserData::GetCoinAmount(), coins - 100);
  EXPECT_TRUE(game->knockingShape);
  EXPECT_FALSE(Data1010Utils::GetGameOver()) << "a knock clears the stored end";
  EXPECT_EQ(Data1010Utils::GetStarReviveTime(), 1);
  Seconds(2.2f);
  EXPECT_FALSE(game->knockingShape);
  EXPECT_EQ(game->GetShapeByIndex(0)->shapeInfo.shapeID, 1) << "knocked down to a single block";
  EXPECT_EQ(game->GetShapeByIndex(0)->ShapeColor, 1) << "in the shape's colour";
  EXPECT_EQ(Data1010Utils::GetHammerUseCount(), 1);
  EXPECT_TRUE(game->canOperate);

  // The block fits a hole; then the two big shapes fit nowhere again.
  PlaySingleBlock(0, kIsolatedHole);
  EXPECT_TRUE(game->board().IsOccupied(kIsolatedHole));
  ASSERT_NE(KnockDialog(), nullptr);
  EXPECT_EQ(KnockTexts(), (std::vector<std::string>{"No Move", "140", "2×"}));

  Press("OnWatchAd");
  EXPECT_EQ(Net().Showing(), "rewarded");
  Net().Finish();
  Frames(1);
  EXPECT_EQ(UserData::GetCoinAmount(), coins - 100) << "an advert knock costs no coins";
  Seconds(0.4f);
  EXPECT_NE(KnockDialog(), nullptr) << "the knock starts half a second after the reward";
  Seconds(0.2f);
  EXPECT_EQ(KnockDialog(), nullptr);
  EXPECT_EQ(Data1010Utils::GetAdReviveTime(), 1);
  Seconds(2.2f);
  EXPECT_EQ(game->GetShapeByIndex(1)->shapeInfo.shapeID, 1);

  PlaySingleBlock(1, {1, 3});
  ASSERT_NE(KnockDialog(), nullptr);
  EXPECT_EQ(KnockTexts(), (std::vector<std::string>{"No Move", "180", "1×"}));
}

TEST_F(KnockTest, AnAdvertClosedEarlyOrNotReadyKnocksNothing) {
  OpenStuckGame();
  Net().SetFill(false);
  ASSERT_NE(KnockDialog(), nullptr);
  // The advert loaded at launch is still there: watch it, but close it early.
  Press("OnWatchAd");
  ASSERT_EQ(Net().Showing(), "rewarded");
  Net().Skip();
  Seconds(1.f);
  EXPECT_NE(KnockDialog(), nullptr);
  Toasts();
  Press("OnWatchAd");
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"Ads not ready..."}));
  EXPECT_EQ(Controller()->adRefreshTime, 0);
}

TEST_F(KnockTest, TooFewCoinsShowTheToastAndChargeNothing) {
  UserData::UseCoin(UserData::GetCoinAmount() - 99);
  OpenStuckGame();
  Toasts();
  Press("OnClickUseStar");
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"Not enough coins."}));
  EXPECT_EQ(UserData::GetCoinAmount(), 99);
  EXPECT_NE(KnockDialog(), nullptr);
  EXPECT_EQ(Controller()->starRefreshTime, 0);
}

TEST_F(KnockTest, WithNoKnockLeftTheGameEndsAtOnce) {
  OpenStuckGame(2, 1);
  EXPECT_EQ(KnockDialog(), nullptr);
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"No move..."}));
  EXPECT_FALSE(Controller()->canOperate);
  EXPECT_EQ(StoredBoard(), std::vector<int>{}) << "the ended game's store is cleared";
  EXPECT_EQ(StoredTray(), std::vector<int>{});
  EXPECT_TRUE(Data1010Utils::GetGameOver());
  for (int slot = 0; slot < 3; ++slot)
    EXPECT_FALSE(Controller()->GetShapeByIndex(slot)->hammer->active()) << "no hammer is left";
}

TEST_F(KnockTest, ClosingTheHammersDialogKeepsPlayingAndClosingTheEndTestsEndsTheGame) {
  SkipTutorial();
  // Row 9 leaves room for the bar of five, so only the two others fit nowhere.
  std::vector<int32_t> board;
  const std::vector<int32_t> holes = IsolatedHolesBoard();
  for (size_t i = 0; i < holes.size(); i += 3)
    if (holes[i] != 9) board.insert(board.end(), holes.begin() + i, holes.begin() + i + 3);
  SaveGame(board, kBigTray);
  Launch();
  OpenFromHub();
  Game1010Controller* game = Controller();
  ASSERT_EQ(KnockDialog(), nullptr);
  EXPECT_FALSE(game->GetShapeByIndex(0)->isEnabled);
  EXPECT_TRUE(game->GetShapeByIndex(2)->isEnabled);
  ASSERT_TRUE(game->GetShapeByIndex(0)->hammer->active());

  Press("OnClickHammer", Find("Shape_0"));
  ASSERT_NE(KnockDialog(), nullptr);
  EXPECT_EQ(KnockTexts(), (std::vector<std::string>{"Knock Shape", "100", "3×"}));
  Press("OnClickClose");
  EXPECT_EQ(KnockDialog(), nullptr);
  EXPECT_EQ(game->OpenDialogCount(), 0);
  EXPECT_TRUE(game->canOperate);
  EXPECT_FALSE(Data1010Utils::GetGameOver());
  Seconds(3.f);
  EXPECT_EQ(Find("DialogGameOver"), nullptr) << "the game goes on";

  // The bar takes half of row 9; then nothing fits and the end test offers its own knock.
  DragShape(2, {9, 4});
  Seconds(Utils1010::LINE_CHECK_DELAY + 0.1f);
  ASSERT_NE(KnockDialog(), nullptr);
  EXPECT_EQ(KnockText("Title"), "No Move");
}

TEST_F(KnockTest, ClosingTheEndTestsDialogEndsTheGame) {
  OpenStuckGame();
  ASSERT_NE(KnockDialog(), nullptr);
  Press("OnClickClose");
  EXPECT_EQ(KnockDialog(), nullptr);
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"No move..."}));
  EXPECT_TRUE(Data1010Utils::GetGameOver());
  // The interstitial comes 2 s after the end and holds the game until it closes.
  Seconds(2.1f);
  EXPECT_EQ(Net().Showing(), "interstitial");
  Net().Skip();
  Seconds(0.3f);
  EXPECT_NE(Find("DialogGameOver"), nullptr);
}

}  // namespace
}  // namespace block_screen_test
