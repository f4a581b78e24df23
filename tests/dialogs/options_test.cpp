// The options dialog: switches showing and changing the stored settings with their side effects
// (click after the sound switch, music started and stopped, the 50 ms buzz), the hub's type without
// restart and home, rate, restart, home and the close that reports only to a callback.
#include "rewards/dialog_options.h"

#include <gtest/gtest.h>

#include "app/scene_controller.h"
#include "app/ui/kit.h"
#include "app/user_data.h"
#include "rewards/dialog_common.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

using dialogs_test::RecordingCallback;

// Opens the dialog through its real entrance. Settings and services a test depends on have to be
// in place before Open().
class OptionsTest : public dialogs_test::DialogFixture {
 protected:
  // The dialog is both stored and returned, so a test can chain a call such as SetGameCallBack and
  // still use the field afterwards.
  DialogOptions* Open() {
    dialog = DialogOptions::Create(layer());
    // Shown in the next frame, then the entrance: taps reach the dialog once it shows.
    Frames(1);
    Seconds(0.3f);
    return dialog;
  }
  // The button must have a descendant named "On"; its active flag is what the player sees as the
  // switch position.
  static bool On(eng::Node* button) { return button->FindDescendant("On")->active(); }
  // Not owned. It dangles once the dialog has closed, so the close tests take a Weak() handle
  // first and look only at that.
  DialogOptions* dialog = nullptr;
};

// Sound and vibration are stored as off before opening, while music is left alone and so shows the
// fresh install's value, on. The position is compared exactly, so the entrance must have ended
// within Open()'s 0.3 seconds.
TEST_F(OptionsTest, SwitchesShowTheStoredSettingsAndThePanelSlidesToTheCentre) {
  UserData::SetSoundEnable(false);
  UserData::SetVibrateEnable(false);
  Open();
  EXPECT_FALSE(On(dialog->soundBtn));
  EXPECT_TRUE(On(dialog->musicBtn));
  EXPECT_FALSE(On(dialog->vibrateBtn));
  EXPECT_TRUE(dialog->btnSection->active());
  EXPECT_EQ(dialog->dialogTransform->position(), DialogCommon::REST_OPTIONS);
}

// Creates the dialog by hand instead of through Open(), because the full height has to be read
// before the type changes it.
TEST_F(OptionsTest, TypeOneHidesRestartAndHomeAndShortensTheCard) {
  dialog = DialogOptions::Create(layer());
  const float fullHeight = dialog->dialogTransform->size().y;
  dialog->SetDialogType(DialogOptions::TYPE_NO_SECTION);
  Frames(1);
  EXPECT_EQ(ButtonOf("OnClickRestart", dialog->node(), Seen::AnyActive), nullptr);
  EXPECT_EQ(ButtonOf("OnClickHome", dialog->node(), Seen::AnyActive), nullptr);
  // Shows that the lookup does find a button that is present, so the two nulls above mean hidden
  // and not a failed search.
  EXPECT_NE(ButtonOf("OnClickVote", dialog->node(), Seen::AnyActive), nullptr);
  EXPECT_LT(dialog->dialogTransform->size().y, fullHeight);

  // The rate button, now the lowest part, still lies on the card.
  Seconds(0.3f);
  eng::Node* rate = ButtonOf("OnClickVote", dialog->node(), Seen::AnyActive);
  // Positions are centres and y grows upwards, so half the height is subtracted. With a centre at
  // 0 and a height of 600 the bottom is -300, and the button's lower edge must be above -260.
  const float cardBottom =
      dialog->dialogTransform->WorldPosition().y - dialog->dialogTransform->size().y * 0.5f;
  EXPECT_GT(rate->WorldPosition().y - rate->size().y * 0.5f, cardBottom + 40.f);
}

// Played() empties the record on each call, so the single click at the end belongs to the second
// tap alone.
TEST_F(OptionsTest, SoundSwitchClicksOnlyWhenNowOn) {
  StartAudio();
  Open();
  Press("OnClickSound", dialog->node());
  EXPECT_FALSE(UserData::IsSoundEnable());
  EXPECT_FALSE(On(dialog->soundBtn));
  EXPECT_EQ(Played(), std::vector<std::string>{});
  Press("OnClickSound", dialog->node());
  EXPECT_TRUE(UserData::IsSoundEnable());
  EXPECT_TRUE(On(dialog->soundBtn));
  EXPECT_EQ(Played(), std::vector<std::string>{"btn_click"});
}

// The handler is called directly and checked with no frame in between, which is what proves "at
// once".
TEST_F(OptionsTest, MusicOffStopsTheMusicAtOnceAndOnStartsIt) {
  StartAudio();
  ASSERT_TRUE(Audio().musicPlaying);
  Open();
  dialog->OnClickMusic();
  EXPECT_FALSE(UserData::IsMusicEnable());
  EXPECT_FALSE(Audio().musicPlaying);
  EXPECT_FALSE(On(dialog->musicBtn));
  // StartAudio has already started the music, so the count is compared with this value and not
  // with 1.
  const size_t starts = Audio().musicStarts.size();
  dialog->OnClickMusic();
  EXPECT_TRUE(UserData::IsMusicEnable());
  EXPECT_TRUE(Audio().musicPlaying);
  EXPECT_EQ(Audio().musicStarts.size(), starts + 1);
  EXPECT_TRUE(On(dialog->musicBtn));
}

// The stored setting before the tap, and the buzz lengths in milliseconds expected after it.
struct VibrateCase {
  bool startsOn;
  std::vector<long> buzzes;
};

class VibrateTest : public OptionsTest, public ::testing::WithParamInterface<VibrateCase> {};

// Starting from off, one tap stores on and leaves {50}; starting from on, it stores off and the
// list stays empty.
TEST_P(VibrateTest, SwitchingVibrationOnBuzzesFiftyMillisecondsAndOffDoesNot) {
  UserData::SetVibrateEnable(GetParam().startsOn);
  Open();
  Press("OnClickVibrate", dialog->node());
  EXPECT_EQ(UserData::IsVibrateEnable(), !GetParam().startsOn);
  EXPECT_EQ(On(dialog->vibrateBtn), !GetParam().startsOn);
  EXPECT_EQ(Device().vibrations, GetParam().buzzes);
}

INSTANTIATE_TEST_SUITE_P(Switch, VibrateTest,
                         ::testing::Values(VibrateCase{false, {50}}, VibrateCase{true, {}}));

TEST_F(OptionsTest, RateOpensTheStorePageAndCountsAsVoted) {
  Open();
  Press("OnClickVote", dialog->node());
  // Stops the test when the list is empty, since urls[0] below would then be out of range.
  ASSERT_EQ(Device().urls.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // address begins with this prefix.
  EXPECT_EQ(Device().urls[0].rfind("market://details?id=", 0), 0u) << Device().urls[0];
  EXPECT_TRUE(UserData::IsVoted());
}

// The first Take() empties the record, so the empty list at the end shows that home itself reports
// nothing.
TEST_F(OptionsTest, RestartReachesTheCallbackAndHomeGoesToTheHub) {
  RecordingCallback cb;
  Open()->SetGameCallBack(&cb);
  dialog->OnClickRestart();
  EXPECT_EQ(cb.Take(), std::vector<std::string>{"OnRestart"});
  dialog->OnClickHome();
  EXPECT_EQ(SceneController::TARGET_SCENE, std::string(SceneController::INDEX_SCENE));
  EXPECT_EQ(cb.Take(), std::vector<std::string>{});
}

TEST_F(OptionsTest, RestartWithoutACallbackDoesNothing) {
  Open();
  dialog->OnClickRestart();
  EXPECT_FALSE(SceneController::TARGET_SCENE.has_value());
}

// Notes how many dialogs the layer still holds when told of the close.
class LayerWatcher : public RecordingCallback {
 public:
  // The count is taken during the call, because after the tap the layer would be empty whichever
  // came first, the report or the removal.
  void OnDialogClosed() override {
    RecordingCallback::OnDialogClosed();
    layerChildren = static_cast<int>(dialogs_test::DialogFixture::ChildrenOfLayer());
  }
  // Stays -1 if the close is never reported, which keeps that apart from an empty layer's 0.
  int layerChildren = -1;
};

// One entry in the list proves a single report, and the expired handle that nothing keeps the node
// alive after it.
TEST_F(OptionsTest, CloseWithACallbackReportsOnceAfterLeavingTheLayer) {
  LayerWatcher cb;
  Open()->SetGameCallBack(&cb);
  std::weak_ptr<eng::Node> weak = dialog->node()->Weak();
  Press("OnClickClose", dialog->node());
  EXPECT_EQ(cb.Take(), std::vector<std::string>{"OnDialogClosed"});
  EXPECT_EQ(cb.layerChildren, 0);
  EXPECT_TRUE(weak.expired());
}

// Uses the hub's type and sets no callback, so closing must work with nobody to tell.
TEST_F(OptionsTest, CloseWithoutACallbackJustGoes) {
  Open()->SetDialogType(DialogOptions::TYPE_NO_SECTION);
  std::weak_ptr<eng::Node> weak = dialog->node()->Weak();
  Press("OnClickClose", dialog->node());
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(layer()->ChildCount(), 0u);
}

}  // namespace
