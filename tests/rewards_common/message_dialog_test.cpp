// The toast: shown at the end of the frame, rising in, fading out after 1.2 s, gone at 1.5 s; a
// new one replaces a running one at once and keeps its full time.
#include "rewards/message_dialog.h"

#include <gtest/gtest.h>

#include "engine/journal.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "frame_fixture.h"

namespace {

class MessageDialogTest : public rewards_test::FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    toast = MessageDialog::Create(root());
  }
  float PanelAlpha() const { return toast->dialogTrans->alpha(); }
  MessageDialog* toast = nullptr;
};

TEST_F(MessageDialogTest, StartsTransparent) {
  EXPECT_FLOAT_EQ(PanelAlpha(), 0.f);
  EXPECT_FALSE(toast->dialogTrans->Visible());
}

TEST_F(MessageDialogTest, ShowsAtTheEndOfTheFrameRisesInAndFadesAfterOnePointTwoSeconds) {
  toast->node()->SetActive(false);
  toast->ShowMessage("Ads not ready...");
  EXPECT_TRUE(toast->node()->active());
  EXPECT_EQ(eng::journal::TakeToasts(), std::vector<std::string>{"Ads not ready..."});
  EXPECT_EQ(toast->msgText->text(), "") << "the text is set at the end of the frame";

  Frames(1);
  EXPECT_EQ(toast->msgText->text(), "Ads not ready...");
  EXPECT_FLOAT_EQ(toast->msgText->color().a, 0.f);
  EXPECT_EQ(toast->msgText->position(), MessageDialog::TEXT_FROM);
  EXPECT_FLOAT_EQ(PanelAlpha(), 1.f);

  Frames(6);  // 0.1 s
  EXPECT_EQ(toast->msgText->position(), (eng::Vec2{0, 0}));
  EXPECT_FLOAT_EQ(toast->msgText->color().a, 1.f);

  Frames(66);  // 1.2 s
  EXPECT_FLOAT_EQ(PanelAlpha(), 1.f);
  Frames(9);  // 1.35 s
  EXPECT_GT(PanelAlpha(), 0.f);
  EXPECT_LT(PanelAlpha(), 1.f);
  Frames(9);  // 1.5 s
  EXPECT_FLOAT_EQ(PanelAlpha(), 0.f);
  EXPECT_FALSE(eng::tw::IsTweening(MessageDialog::MSG_TWEEN));
}

TEST_F(MessageDialogTest, SecondToastHalfASecondLaterReplacesTheFirstAndStaysItsFullTime) {
  toast->ShowMessage("Not enough coins.");
  Frames(1);
  Frames(30);  // 0.5 s into the first
  toast->ShowMessage("Online reward not ready!");
  Frames(1);
  EXPECT_EQ(toast->msgText->text(), "Online reward not ready!");
  EXPECT_FLOAT_EQ(toast->msgText->color().a, 0.f) << "the second rises in anew";
  EXPECT_EQ(toast->msgText->position(), MessageDialog::TEXT_FROM);

  // Past the first toast's own end, the second is still fully shown.
  Frames(72);  // 1.2 s into the second, 1.7 s after the first
  EXPECT_FLOAT_EQ(PanelAlpha(), 1.f);
  Frames(17);
  EXPECT_GT(PanelAlpha(), 0.f);
  Frames(1);  // 1.5 s
  EXPECT_FLOAT_EQ(PanelAlpha(), 0.f);
  EXPECT_EQ(eng::journal::TakeToasts(),
            (std::vector<std::string>{"Not enough coins.", "Online reward not ready!"}));
}

TEST_F(MessageDialogTest, PillHugsShortMessagesAndLongOnesStillFit) {
  toast->ShowMessage("OK");
  Frames(1);
  const float shortWidth = toast->dialogTrans->size().x;
  toast->ShowMessage("Play any game 10 times to collect today's biggest reward of coins!");
  Frames(1);
  const float longWidth = toast->dialogTrans->size().x;
  EXPECT_LT(shortWidth, longWidth);
  EXPECT_LE(longWidth, 960.f);
  EXPECT_LE(toast->msgText->size().x, longWidth);
}

TEST_F(MessageDialogTest, DestroyedBeforeTheFrameEndsShowsNothing) {
  toast->ShowMessage("No move...");
  toast->node()->Destroy();
  Frames(2);
  EXPECT_FALSE(eng::tw::IsTweening(MessageDialog::MSG_TWEEN));
}

}  // namespace
