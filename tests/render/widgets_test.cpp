// Buttons (click only while interactable, touches swallowed either way, pressed look) and
// particle effects (burst, stream, lifetime) in virtual time.
#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/particles.h"
#include "render_fixture.h"

using eng::Button;
using eng::Node;
using render_test::Near;

namespace {

class ButtonTest : public render_test::RenderFixture {
 protected:
  void SetUp() override {
    // The base runs first because it provides the root that the button is attached to.
    RenderFixture::SetUp();
    button = Node::New<Button>(root.get(), "restart");
    button->SetSize(200, 100);
    button->SetHandler("OnClickRestart");
    button->onClick = [this] { ++clicks; };
  }
  // Sends down, up and click straight to the node that was hit, so whether the click counts is
  // left to the button itself. A failed assertion leaves only this helper; the calling test
  // carries on.
  void Tap(eng::Vec2 at) {
    Node* hit = eng::Input::HitTest({root.get()}, at);
    ASSERT_NE(hit, nullptr);
    eng::PointerEvent e{at, hit->WorldToLocal(at)};
    hit->OnPointerDown(e);
    hit->OnPointerUp(e);
    hit->OnClick(e);
  }
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, ClicksOnlyWhileInteractable) {
  EXPECT_EQ(button->handler(), "OnClickRestart");
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  // The tap still has to hit a node, or the helper would report a failure. Only the count stays
  // the same.
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NonInteractableButtonStillSwallowsTheTouch) {
  auto* below = Node::New(root.get(), "below");
  below->SetSize(400, 400);
  below->SetRaycastTarget(true);
  // The button was made earlier, in SetUp, so the new node would lie in front of it without this
  // move.
  below->SetAsFirstSibling();
  button->SetInteractable(false);
  EXPECT_EQ(eng::Input::HitTest({root.get()}, {0, 0}), button);
  // Outside the button, which reaches 100 by 50 from its centre, but inside the node behind it.
  EXPECT_EQ(eng::Input::HitTest({root.get()}, {150, 150}), below);
}

TEST_F(ButtonTest, HandlerMayDestroyTheButton) {
  button->onClick = [this] { button->Destroy(); };
  // Holds a reference so that the node can still be asked about its state once the handler has
  // destroyed it.
  eng::NodePtr keep = button->Shared();
  Tap({0, 0});
  EXPECT_TRUE(keep->destroyed());
}

TEST_F(ButtonTest, PressedLookShrinksAndDarkensWhileHeldOverIt) {
  button->SetColor({1, 1, 1, 1});
  eng::PointerEvent inside{{0, 0}, {0, 0}};
  button->OnPointerDown(inside);
  EXPECT_TRUE(button->pressed());
  auto f = Draw();
  // 0.95 of 200 wide: the edge at x = 97.5 is uncovered while x = 90 is darkened white.
  EXPECT_TRUE(Near(f->At(98, 0), 0, 0, 0));
  EXPECT_TRUE(Near(f->At(90, 0), 230, 230, 230));
  // At x = 300 the pointer has left the button, which ends the pressed look before the pointer is
  // lifted.
  button->OnPointerMove({{300, 0}, {300, 0}});
  EXPECT_FALSE(button->pressed());
  button->OnPointerUp({{300, 0}, {300, 0}});
  auto g = Draw();
  EXPECT_TRUE(Near(g->At(98, 0), 255, 255, 255));
}

class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Engine::Get().ResetForTest(); }
  // Rounds to whole frames, so 0.45 s becomes 27. Without the added half, a product just below a
  // whole number would lose a frame.
  void Run(eng::ParticleEffect& fx, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) fx.Tick(1.f / 60);
  }
};

TEST_F(ParticleTest, BurstLivesForItsLifetime) {
  eng::ParticleEffect fx;
  fx.settings().burst = 30;
  fx.settings().lifetimeMin = 0.5f;
  fx.settings().lifetimeMax = 0.8f;
  EXPECT_FALSE(fx.IsPlaying());
  fx.Play();
  EXPECT_EQ(fx.particleCount(), 30u);
  EXPECT_TRUE(fx.Animating());
  // At 0.4 s even the shortest life of 0.5 s has not ended. The next run reaches 0.85 s, past the
  // longest of 0.8 s.
  Run(fx, 0.4f);
  EXPECT_EQ(fx.particleCount(), 30u);
  Run(fx, 0.45f);
  EXPECT_EQ(fx.particleCount(), 0u);
  EXPECT_FALSE(fx.IsPlaying());
  EXPECT_FALSE(fx.Animating());
}

TEST_F(ParticleTest, StreamEmitsAtItsRateUntilItsDurationOrStop) {
  eng::ParticleEffect fx;
  fx.settings().burst = 0;
  fx.settings().rate = 20;
  fx.settings().duration = 1.f;
  // A life of 5 s outlasts the test, so the count equals the number emitted: 10 after half a
  // second, then 20, since emission ends at 1 s although the clock reaches 1.5 s.
  fx.settings().lifetimeMin = fx.settings().lifetimeMax = 5.f;
  fx.Play();
  Run(fx, 0.5f);
  EXPECT_NEAR(static_cast<int>(fx.particleCount()), 10, 1);
  Run(fx, 1.f);
  EXPECT_NEAR(static_cast<int>(fx.particleCount()), 20, 1);
  EXPECT_TRUE(fx.IsPlaying());  // still alive after emission ended
  // Unlike the end of the duration, this stops playback at once, with particles still alive.
  fx.Stop(true);
  EXPECT_FALSE(fx.IsPlaying());
}

TEST_F(ParticleTest, ParticlesFallUnderGravity) {
  eng::ParticleEffect fx;
  fx.settings().burst = 1;
  // With no starting speed, gravity is the one thing that moves the dot.
  fx.settings().speedMin = fx.settings().speedMax = 0;
  fx.settings().lifetimeMin = fx.settings().lifetimeMax = 10;
  fx.Play();
  // Drawn into a context: the dot ends up below the origin.
  eng::Window win(eng::WindowOptions{true, 1080, 1920});
  Run(fx, 0.5f);
  eng::TreeRenderer r;
  r.Render(win.context(), {&fx});
  win.Present();
  render_test::Frame f(win.ReadPixels(), win);
  // About g t^2 / 2 = 112.5 below after half a second (a little more in whole frames).
  EXPECT_TRUE(Near(f.At(0, -115), 255, 255, 255, 40)) << f.At(0, -115);
  EXPECT_TRUE(Near(f.At(0, 0), 0, 0, 0));
}

}  // namespace
