// The refresh in virtual time: 100 coins deal a single die of the board's most frequent face,
// stored at once; the button stays inactive until a second after the new die; without the coins
// the watch-advert offer opens instead.
#include <gtest/gtest.h>

#include "dice_screen_fixture.h"

namespace dice_screen_test {
namespace {

class DiceRefreshTest : public DiceScreenTest {
 protected:
  void OpenGame() {
    SkipTutorial();
    SaveGame({1, 1, 4, 1, 3, 4, 3, 3, 2}, {0, 12, {1, 2}});
    LaunchAndOpen();
  }
  static bool RefreshActive() {
    eng::Button* button = ButtonOf("OnClickTrash");
    return button && button->interactable();
  }
};

TEST_F(DiceRefreshTest, TheRefreshIsStoredAtOnceAndItsButtonWaitsASecondAfterTheNewDie) {
  OpenGame();
  const int coins = UserData::GetCoinAmount();
  Press("OnClickTrash");
  EXPECT_EQ(UserData::GetCoinAmount(), coins - UtilsMerged::TRASH_PRICE);
  EXPECT_FALSE(RefreshActive());
  EXPECT_EQ(DataMergedUtils::GetTray(), (std::vector<TrayShapeMerged>{{0, 1, {4}}}));
  Seconds(1.f);
  EXPECT_EQ(TrayShape()->GetShapeInfo().shapeID, 12) << "the old pair is still shrinking";
  Seconds(0.2f);
  EXPECT_EQ(TrayShape()->GetShapeInfo().shapeID, 1);
  EXPECT_TRUE(Controller()->canOperate);
  Seconds(0.8f);
  EXPECT_FALSE(RefreshActive());
  Seconds(0.2f);
  EXPECT_TRUE(RefreshActive());
}

TEST_F(DiceRefreshTest, WithoutTheCoinsTheWatchAdvertOfferOpens) {
  OpenGame();
  UserData::UseCoin(UserData::GetCoinAmount() - 50);
  Press("OnClickTrash");
  EXPECT_EQ(UserData::GetCoinAmount(), 50);
  EXPECT_NE(Find(GameScreen::WATCH_AD_DIALOG), nullptr);
  EXPECT_EQ(DataMergedUtils::GetTray(), (std::vector<TrayShapeMerged>{{0, 12, {1, 2}}}));
}

}  // namespace
}  // namespace dice_screen_test
