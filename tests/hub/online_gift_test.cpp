// The online gift in virtual time: the countdown text, the ten minutes of a new profile counted on
// every screen, the ready burst, and collecting it plainly (60 coins) or with an advert (180).
#include <gtest/gtest.h>

#include <string>

#include "app/game_config.h"
#include "app/global_manager.h"
#include "app/user_data.h"
#include "engine/image.h"
#include "engine/journal.h"
#include "engine/tween.h"
#include "hub_fixture.h"
#include "rewards/coin_item.h"
#include "rewards/dialog_online_reward.h"
#include "rewards/online_gift.h"
#include "services/language_manager.h"
#include "services/text_keys.h"

namespace {

using hub_test::HubFixture;

// Seconds still to wait, paired with the exact text expected for them.
struct CountDown {
  float left;
  const char* text;
};

// Seconds are cut down, not rounded: 599.9 becomes 599, which is 9 * 60 + 59 and so "09:59", and
// 0.9 already reads "00:00". That is why the text can show zero while the gift is not ready yet.
TEST(OnlineGiftText, MinutesAndWholeSecondsWithTwoDigitsEach) {
  for (const CountDown& c :
       {CountDown{600.f, "10:00"}, CountDown{599.9f, "09:59"}, CountDown{61.f, "01:01"},
        CountDown{59.99f, "00:59"}, CountDown{0.9f, "00:00"}, CountDown{0.f, "00:00"}})
    EXPECT_EQ(OnlineGift::GetCountDownText(c.left), c.text) << c.left;
}

// Launches the hub before the test body runs, so the online clock has already counted a little
// when a test begins. Tests therefore compare with a value read earlier or compute the text from
// GlobalManager::onlineTime4Gift, instead of assuming a full 600 seconds.
class OnlineGiftTest : public HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    hub = Launch();
    // A fatal failure in SetUp keeps the test body from running, so the tests use hub and gift
    // without checking them again.
    ASSERT_NE(hub, nullptr);
    gift = hub->onlineSec;
    ASSERT_NE(gift, nullptr);
    // Adverts have loaded.
    Seconds(1.5f);
  }
  std::string CountText() const { return gift->countDownText->text(); }
  // The online time as GlobalManager keeps it (it mirrors it into UserData every frame).
  static void SetOnlineTime(float seconds) {
    // Both copies are set together, so neither holds an older time when the next frame runs.
    GlobalManager::onlineTime4Gift = seconds;
    UserData::SetOnlineTime4Gift(seconds);
  }
  // The online time just short of the ten minutes, then frames until the gift is ready.
  void MakeReady() {
    // Half a second short, then a full second of frames: the gift crosses the limit through its
    // own counting. A failed ASSERT leaves just this helper, and the calling test carries on.
    SetOnlineTime(GameConfig::ONLINE_GIFT_INTERVAL - 0.5f);
    Seconds(1.f);
    ASSERT_TRUE(gift->IsRewardReady());
  }
  // Gives null when the tap opened no dialog, so callers assert on the result before using it.
  DialogOnlineReward* OpenDialog() {
    Press("OnClickOnlineGift");
    eng::Node* node = Find(DialogOnlineReward::NODE_NAME);
    return node ? node->GetBehaviour<DialogOnlineReward>() : nullptr;
  }

  // Plain pointers into the hub scene launched by SetUp. After a change of scene the hub has to be
  // looked up again, as the last test does.
  GameIndex* hub = nullptr;
  OnlineGift* gift = nullptr;
};

TEST_F(OnlineGiftTest, ANewProfileCountsTenMinutesDownWhileTheAppHasFocus) {
  // The fallback of -1 tells a missing key from a stored 0: the time counted so far has not been
  // written under this key.
  EXPECT_EQ(Prefs().GetFloat(UserData::KEY_ONLINETIME_4GIFT, -1.f), -1.f) << "a new profile";
  EXPECT_EQ(CountText(), OnlineGift::GetCountDownText(600.f - GlobalManager::onlineTime4Gift));
  EXPECT_LT(GlobalManager::onlineTime4Gift, 4.f);
  const float before = GlobalManager::onlineTime4Gift;
  Seconds(10.f);
  // The tolerance leaves room for the ten seconds not being a whole number of frames.
  EXPECT_NEAR(GlobalManager::onlineTime4Gift, before + 10.f, 0.05f);
  EXPECT_EQ(CountText(), OnlineGift::GetCountDownText(600.f - GlobalManager::onlineTime4Gift));
  EXPECT_TRUE(gift->textBg->active());

  // Out of focus nothing counts.
  Scenes().BroadcastFocus(false);
  // Five seconds is long enough to change the text several times if the clock were still running.
  const std::string paused = CountText();
  Seconds(5.f);
  EXPECT_EQ(CountText(), paused);
}

TEST_F(OnlineGiftTest, ALastSecondShowsZeroUntilTheTimeIsUsedUpThenTheBurstSpins) {
  // 1.5 seconds are left, which is still "00:01" after one frame. The 41 frames up to the next
  // check must use more than 0.5 and less than 1.5 seconds, and the 96 frames in all must use up
  // the 1.5.
  SetOnlineTime(598.5f);
  Frames(1);
  EXPECT_EQ(CountText(), "00:01");
  // Under a second left: 00:00, still counting.
  Frames(40);
  EXPECT_EQ(CountText(), "00:00");
  EXPECT_FALSE(gift->IsRewardReady());
  EXPECT_FALSE(gift->burstImage->active());
  Frames(55);
  ASSERT_TRUE(gift->IsRewardReady());
  EXPECT_EQ(CountText(), "Collect") << "a ready gift says so where the time was";
  EXPECT_TRUE(gift->textBg->active());
  LanguageManager::Instance()->ChangeLanguage("ja");
  Frames(1);
  EXPECT_EQ(CountText(), GetLocaleString(TextKeys::BTN_COLLECT)) << "in the new language";
  // Guards the check above, which would also pass if the Japanese lookup returned the English
  // word.
  EXPECT_NE(CountText(), "Collect");
  LanguageManager::Instance()->ChangeLanguage("en");
  EXPECT_TRUE(gift->burstImage->active());
  const float turned = gift->burstImage->rotation();
  Frames(10);
  EXPECT_NE(gift->burstImage->rotation(), turned) << "the burst spins";
  EXPECT_TRUE(eng::tw::IsTweeningTarget(gift->burstImage));
  // Ready stays ready, whatever the clock does.
  SetOnlineTime(0.f);
  Frames(5);
  EXPECT_TRUE(gift->IsRewardReady());
}

TEST_F(OnlineGiftTest, ATapBeforeItIsReadyOnlyTellsThePlayer) {
  // Earlier toasts are dropped, because the check below compares the whole list with a single
  // message.
  eng::journal::Clear();
  Press("OnClickOnlineGift");
  EXPECT_EQ(Find(DialogOnlineReward::NODE_NAME), nullptr);
  EXPECT_EQ(eng::journal::TakeToasts(), std::vector<std::string>{"Online reward not ready!"});
}

TEST_F(OnlineGiftTest, ThePlainGiftPaysSixtyCoinsInEightGemsAndRestartsTheTenMinutes) {
  MakeReady();
  const int before = UserData::GetCoinAmount();
  DialogOnlineReward* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->dialogCb, hub);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(dialog->dialogTransform->position().y, 220.f) << "slid in to its place";
  EXPECT_EQ(dialog->coinTextDefault->text(), "60");
  EXPECT_EQ(dialog->coinTextDouble->text(), "180");
  Press("OnClickGetCoin");
  EXPECT_EQ(Find(DialogOnlineReward::NODE_NAME), nullptr) << "gone at once";
  EXPECT_FALSE(gift->IsRewardReady());
  // No time is advanced here between the tap and this read. The fallback of -1 shows that the 0
  // was really stored.
  EXPECT_EQ(Prefs().GetFloat(UserData::KEY_ONLINETIME_4GIFT, -1.f), 0.f) << "written at once";
  EXPECT_FALSE(gift->burstImage->active());
  EXPECT_LT(GlobalManager::onlineTime4Gift, 0.1f);
  EXPECT_GT(gift->time2NextReward, 599.f) << "counting from 10:00 again";
  // A full 600 seconds reads "10:00", but a single counted frame already brings it to "09:59".
  EXPECT_TRUE(CountText() == "10:00" || CountText() == "09:59") << CountText();

  std::vector<int> balances;
  // Looking after each single frame records every balance in turn. Two gems paid in the same frame
  // would leave out a step and fail the comparison.
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    if (balances.empty() || balances.back() != UserData::GetCoinAmount())
      balances.push_back(UserData::GetCoinAmount());
  }
  // Sixty does not divide evenly by eight gems: seven pay 8, making 56, and the last pays the
  // remaining 4.
  EXPECT_EQ(balances, (std::vector<int>{before, before + 8, before + 16, before + 24, before + 32,
                                        before + 40, before + 48, before + 56, before + 60}));
  EXPECT_EQ(Net().ShownCount("interstitial"), 0) << "no advert after the gift";
}

TEST_F(OnlineGiftTest, TheAdvertGiftPaysOneHundredEightyHalfASecondAfterTheReward) {
  MakeReady();
  const int before = UserData::GetCoinAmount();
  ASSERT_NE(OpenDialog(), nullptr);
  Seconds(0.5f);
  Press("OnClickGetDoubleWatch");
  ASSERT_EQ(Net().Showing(), "rewarded");
  Net().Finish();
  Frames(1);
  ASSERT_NE(Find(DialogOnlineReward::NODE_NAME), nullptr) << "the coins wait half a second";
  // Taps meanwhile do nothing.
  Press("OnClickGetCoin");
  // A second advert or a plain payment started during the wait would add to the reward, and the
  // exact balance checked at the end would then be wrong.
  Press("OnClickGetDoubleWatch");
  EXPECT_NE(Net().Showing(), "rewarded");
  EXPECT_NE(Find(DialogOnlineReward::NODE_NAME), nullptr);
  // The gift is used up when the coins are paid, not when the advert ends.
  EXPECT_TRUE(gift->IsRewardReady());
  Seconds(0.5f);
  EXPECT_EQ(Find(DialogOnlineReward::NODE_NAME), nullptr);
  EXPECT_FALSE(gift->IsRewardReady());
  // Leaves time for the gems to land, since the balance grows with them and not in one step.
  Seconds(2.5f);
  EXPECT_EQ(UserData::GetCoinAmount(), before + GameConfig::ONLINE_REWARD_RV);
  EXPECT_EQ(hub->coinItem->coinAmountText->text(),
            std::to_string(before + GameConfig::ONLINE_REWARD_RV));
}

TEST_F(OnlineGiftTest, AnAdvertClosedEarlyOrMissingPaysNothingAndTheDialogStays) {
  MakeReady();
  const int before = UserData::GetCoinAmount();
  ASSERT_NE(OpenDialog(), nullptr);
  Seconds(0.5f);
  Press("OnClickGetDoubleWatch");
  ASSERT_EQ(Net().Showing(), "rewarded");
  // Set before the advert is closed, so that the load which follows the closing finds nothing.
  Net().SetFill(false);
  Net().Skip();
  // Well past the half second that a watched advert waits before paying, so a late payment would
  // show up in the balance.
  Seconds(3.f);
  EXPECT_NE(Find(DialogOnlineReward::NODE_NAME), nullptr);
  EXPECT_TRUE(gift->IsRewardReady());
  EXPECT_EQ(UserData::GetCoinAmount(), before);

  // The reload failed: no advert is ready.
  eng::journal::Clear();
  Press("OnClickGetDoubleWatch");
  EXPECT_NE(Net().Showing(), "rewarded");
  EXPECT_EQ(eng::journal::TakeToasts(), std::vector<std::string>{"Ads not ready..."});
  // The plain gift can still be taken.
  Press("OnClickGetCoin");
  Seconds(2.5f);
  EXPECT_EQ(UserData::GetCoinAmount(), before + GameConfig::ONLINE_REWARD);
}

TEST_F(OnlineGiftTest, ClosingTheDialogKeepsTheGiftReady) {
  MakeReady();
  ASSERT_NE(OpenDialog(), nullptr);
  Seconds(0.5f);
  Press("OnClickClose");
  EXPECT_EQ(Find(DialogOnlineReward::NODE_NAME), nullptr);
  EXPECT_TRUE(gift->IsRewardReady());
  Seconds(1.f);
  EXPECT_NE(OpenDialog(), nullptr) << "the next tap opens it again";
}

TEST_F(OnlineGiftTest, TimeInAGameWithoutAGiftStillCounts) {
  const float before = GlobalManager::onlineTime4Gift;
  // Leaving the hub makes the hub and gift pointers of the fixture stale, so the rest of the test
  // goes through the static clock and a hub looked up afresh.
  SceneController::GotoGame1010(true);
  ASSERT_TRUE(RunUntilScene(kGameScene));
  Seconds(100.f);
  SceneController::GotoIndexScene();
  ASSERT_TRUE(RunUntilScene("GameIndex"));
  Frames(2);
  // The interstitial of the return stops the game's time; close it.
  if (Net().Showing() == "interstitial") Net().Finish();
  Frames(1);
  GameIndex* back = Hub();
  ASSERT_NE(back, nullptr);
  // At least 100 seconds, not exactly: the clock may also run during the changes of scene.
  EXPECT_GE(GlobalManager::onlineTime4Gift, before + 100.f);
  EXPECT_EQ(back->onlineSec->countDownText->text(),
            OnlineGift::GetCountDownText(600.f - GlobalManager::onlineTime4Gift));
}

}  // namespace
