// The hub in virtual time: the launch-time rate and daily-task dialogs, the interstitial of a
// return, the best results, the buttons and where they lead, and coin rewards paid on the hub.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common_utils.h"
#include "app/daily_task_utils.h"
#include "app/game_config.h"
#include "app/game_utils.h"
#include "app/restore_flags.h"
#include "app/scene_controller.h"
#include "app/ui/kit.h"
#include "app/user_data.h"
#include "engine/particles.h"
#include "engine/platform.h"
#include "hub_fixture.h"
#include "rewards/coin_item.h"
#include "shell/game_index.h"

namespace {

using hub_test::HubFixture;

// Plays the hub as a user would and checks what appears. A test first writes the stored
// preferences and registers results, then calls Launch, because the hub works out its opening
// state from them. After that it advances virtual time by frames or seconds, presses buttons by
// handler name and reads dialogs, labels, the local advert network and the recorded vibrations.
// Parameterised groups cover the launch dialogs, the best results and the game entries; the
// remaining tests walk through one longer story each.
class HubTest : public HubFixture {
 protected:
  // The stored login days say the app was last opened yesterday.
  static void LastOpenedYesterday() {
    // Login days are stored as day numbers in a string, so yesterday is today's number minus one.
    const int today = GameUtils::DayNumber(GameUtils::CurrentTimeStampSec());
    Prefs().SetString(UserData::KEY_LOGIN_DAYS, std::to_string(today - 1));
  }
  static eng::RecordingDeviceServices& device() {
    // Casting to a reference throws if the engine has some other device, so a wrong setup fails at
    // once instead of yielding a null pointer.
    return dynamic_cast<eng::RecordingDeviceServices&>(eng::Engine::Get().device());
  }
};

// Frames from the hub's opening to its launch-time dialog: 0.4 s, give or take the frame in
// which the hub starts.
constexpr int kLaunchDialogFrames = 24;

struct LaunchCase {
  const char* name;
  int opensBefore;  // launches that reached the hub before this one
  bool newDay;
  bool slideGuideDone;
  const char* dialog;  // the dialog that opens by itself, or nullptr
};

// The first case meets the conditions of both dialogs, and the rate prompt wins. The others take
// away one condition at a time: the launch count, the sliding tutorial, the new day. The fifth
// launch marks the edge just before the prompt.
const LaunchCase kLaunches[] = {
    {"SixthLaunchShowsTheRatePromptNotTheDailyTasks", 5, true, true, "VoteDialog"},
    {"NewDayWithTheSlidingTutorialDoneShowsTheDailyTasks", 2, true, true, "DailyDialog"},
    {"NewDayWithoutTheSlidingTutorialShowsNothing", 2, true, false, nullptr},
    {"SameDayShowsNothing", 2, false, true, nullptr},
    {"FifthLaunchShowsNoRatePrompt", 4, false, false, nullptr},
};

class LaunchTest : public HubTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchTest, TheHubOpensAtMostOneDialogByItself) {
  const LaunchCase& c = GetParam();
  // Must be stored before Launch, which adds one: 5 here makes this the sixth launch.
  Prefs().SetInt(UserData::KEY_OPEN_TIME, c.opensBefore);
  if (c.newDay)
    LastOpenedYesterday();
  else
    Prefs().SetString(UserData::KEY_LOGIN_DAYS,
                      std::to_string(GameUtils::DayNumber(GameUtils::CurrentTimeStampSec())));
  // The fixture registered a function that reads this flag when asked, so setting it now, after
  // the registration, still takes effect.
  slideGuideDone = c.slideGuideDone;
  ASSERT_NE(Launch(), nullptr);
  EXPECT_EQ(UserData::GetGameOpenTime(), c.opensBefore + 1);

  // Launch has already run one frame, so this stops just short of the 24 frames that make 0.4 s;
  // the four frames below then cross that mark.
  Frames(kLaunchDialogFrames - 2);
  EXPECT_EQ(Find("VoteDialog"), nullptr) << "not before 0.4 s";
  EXPECT_EQ(Find("DailyDialog"), nullptr) << "not before 0.4 s";
  Frames(4);
  for (const char* dialog : {"VoteDialog", "DailyDialog"}) {
    // The null check has to come first, since a std::string cannot be built from a null pointer.
    const bool expected = c.dialog && std::string(c.dialog) == dialog;
    EXPECT_EQ(Find(dialog) != nullptr, expected) << dialog;
  }
  // Looks again well after the delay: the dialog is still open and the other one has not followed
  // it.
  Seconds(2.f);
  EXPECT_EQ(Find("VoteDialog") != nullptr, c.dialog && std::string(c.dialog) == "VoteDialog");
  EXPECT_EQ(Find("DailyDialog") != nullptr, c.dialog && std::string(c.dialog) == "DailyDialog");
}

INSTANTIATE_TEST_SUITE_P(Launches, LaunchTest, ::testing::ValuesIn(kLaunches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubTest, AReturnFromAGameAsksForAnInterstitialAfterATenthOfASecondAndOpensNoDialog) {
  // This launch shows the rate prompt; a return must not show it again.
  Prefs().SetInt(UserData::KEY_OPEN_TIME, 5);
  // Together with the finished tutorial this also meets the conditions for the daily tasks, so
  // neither dialog stays away on the return for lack of a reason.
  LastOpenedYesterday();
  slideGuideDone = true;
  ASSERT_NE(Launch(), nullptr);
  Seconds(2.f);
  ASSERT_NE(Find("VoteDialog"), nullptr);
  EXPECT_EQ(Net().ShownCount("interstitial"), 0) << "the first appearance shows none";

  SceneController::GotoGame1010(true);
  ASSERT_TRUE(RunUntilScene(kGameScene));
  Seconds(1.f);
  SceneController::GotoIndexScene();
  ASSERT_TRUE(RunUntilScene("GameIndex"));
  // Four frames are about 0.067 s and eight about 0.133 s, so the two checks lie on either side of
  // the 0.1 s delay.
  Frames(4);
  EXPECT_EQ(Net().ShownCount("interstitial"), 0) << "not before 0.1 s";
  Frames(4);
  EXPECT_EQ(Net().ShownCount("interstitial"), 1);
  EXPECT_EQ(Net().Showing(), "interstitial");
  Net().Finish();
  // Longer than the 0.4 s launch delay, so a dialog scheduled by the return would be open by now.
  Seconds(1.f);
  EXPECT_EQ(Find("VoteDialog"), nullptr);
  EXPECT_EQ(Find("DailyDialog"), nullptr);
  // Five stored launches plus this one; coming back from the game must not make it seven.
  EXPECT_EQ(UserData::GetGameOpenTime(), 6) << "a return is not a launch";
}

struct BestCase {
  const char* name;
  std::vector<std::pair<std::string_view, int>> registered;
  const char* slide;
  const char* block;
  const char* drop;
  const char* ballSort;
  const char* dice;
};

class BestResultTest : public HubTest, public ::testing::WithParamInterface<BestCase> {};

TEST_P(BestResultTest, EntriesShowTheStoresResultsAndBallSortItsLevel) {
  // Registered before Launch so that the results are there when the entries are filled in. The
  // value is copied into each function, which outlives this loop.
  for (const auto& [id, value] : GetParam().registered)
    GameIndex::RegisterBestResult(id, [v = value] { return v; });
  ASSERT_NE(Launch(), nullptr);
  Frames(1);
  EXPECT_EQ(TextOf("bestOfSlide"), GetParam().slide);
  EXPECT_EQ(TextOf("bestOf1010"), GetParam().block);
  EXPECT_EQ(TextOf("bestOfDrop2048"), GetParam().drop);
  EXPECT_EQ(TextOf("bestOfBallSort"), GetParam().ballSort);
  EXPECT_EQ(TextOf("bestOfDice"), GetParam().dice);
}

// Without any registered result the score entries show 0, while ball sort starts at level 1; its
// number is a level, hence the prefix.
INSTANTIATE_TEST_SUITE_P(Stores, BestResultTest,
                         ::testing::Values(BestCase{"NoStoreYet", {}, "0", "0", "0", "Lv.1", "0"},
                                           BestCase{"EveryStore",
                                                    {{GameConfig::GAME_SLIDE_PUZZLE, 730},
                                                     {GameConfig::GAME_1010, 2480},
                                                     {GameConfig::GAME_DROP2048, 65536},
                                                     {GameConfig::GAME_BALL_SORT, 12},
                                                     {GameConfig::GAME_DICE_MERGE, 915}},
                                                    "730",
                                                    "2480",
                                                    "65536",
                                                    "Lv.12",
                                                    "915"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EntryCase {
  const char* handler;
  const char* scene;
  // Points at the flag itself, so the test reads its state after the press and not when the table
  // was built.
  const bool* restoreFlag;  // null: ball sort has none
};

class EntryTest : public HubTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryTest, AGameEntryOpensItsGameToResumeTheSavedOne) {
  ASSERT_NE(Launch(), nullptr);
  // Goes past the 0.4 s at which a launch dialog would open, so the press meets the hub in its
  // settled state.
  Seconds(0.5f);
  Press(GetParam().handler);
  // Checked before any further frame runs: the press itself names the target scene and sets the
  // restore flag.
  EXPECT_EQ(SceneController::TARGET_SCENE.value_or(""), GetParam().scene);
  if (GetParam().restoreFlag) {
    EXPECT_TRUE(*GetParam().restoreFlag);
  }
  // Games that do not exist yet fall back to the hub through the loading screen.
  Frames(3);
  EXPECT_TRUE(Scenes().currentName() == GetParam().scene || Scenes().currentName() == "GameIndex");
}

INSTANTIATE_TEST_SUITE_P(
    Games, EntryTest,
    ::testing::Values(EntryCase{"OnClick1010", "Game1010", &RestoreFlags::block1010},
                      EntryCase{"OnClickDrop2048", "GameDrop2048", &RestoreFlags::drop2048},
                      EntryCase{"OnPlaySlidePuzzle", "GameSlide", &RestoreFlags::slide},
                      EntryCase{"OnPlayBallSort", "GameBallSort", nullptr},
                      EntryCase{"OnPlayDiceMerge", "GameDiceMerge", &RestoreFlags::diceMerge}),
    [](const auto& info) { return std::string(info.param.handler); });

TEST_F(HubTest, EveryHubButtonIsShownAndBoundToItsHandler) {
  ASSERT_NE(Launch(), nullptr);
  Seconds(0.5f);
  for (const char* handler :
       {"OnClick1010", "OnClickDrop2048", "OnPlaySlidePuzzle", "OnPlayBallSort", "OnPlayDiceMerge",
        "OnClickCoinItem", "OnClickOnlineGift", "OnClickDaily", "OnClickVote", "OnClickOptions",
        "OnClickRank", "OnClickSound", "OnClickVibrate"}) {
    eng::Button* button = ButtonOf(handler);
    ASSERT_NE(button, nullptr) << handler;
    // A button found by handler name could still lack a function to call, so the callback is
    // tested separately.
    EXPECT_TRUE(button->onClick) << handler;
  }
}

TEST_F(HubTest, TheHubsDialogButtonsOpenTheirDialogs) {
  ASSERT_NE(Launch(), nullptr);
  Seconds(0.5f);
  GameIndex* hub = Hub();
  Press("OnClickDaily");
  EXPECT_NE(Find("DailyDialog"), nullptr) << "at once, without the launch delay";
  // Emptying the layer between presses makes sure that each check sees only the dialog opened by
  // the latest press; the child counts below depend on it.
  hub->dialogLayer->DestroyChildren();
  Press("OnClickVote");
  EXPECT_NE(Find("VoteDialog"), nullptr);
  hub->dialogLayer->DestroyChildren();
  Press("OnClickOptions");
  ASSERT_EQ(hub->dialogLayer->ChildCount(), 1u);
  EXPECT_EQ(ButtonOf("OnClickRestart"), nullptr) << "the hub's options have no in-game section";
  hub->dialogLayer->DestroyChildren();
  Press("OnClickCoinItem");
  Seconds(0.5f);
  EXPECT_EQ(hub->dialogLayer->ChildCount(), 1u);
  EXPECT_NE(ButtonOf("OnClickWatch"), nullptr);
}

TEST_F(HubTest, SoundAndVibrationButtonsFlipTheSwitches) {
  ASSERT_NE(Launch(), nullptr);
  Seconds(0.5f);
  // On: the green button with the white "on" icon; off: grey with the slate "off" icon.
  auto looksOn = [](const char* handler, std::string_view onIcon) {
    // Uses EXPECT and an explicit return, because ASSERT macros cannot be used in a function that
    // returns a value.
    auto* b = dynamic_cast<ui::KitButton*>(ButtonOf(handler));
    EXPECT_NE(b, nullptr);
    if (!b) return false;
    const bool green = b->look().body == ui::color::kGreen;
    // Body, icon and icon colour must change together: either all three look on or none does, so a
    // button that is only half switched fails here.
    EXPECT_EQ(b->icon()->sprite() == onIcon, green) << handler;
    EXPECT_EQ(b->icon()->color() == ui::color::kOnColor, green) << handler;
    return green;
  };
  EXPECT_TRUE(looksOn("OnClickVibrate", ui::sprite::kVibrationOn));
  Press("OnClickVibrate");
  EXPECT_FALSE(UserData::IsVibrateEnable());
  EXPECT_FALSE(looksOn("OnClickVibrate", ui::sprite::kVibrationOn));
  EXPECT_TRUE(device().vibrations.empty()) << "switched off: no buzz";
  Press("OnClickVibrate");
  EXPECT_TRUE(UserData::IsVibrateEnable());
  EXPECT_TRUE(looksOn("OnClickVibrate", ui::sprite::kVibrationOn));
  // One entry of 10 after two presses: switching on buzzes, switching off did not. The list is
  // compared as a whole, so an extra buzz would fail too.
  EXPECT_EQ(device().vibrations, std::vector<long>{10});
  Press("OnClickSound");
  EXPECT_FALSE(UserData::IsSoundEnable());
  EXPECT_FALSE(looksOn("OnClickSound", ui::sprite::kSoundOn));
  // The default passed is 1, so a switch that was never saved would read as on and fail.
  EXPECT_EQ(Prefs().GetInt(UserData::KEY_SOUND, 1), 0);
}

TEST_F(HubTest, TheDailyBadgeShowsTheReadyTasks) {
  ASSERT_NE(Launch(), nullptr);
  Frames(1);
  GameIndex* hub = Hub();
  ASSERT_TRUE(hub->roundCorner->active()) << "a fresh day: the login reward is ready";
  EXPECT_EQ(hub->questDoneText->text(), "1");
  // Three plays make a second task ready beside the login reward, so the badge goes from 1 to 2.
  for (int i = 0; i < 3; ++i) DailyTaskUtils::AddDailyPlayedTime(GameConfig::GAME_DEFAULT);
  hub->RefreshDailyProgress();
  EXPECT_EQ(hub->questDoneText->text(), "2");
  DailyTaskUtils::OnTaskComplete(1);
  DailyTaskUtils::OnTaskComplete(2);
  // The hub has to be told to recount after the tasks change. With both ready tasks completed, the
  // badge is hidden and its text emptied as well.
  hub->RefreshDailyProgress();
  EXPECT_FALSE(hub->roundCorner->active());
  EXPECT_EQ(hub->questDoneText->text(), "");
}

TEST_F(HubTest, CoinsPaidOnTheHubLandGemByGemWithABurstAndNoAdvertAfter) {
  ASSERT_NE(Launch(), nullptr);
  Seconds(2.f);  // the interstitial has loaded and none has been shown
  GameIndex* hub = Hub();
  CoinItem* coins = hub->coinItem;
  const int before = UserData::GetCoinAmount();
  // Drops whatever was recorded earlier, so the check at the end sees only what the coins cause.
  device().vibrations.clear();

  // A paying dialog asks for an advert afterwards; the hub never shows one after a reward.
  hub->GiveCoinBonus({0, 0}, 60, true);
  std::vector<std::string> shown;
  for (int i = 0; i < 180; ++i) {
    Frames(1);
    const std::string& text = coins->coinAmountText->text();
    // Keeps each distinct label once, in order, by looking after every frame. A step that was
    // skipped, or two gems paid in the same frame, would change the list.
    if (shown.empty() || shown.back() != text) shown.push_back(text);
    // True from the first gem's landing until the second's: the burst has to be playing on each of
    // those frames.
    if (shown.size() == 2) {
      EXPECT_TRUE(coins->particlePlaying && coins->burstEffect->IsPlaying());
    }
  }
  std::vector<std::string> expected{std::to_string(before)};
  // Sixty coins arrive as seven gems of 8 and a last one of 4, since 7 * 8 = 56; the final gem
  // carries the remainder so that the total is exact.
  for (int paid : {8, 16, 24, 32, 40, 48, 56, 60})
    expected.push_back(std::to_string(before + paid));
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(UserData::GetCoinAmount(), before + 60);
  EXPECT_EQ(hub->dialogLayer->ChildCount(), 0u);
  // Leaves ample time for an advert asked for after the reward; the loaded interstitial must still
  // not have been shown.
  Seconds(1.f);
  EXPECT_EQ(Net().ShownCount("interstitial"), 0);
  EXPECT_TRUE(device().vibrations.empty()) << "the hub does not vibrate for coins";
}

TEST_F(HubTest, TheWatchAdvertOfferPaysAHundredCoinsIntoTheHubsBalance) {
  ASSERT_NE(Launch(), nullptr);
  // Gives the local network time to load an advert before the offer is used.
  Seconds(2.f);
  const int before = UserData::GetCoinAmount();
  Press("OnClickCoinItem");
  Seconds(0.5f);
  Press("OnClickWatch");
  ASSERT_EQ(Net().Showing(), "rewarded");
  // The reward is paid once the advert finishes; the seconds that follow let the gems land, so the
  // label catches up with the stored balance.
  Net().Finish();
  Seconds(3.f);
  EXPECT_EQ(UserData::GetCoinAmount(), before + GameConfig::RV_COIN_REWARD);
  EXPECT_EQ(Hub()->coinItem->coinAmountText->text(),
            std::to_string(before + GameConfig::RV_COIN_REWARD));
}

}  // namespace
