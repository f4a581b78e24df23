// The revive offer: its price ladder, the countdown with the late give-up button, coins, the
// advert, and the countdown's end, in the three games' configurations.
#include "rewards/revive_flow.h"

#include <gtest/gtest.h>

#include "app/back_key.h"

#include "app/user_data.h"
#include "engine/image.h"
#include "engine/text.h"
#include "rewards/revive_layout.h"
#include "services/text_keys.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

using dialogs_test::RecordingCallback;

// The drop numbers offer: four revives, give-up at 4 s, the countdown stops once the advert paid.
ReviveConfig DropConfig() {
  // Whatever is not named here keeps ReviveConfig's default, including the handler names that the
  // tests press for this offer.
  return {.prices = {50, 100, 200, 400},
          .clickBeforePaying = false,
          .notEnoughCoinsKey = TextKeys::TOAST_NOT_ENOUGH_COINS_ELLIPSIS};
}
// The sliding puzzle offer: one revive; the countdown runs on over an owed advert revive.
ReviveConfig SlideConfig() {
  // Designators must follow the order in which ReviveConfig declares its fields, or the
  // initialiser does not compile. The handler names differ from the other offer's, so tests of
  // this one press these.
  return {.prices = {200},
          .giveUpFadeTime = 0.3f,
          .stopCountdownOnReward = false,
          .clickWhenTimedOut = false,
          .coinReviveNextFrame = true,
          .coinHandler = "OnClickReviveCoin",
          .watchHandler = "OnClickReviveAd",
          .giveUpHandler = "OnClickGiveUp"};
}

// Tests open an offer, drive it by time and presses, and read cb for the outcome. Once the offer
// has closed, only weak may be asked about it, because flow can then point to a destroyed
// behaviour.
class ReviveFlowTest : public dialogs_test::DialogFixture {
 protected:
  // The two counts are the revives already used in this game and together pick the price. The
  // callback is set before OnShow, so the flow has its receiver from the start. A second call
  // replaces flow and weak, so the earlier offer should be over by then.
  ReviveFlow* Open(const ReviveConfig& config, int adRevives = 0, int coinRevives = 0) {
    eng::Node* root = ReviveLayout::Build(layer(), "ReviveDialog", config);
    flow = root->AddBehaviour<ReviveFlow>(config);
    flow->gameCallback = &cb;
    flow->OnShow(adRevives, coinRevives);
    weak = root->Weak();
    Frames(1);
    return flow;
  }
  // Shares its name with the opener above, and the arguments decide which is meant. A node marked
  // destroyed counts as closed even while something still holds it.
  bool Open() const { return !weak.expired() && !weak.lock()->destroyed(); }
  bool GiveUpVisible() const { return flow->btnGiveUp->Visible(); }

  RecordingCallback cb;
  ReviveFlow* flow = nullptr;
  std::weak_ptr<eng::Node> weak;
};

struct PriceCase {
  std::vector<int> ladder;
  int adRevives;
  int coinRevives;
  int price;
};

class PriceTest : public ReviveFlowTest, public ::testing::WithParamInterface<PriceCase> {};

// Advert and coin revives count alike: one advert and two coin revives lead to index 3 of {50,
// 100, 200, 400}, which is 400.
TEST_P(PriceTest, EachReviveOfAGameCostsTheNextStepOfItsLadder) {
  const PriceCase& c = GetParam();
  Open({.prices = c.ladder}, c.adRevives, c.coinRevives);
  EXPECT_EQ(flow->coinNeed, c.price);
  EXPECT_EQ(flow->coinNeedText->text(), "×" + std::to_string(c.price));
}

INSTANTIATE_TEST_SUITE_P(Ladders, PriceTest,
                         ::testing::Values(PriceCase{{50, 100, 200, 400}, 0, 0, 50},
                                           PriceCase{{50, 100, 200, 400}, 1, 0, 100},
                                           PriceCase{{50, 100, 200, 400}, 1, 2, 400},
                                           PriceCase{{80, 160}, 0, 1, 160},
                                           PriceCase{{200}, 0, 0, 200},
                                           // Past the end of the ladder the last price holds.
                                           PriceCase{{80, 160}, 3, 3, 160}));

TEST_F(ReviveFlowTest, TheGiveUpButtonAppearsAtFourSecondsAndTheEndGivesUp) {
  StartAudio();
  Open(DropConfig());
  EXPECT_EQ(flow->countDownText->text(), "8");
  EXPECT_FALSE(GiveUpVisible());
  // The label rounds the time left up: after 3.9 s about 4.1 s remain and it reads 5, and 0.2 s
  // later about 3.9 s remain and it reads 4.
  Seconds(3.9f);
  EXPECT_EQ(flow->countDownText->text(), "5");
  EXPECT_FALSE(GiveUpVisible()) << "hidden during the first 4 s";
  Seconds(0.2f);
  EXPECT_EQ(flow->countDownText->text(), "4");
  Seconds(0.6f);
  EXPECT_TRUE(GiveUpVisible());
  // The fill is the share of time left: 4.7 s into 8 s leaves 3.3 / 8, about 0.41.
  EXPECT_NEAR(flow->progressImage->fillAmount(), (8.f - 4.7f) / 8.f, 0.01f);
  const std::vector<std::string> played = Played();
  // The label went from 8 to 4, so the ticks belong to 7, 6, 5 and 4; the opening 8 makes none.
  EXPECT_EQ(std::count(played.begin(), played.end(), "clock"), 4) << "one tick per new second";
  EXPECT_EQ(cb.Take(), std::vector<std::string>{});

  // Brings the total to about 8.1 s, just past the end of the countdown.
  Seconds(3.4f);
  EXPECT_EQ(cb.Take(), std::vector<std::string>{"OnGiveUp"});
  EXPECT_FALSE(Open());
  EXPECT_EQ(Played().back(), "btn_click") << "drop numbers gives up with the click";
}

TEST_F(ReviveFlowTest, BackOnTheCountdownGivesUpEvenBeforeTheButtonShows) {
  Open(DropConfig());
  Seconds(1.f);
  ASSERT_FALSE(GiveUpVisible());
  EXPECT_TRUE(back_key::Dispatch());
  EXPECT_EQ(cb.Take(), std::vector<std::string>{"OnGiveUp"});
  EXPECT_FALSE(Open());
}

TEST_F(ReviveFlowTest, CoinsReviveAtOnceWhenTheySufficeAndToastOtherwise) {
  Open(DropConfig(), 1, 1);
  // Spends down to 199 whatever the starting amount, one coin short of the 200 that the third
  // revive costs.
  ASSERT_TRUE(UserData::UseCoin(UserData::GetCoinAmount() - 199));
  Press("OnClickUseCoin", flow->node());
  EXPECT_EQ(UserData::GetCoinAmount(), 199);
  EXPECT_EQ(eng::journal::TakeToasts(), std::vector<std::string>{"Not enough coins..."});
  EXPECT_TRUE(Open());

  // Exactly the price is enough, and leaves 0.
  UserData::AddCoin(1);
  Press("OnClickUseCoin", flow->node());
  EXPECT_EQ(UserData::GetCoinAmount(), 0);
  EXPECT_EQ(cb.Take(), std::vector<std::string>{"OnRevived(true)"});
  EXPECT_FALSE(Open());
}

TEST_F(ReviveFlowTest, AWatchedAdvertStopsTheCountdownAndRevivesHalfASecondLater) {
  StartAdverts();
  Open(DropConfig());
  Seconds(7.f);
  Press("OnClickWatch", flow->node());
  ASSERT_TRUE(Net().Finish());
  // Taken after the reward and compared exactly below, since even one more frame of countdown
  // would change it.
  const float left = flow->timeLeft;
  Seconds(0.4f);
  EXPECT_EQ(flow->timeLeft, left) << "the countdown stopped with the reward";
  // Falls 0.4 s after the reward, inside the half second before the revive is reported.
  Press("OnGiveUp", flow->node());
  EXPECT_EQ(cb.Take(), std::vector<std::string>{}) << "give-up is ignored while reviving";
  Seconds(0.1f);
  EXPECT_EQ(cb.Take(), std::vector<std::string>{"OnRevived(false)"});
  EXPECT_FALSE(Open());
}

TEST_F(ReviveFlowTest, ACountdownThatRunsOutOverAnOwedAdvertReviveGivesUpInstead) {
  StartAdverts();
  Open(SlideConfig());
  // Leaves about 0.3 s, less than the half second until the revive is due, so the countdown ends
  // first. The full second that follows also shows that no late revive comes after the give-up.
  Seconds(7.7f);
  Press("OnClickReviveAd", flow->node());
  ASSERT_TRUE(Net().Finish());
  Seconds(1.f);
  EXPECT_EQ(cb.Take(), std::vector<std::string>{"OnGiveUp"});
  EXPECT_FALSE(Open());
}

TEST_F(ReviveFlowTest, TheSlidingPuzzlePaysOnTheNextFrameAndTimesOutWithoutAClick) {
  StartAudio();
  Open(SlideConfig());
  UserData::AddCoin(500);
  Press("OnClickReviveCoin", flow->node());
  EXPECT_EQ(cb.Take(), std::vector<std::string>{"OnRevived(true)"});

  Open(SlideConfig());
  // Drops the sounds of the first offer and its coin press, so the count below covers the time-out
  // alone.
  Played();
  Seconds(8.1f);
  EXPECT_EQ(cb.Take(), std::vector<std::string>{"OnGiveUp"});
  const std::vector<std::string> played = Played();
  EXPECT_EQ(std::count(played.begin(), played.end(), "btn_click"), 0);
}

}  // namespace
