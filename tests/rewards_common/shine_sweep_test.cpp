// Shine sweeps: each bar jumps to its start, crosses, pauses and repeats for ever; stopping by the
// button's tag stops both bars of that button only.
#include "rewards/shine_sweep.h"

#include <gtest/gtest.h>

#include "app/ui/kit.h"
#include "engine/tween.h"
#include "frame_fixture.h"

namespace {

class ShineSweepTest : public rewards_test::FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    button = MakeButton("btnVote");
  }
  ui::KitButton* MakeButton(const char* name) {
    return ui::Button(root(), name, "OnClickVote", "Rate", ui::ButtonStyle::Green, {900, 160},
                      {.shine = true});
  }
  // The button must have been made with shine and the line must exist, as neither the mask nor the
  // child is checked for null.
  static float X(ui::KitButton* b, const char* line) {
    return b->mask()->FindChild(line)->position().x;
  }
  ui::KitButton* button = nullptr;
};

// Frames are counted at 60 a second: 30 of delay, 60 of crossing, then a pause that ends between
// 47 and 49 frames later. Line2 runs 60 units ahead of Line1 at both ends, -380 against -440 and
// 460 against 400.
TEST_F(ShineSweepTest, BarsWaitCrossPauseAndRepeat) {
  const ShineSweepParams& p = ShineSweep::VOTE;
  ShineSweep::Start(button, p);
  EXPECT_FLOAT_EQ(X(button, "Line1"), -440.f);
  EXPECT_FLOAT_EQ(X(button, "Line2"), -380.f);
  Frames(30);  // the 0.5 s delay
  EXPECT_FLOAT_EQ(X(button, "Line1"), -440.f);
  Frames(30);
  // Halfway through, only the range is checked, so the test does not fix the pace of the crossing.
  EXPECT_GT(X(button, "Line1"), -440.f);
  EXPECT_LT(X(button, "Line1"), 400.f);
  Frames(30);  // 1 s of crossing
  EXPECT_FLOAT_EQ(X(button, "Line1"), 400.f);
  EXPECT_FLOAT_EQ(X(button, "Line2"), 460.f);
  Frames(47);  // still pausing
  EXPECT_FLOAT_EQ(X(button, "Line1"), 400.f);
  Frames(2);  // the second pass has begun from the start
  EXPECT_LT(X(button, "Line1"), -400.f);
  EXPECT_LT(X(button, "Line2"), -340.f);
  Frames(59);
  EXPECT_FLOAT_EQ(X(button, "Line1"), 400.f);
  EXPECT_TRUE(eng::tw::IsTweeningTarget(button));
}

TEST_F(ShineSweepTest, StopByTheButtonStopsOnlyThatButtonsBars) {
  ui::KitButton* other = MakeButton("btnWatch");
  ShineSweep::Start(button, ShineSweep::DAILY_TASK);
  ShineSweep::Start(other, ShineSweep::DAILY_TASK);
  Frames(60);
  ShineSweep::Stop(button);
  // Read after the stop, so the later comparison shows that the bars stay where they were halted.
  const float x1 = X(button, "Line1"), x2 = X(button, "Line2"), o1 = X(other, "Line1");
  Frames(20);
  EXPECT_FALSE(eng::tw::IsTweeningTarget(button));
  EXPECT_FLOAT_EQ(X(button, "Line1"), x1);
  EXPECT_FLOAT_EQ(X(button, "Line2"), x2);
  EXPECT_TRUE(eng::tw::IsTweeningTarget(other));
  EXPECT_NE(X(other, "Line1"), o1);
}

TEST_F(ShineSweepTest, DestroyedButtonTakesItsSweepsWithIt) {
  ShineSweep::Start(button, ShineSweep::WATCH_AD);
  Frames(40);
  button->Destroy();
  Frames(2);
  // The count covers all running tweens, so a sweep left behind by the destroyed button would show
  // up here.
  EXPECT_EQ(eng::tw::Manager().ActiveCount(), 0);
}

TEST_F(ShineSweepTest, UnscaledSweepRunsWhileTimeStandsStill) {
  // Works on a copy, leaving the shared parameters as they are for other tests.
  ShineSweepParams p = ShineSweep::WATCH_AD;
  p.unscaled = true;
  SetTimeScale(0.f);
  ShineSweep::Start(button, p);
  // The wait takes 30 frames and the crossing 72, or 0.5 s and 1.2 s, all with the time scale at
  // zero.
  Frames(30 + 72);
  EXPECT_FLOAT_EQ(X(button, "Line1"), 360.f);
}

TEST_F(ShineSweepTest, ButtonWithoutBarsIsLeftAlone) {
  ui::KitButton* plain =
      ui::Button(root(), "btnPlain", "OnClickPlain", "Go", ui::ButtonStyle::Primary);
  // A button made without shine has no bars to move; starting a sweep on it must do nothing and
  // leave no tween running.
  ShineSweep::Start(plain, ShineSweep::VOTE);
  EXPECT_EQ(eng::tw::Manager().ActiveCount(), 0);
}

}  // namespace
