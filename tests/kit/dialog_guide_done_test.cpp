// The tutorial-done dialog: its entrance, and play handing the game's id to the screen.
#include "rewards/dialog_guide_done.h"

#include <gtest/gtest.h>

#include "tests/dialogs/dialog_fixture.h"

namespace {

// Creates the dialog, lets its entrance run for half a second and presses play, checking that the
// id given to SetGame comes back through onPlay with one click sound.
class GuideDoneTest : public dialogs_test::DialogFixture {};

TEST_F(GuideDoneTest, ItRisesInTransparentAndPlayHandsTheGameToTheScreen) {
  StartAudio();
  DialogGuideDone* dialog = DialogGuideDone::Create(layer());
  std::vector<std::string> played;
  dialog->SetGame("DICE_MERGE");
  dialog->onPlay = [&played](std::string_view game) { played.emplace_back(game); };
  EXPECT_EQ(dialog->node()->name(), "GuideDoneDialog");
  EXPECT_FLOAT_EQ(dialog->node()->alpha(), 0.f) << "transparent when created";
  Frames(1);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(dialog->node()->alpha(), 1.f);
  EXPECT_EQ(dialog->dialogTransform->position(), DialogGuideDone::REST);
  // Reading the sounds also clears them, so the check after the press sees only what the press
  // itself played.
  Played();

  Press("OnClickPlay", dialog->node());
  EXPECT_EQ(played, std::vector<std::string>{"DICE_MERGE"});
  EXPECT_EQ(Played(), std::vector<std::string>{"btn_click"});
}

}  // namespace
