// The tutorial hand: the glide's loop in time, the press with its circle, and the stop.
#include "rewards/tutorial_hand.h"

#include <gtest/gtest.h>

#include "engine/node.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

// Runs the hand's two looped gestures by the clock and samples position, alpha and scale inside
// each phase, then stops the hand and checks that its nodes are hidden. The waits add up, so
// changing one moves every later sample of that test.
class TutorialHandTest : public dialogs_test::DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    handNode = eng::Node::New(layer(), "Hand");
    circleNode = eng::Node::New(layer(), "Circle");
  }
  eng::Node* handNode = nullptr;
  eng::Node* circleNode = nullptr;
};

TEST_F(TutorialHandTest, TheGlideFadesInWaitsMovesHoldsFadesOutAndStartsAgain) {
  TutorialHand hand(handNode, 888);
  // One lap lasts 0.1 + 0.3 + 1 + 0.2 + 0.2 = 1.8 s. The samples at about 0.35, 1.45, 1.75 and
  // 1.95 s fall in the wait, the hold, the fade-out and the next lap's wait.
  const HandGlide glide{.fadeIn = 0.1f, .wait = 0.3f, .move = 1.f, .hold = 0.2f, .fadeOut = 0.2f};
  hand.Glide({-300, -600}, {100, 200}, glide);
  Frames(1);
  EXPECT_EQ(handNode->position(), (eng::Vec2{-300, -600}));
  Seconds(0.35f);
  EXPECT_FLOAT_EQ(handNode->alpha(), 1.f);
  EXPECT_EQ(handNode->position(), (eng::Vec2{-300, -600})) << "waits on the piece";
  Seconds(1.1f);
  EXPECT_EQ(handNode->position(), (eng::Vec2{100, 200})) << "has glided to the target";
  EXPECT_FLOAT_EQ(handNode->alpha(), 1.f);
  Seconds(0.3f);
  EXPECT_LT(handNode->alpha(), 0.1f) << "fading out";
  Seconds(0.2f);
  EXPECT_EQ(handNode->position(), (eng::Vec2{-300, -600})) << "the loop starts over";
  EXPECT_TRUE(hand.Looping());

  hand.Stop();
  EXPECT_FALSE(hand.Looping());
  EXPECT_FALSE(handNode->active());
}

TEST_F(TutorialHandTest, ThePressShrinksTheHandWhileTheCircleGrowsAndFades) {
  TutorialHand hand(handNode, 889, circleNode);
  hand.Press({50, 60});
  Frames(1);
  EXPECT_EQ(circleNode->position(), (eng::Vec2{50, 60}));
  EXPECT_GT(handNode->scale().x, 1.12f) << "pressed large";
  EXPECT_FLOAT_EQ(circleNode->scale().x, 0.f);
  Seconds(0.3f);
  EXPECT_NEAR(handNode->scale().x, 1.1f, 0.01f);
  Seconds(0.3f);
  EXPECT_GT(circleNode->scale().x, 0.5f);
  EXPECT_LT(handNode->alpha(), 0.1f) << "the hand fades after its shrink";
  Seconds(0.25f);
  EXPECT_LT(circleNode->alpha(), 0.1f);
  Seconds(0.35f);
  // About 1.2 s in, the scale is back above 1.12 after having shrunk to 1.1, so the loop has begun
  // again.
  EXPECT_GT(handNode->scale().x, 1.12f) << "pressed again";

  hand.Stop();
  EXPECT_FALSE(circleNode->active());
}

}  // namespace
