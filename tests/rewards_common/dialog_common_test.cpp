// The shared entrance (unscaled, out-back, to each dialog's resting place) and the close that
// leaves the layer before the screen hears of it.
#include "rewards/dialog_common.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "frame_fixture.h"

namespace {

class DialogCommonTest : public rewards_test::FrameFixture {
 protected:
  // The entrance fades the dialog and moves the panel inside it, so the tests need both nodes. The
  // layer shows when the dialog has left its parent.
  void SetUp() override {
    FrameFixture::SetUp();
    layer = eng::Node::New(root(), "DialogLayer");
    dialog = eng::Node::New(layer, "Dialog");
    panel = eng::Node::New(dialog, "dialogTransform");
  }
  eng::Node* layer = nullptr;
  eng::Node* dialog = nullptr;
  eng::Node* panel = nullptr;
};

TEST_F(DialogCommonTest, EntranceArrivesInPointThreeSecondsEvenWhileTimeStandsStill) {
  const eng::Vec2 rests[] = {DialogCommon::REST_OPTIONS, DialogCommon::REST_VOTE,
                             DialogCommon::REST_WATCH_AD, DialogCommon::REST_ONLINE_REWARD};
  // With scaled time at a standstill, an entrance that used it would stay at its first frame.
  SetTimeScale(0.f);
  for (eng::Vec2 rest : rests) {
    // The same nodes serve all four resting places, so each start must also reset the alpha and
    // position left by the last one.
    DialogCommon::PlayEntrance(dialog, panel, rest);
    EXPECT_FLOAT_EQ(dialog->alpha(), 0.f);
    EXPECT_EQ(panel->position(), DialogCommon::ENTRANCE_FROM);
    float highest = panel->position().y;
    // Seventeen frames are about 0.283 s, one frame short of the end.
    for (int i = 0; i < 17; ++i) {
      Frames(1);
      highest = std::max(highest, panel->position().y);
    }
    EXPECT_LT(dialog->alpha(), 1.f) << rest.y;
    EXPECT_GT(highest, rest.y + 10.f) << "out-back overshoots the resting place";
    Frames(1);  // 0.3 s
    // Exact equality: the last step must land on the resting place itself.
    EXPECT_EQ(panel->position(), rest);
    EXPECT_FLOAT_EQ(dialog->alpha(), 1.f);
  }
}

TEST_F(DialogCommonTest, DestroyingTheDialogMidwayStopsTheEntrance) {
  DialogCommon::PlayEntrance(dialog, panel, DialogCommon::REST_VOTE);
  Frames(5);
  dialog->Destroy();
  // Together with the first 5 this passes the 18 frames of an entrance, so an animation still
  // holding the dead nodes would touch them here.
  Frames(20);
  SUCCEED();
}

TEST_F(DialogCommonTest, CloseLeavesTheLayerBeforeTheCallbackAndThenDestroys) {
  eng::NodePtr keep = dialog->Shared();
  // A value the layer can't have, so a callback that is not run fails the check below.
  size_t seen = 99;
  DialogCommon::DetachAndDestroy(dialog, [&] {
    seen = layer->ChildCount();
    EXPECT_FALSE(keep->destroyed());
  });
  EXPECT_EQ(seen, 0u);
  EXPECT_TRUE(keep->destroyed());
  // Closing a destroyed dialog again does nothing and doesn't call back.
  DialogCommon::DetachAndDestroy(keep.get(), [&] { ADD_FAILURE() << "closed twice"; });
}

}  // namespace
