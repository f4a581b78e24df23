// The shared display widgets in virtual time: the floating score, the border lights, the second
// coin display and the collected star.
#include <gtest/gtest.h>

#include "app/border_animation_sc.h"
#include "app/score_add_text.h"
#include "app/star_collect_sc.h"
#include "app/star_total_item.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/text.h"

namespace {

// Time moves only when a test runs frames, so a widget can be checked at a chosen point of its
// animation. The Blank scene adds nothing of its own and just supplies a root to attach widgets
// to.
class WidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Get().ResetForTest();
    eng::Engine::Get().scenes().Register("Blank", [](eng::Node&) {});
    eng::Engine::Get().scenes().Load("Blank");
  }
  static eng::Node* root() { return eng::Engine::Get().scenes().sceneRoot(); }
  // Runs whole frames of 1/60 s up to t seconds after the first.
  static void RunSeconds(float s) {
    // Adding 0.5 rounds to the nearest frame. Without it, a product that lands just under a whole
    // number, as 0.45 * 60 may in floats, would lose a frame.
    int frames = static_cast<int>(s * 60.f + 0.5f);
    for (int i = 0; i < frames; ++i) eng::Engine::Get().Frame(1.f / 60.f);
  }
};

TEST_F(WidgetsTest, ScoreTextRisesGrowsFadesAndGoes) {
  ScoreAddText* score = ScoreAddText::Create(root());
  auto* text = dynamic_cast<eng::Text*>(score->node());
  // The text destroys itself when its animation ends, so a raw pointer could dangle by the last
  // check.
  std::weak_ptr<eng::Node> alive = text->Weak();
  score->ShowScore({100, 200}, 35);
  EXPECT_EQ(text->text(), "+35");
  EXPECT_EQ(text->WorldPosition(), (eng::Vec2{100, 200}));

  RunSeconds(0.5f);
  EXPECT_NEAR(text->scale().x, 1.5f, 1e-4f);
  // The full rise is 125, from 200 to 325. After 0.5 s the text must have passed 312.5.
  EXPECT_GT(text->WorldPosition().y, 200 + 125 * 0.9f) << "exponential ease-out is mostly there";
  RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(text->color().a, 1.f) << "the fade starts at 0.8 s";
  RunSeconds(0.1f);
  EXPECT_GT(text->color().a, 0.f);
  EXPECT_LT(text->color().a, 1.f);
  RunSeconds(0.05f);
  EXPECT_NEAR(text->WorldPosition().y, 325, 0.5f);
  RunSeconds(0.1f);
  // The expired test must come first, since lock() then gives null. A node marked destroyed but
  // not yet freed also counts as gone.
  EXPECT_TRUE(alive.expired() || alive.lock()->destroyed());
}

// Downwards the text travels 100 instead of 125 and is gone sooner: still opaque at 0.45 s, in
// place at 0.6 s and removed by 0.85 s.
TEST_F(WidgetsTest, ScoreTextCanMoveDown) {
  ScoreAddText* score = ScoreAddText::Create(root());
  eng::Node* node = score->node();
  std::weak_ptr<eng::Node> alive = node->Weak();
  score->ShowScore({0, 0}, 8, ScoreDirection::DOWN);
  RunSeconds(0.45f);
  EXPECT_FLOAT_EQ(dynamic_cast<eng::Text*>(node)->color().a, 1.f);
  RunSeconds(0.15f);
  EXPECT_NEAR(node->WorldPosition().y, -100, 0.5f);
  RunSeconds(0.25f);
  EXPECT_TRUE(alive.expired() || alive.lock()->destroyed());
}

TEST_F(WidgetsTest, BorderLinesSlideBackFromTheirOffsetsForever) {
  BorderAnimationSc* border =
      BorderAnimationSc::Create(root(), "Border", {600, 600}, 12, eng::Color::White());
  eng::Node* bottom = border->node()->FindChild("lineBottom");
  eng::Node* left = border->node()->FindChild("lineLeft");
  // The home positions have to be read before the first frame, which moves the lines to their
  // offsets.
  const eng::Vec2 bottomHome = bottom->position();
  const eng::Vec2 leftHome = left->position();
  RunSeconds(1.f / 60.f);
  EXPECT_EQ(bottom->position().y, bottomHome.y);
  EXPECT_LT(bottom->position().x, bottomHome.x - 60) << "bottom starts to the left";
  EXPECT_GT(left->position().y, leftHome.y + 60) << "left starts above";
  // The flash ease with its default count is linear: halfway at 0.25 s of each 0.5 s loop.
  RunSeconds(0.25f);
  // Halfway at 38 means a full offset of about 76. One frame covers about 76 / 30 = 2.5 units, so
  // the tolerance of 3 allows for a single frame of difference.
  EXPECT_NEAR(bottom->position().x, bottomHome.x - 38, 3);
  RunSeconds(0.5f);
  EXPECT_NEAR(bottom->position().x, bottomHome.x - 38, 3) << "a loop later, the same place";
}

TEST_F(WidgetsTest, StarTotalShowsCoinsAndReplaysItsBurst) {
  UserData::AddCoin(45);
  StarTotalItem* item = StarTotalItem::Create(root(), "StarTotal");
  RunSeconds(1.f / 60.f);
  EXPECT_EQ(item->amountText()->text(), "345");
  EXPECT_FALSE(item->burst()->active());
  item->ShowBurst();
  EXPECT_TRUE(item->burst()->active());
  EXPECT_TRUE(dynamic_cast<eng::ParticleEffect*>(item->burst())->IsPlaying());
  // The display is brought up to date by RefreshCoinCount after the balance changes: 300 + 45 + 5
  // = 350.
  UserData::AddCoin(5);
  item->RefreshCoinCount();
  EXPECT_EQ(item->amountText()->text(), "350");
}

TEST_F(WidgetsTest, CollectedStarPopsSettlesAndTrails) {
  StarCollectSc* star = StarCollectSc::Create(root(), "StarCollect");
  RunSeconds(1.f / 60.f);
  EXPECT_FALSE(star->trail()->active());
  RunSeconds(0.2f);
  // About 0.2 s in, the star is near the top of its pop at scale 2; a quarter of a second later it
  // has settled at 1.5.
  EXPECT_NEAR(star->star()->scale().x, 2.f, 0.05f);
  EXPECT_TRUE(star->trail()->active()) << "the trail comes on 0.1 s after showing";
  RunSeconds(0.25f);
  EXPECT_FLOAT_EQ(star->star()->scale().x, 1.5f);
  star->HideStar();
  // No frame runs in between, so hiding must take effect at once and not through an animation.
  EXPECT_FLOAT_EQ(star->star()->scale().x, 0.f);
}

}  // namespace
