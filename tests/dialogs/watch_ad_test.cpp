// The watch-advert dialog: the amount, the highlight, "Ads not ready...", the 100 coins half a
// second after the reward with a second watch refused meanwhile, a skipped advert and the close.
#include "rewards/dialog_watch_ad.h"

#include <gtest/gtest.h>

#include "app/ui/kit.h"
#include "engine/image.h"
#include "engine/journal.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "rewards/dialog_common.h"
#include "rewards/shine_sweep.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

using dialogs_test::RecordingCallback;

class WatchAdTest : public dialogs_test::DialogFixture {
 protected:
  DialogWatchAd* Open() {
    dialog = DialogWatchAd::Create(layer());
    dialog->OnShow(&cb);
    weak = dialog->node()->Weak();
    // Shown in the next frame, then the entrance: taps reach the dialog once it shows.
    Frames(1);
    Seconds(0.3f);
    return dialog;
  }
  bool StillOpen() const { return !weak.expired(); }
  RecordingCallback cb;
  DialogWatchAd* dialog = nullptr;
  std::weak_ptr<eng::Node> weak;
};

TEST_F(WatchAdTest, ShowsPlusOneHundredAndRestsAboveTheCentre) {
  Open();
  EXPECT_EQ(dialog->countLabel->text(), "+100");
  EXPECT_EQ(dialog->dialogTransform->position(), DialogCommon::REST_WATCH_AD);
}

TEST_F(WatchAdTest, HighlightSweepsAfterHalfASecondAndShakesTheIconAfterAnotherSecond) {
  dialog = DialogWatchAd::Create(layer());
  dialog->OnShow(&cb);
  eng::Node* line2 = dialog->btnWatch->mask()->FindChild("Line2");
  Seconds(0.5f);
  EXPECT_EQ(line2->position().x, ShineSweep::WATCH_AD.line2.fromX);
  Seconds(0.6f);
  EXPECT_GT(line2->position().x, ShineSweep::WATCH_AD.line2.fromX);
  EXPECT_EQ(dialog->iconAd->rotation(), 0.f) << "the icon rests its first second";
  Seconds(0.5f);  // 0.1 s into the shake
  EXPECT_NE(dialog->iconAd->rotation(), 0.f);
  Seconds(1.1f);  // the shake ends where it began
  EXPECT_NEAR(dialog->iconAd->rotation(), 0.f, 1e-3f);
}

TEST_F(WatchAdTest, WithoutAReadyAdvertATapShowsTheToastAndTheDialogStays) {
  Open();
  eng::journal::TakeToasts();
  Press("OnClickWatch", dialog->node());
  EXPECT_EQ(eng::journal::TakeToasts(), std::vector<std::string>{"Ads not ready..."});
  EXPECT_TRUE(StillOpen());
  EXPECT_FALSE(dialog->givingReward);
  EXPECT_EQ(cb.Take(), std::vector<std::string>{});
}

TEST_F(WatchAdTest, RewardPaysOneHundredHalfASecondLaterAndASecondWatchMeanwhileDoesNothing) {
  StartAdverts();
  Open();
  Press("OnClickWatch", dialog->node());
  ASSERT_EQ(Net().Showing(), "rewarded");
  EXPECT_EQ(cb.Take(), std::vector<std::string>{}) << "nothing before the reward";
  ASSERT_TRUE(Net().Finish());
  EXPECT_TRUE(dialog->givingReward);
  eng::journal::TakeToasts();

  // Tapped again while the payment waits: no advert, no toast, no second payment.
  Press("OnClickWatch", dialog->node());
  EXPECT_NE(Net().Showing(), "rewarded");
  EXPECT_EQ(Net().ShownCount("rewarded"), 1);
  EXPECT_EQ(eng::journal::TakeToasts(), std::vector<std::string>{});
  Frames(27);
  EXPECT_EQ(cb.Take(), std::vector<std::string>{});
  EXPECT_TRUE(StillOpen());
  Frames(1);  // 0.5 s after the reward
  EXPECT_EQ(cb.Take(), std::vector<std::string>{"GiveCoinBonus(0,0,100,false)"});
  EXPECT_FALSE(StillOpen());
  EXPECT_EQ(eng::tw::Manager().ActiveCount(), 0) << "the highlight stopped with the dialog";
}

TEST_F(WatchAdTest, AnAdvertClosedEarlyPaysNothingAndTheOfferStays) {
  StartAdverts();
  Open();
  Press("OnClickWatch", dialog->node());
  ASSERT_TRUE(Net().Skip());
  Seconds(2.f);
  EXPECT_FALSE(dialog->givingReward);
  EXPECT_TRUE(StillOpen());
  EXPECT_EQ(cb.Take(), std::vector<std::string>{});
  // The reloaded advert can be watched again.
  Press("OnClickWatch", dialog->node());
  EXPECT_EQ(Net().ShownCount("rewarded"), 2);
}

TEST_F(WatchAdTest, CloseClicksAndGoesWithoutReporting) {
  StartAudio();
  Open();
  Press("OnClickClose", dialog->node());
  EXPECT_FALSE(StillOpen());
  EXPECT_EQ(Played(), std::vector<std::string>{"btn_click"});
  EXPECT_EQ(cb.Take(), std::vector<std::string>{});
}

}  // namespace
