// The rate dialog: its entrance and shine, rating (store page, closed, no launch-time prompt ever
// again) against closing (prompts stay scheduled).
#include "rewards/dialog_vote.h"

#include <gtest/gtest.h>

#include "app/ui/kit.h"
#include "app/user_data.h"
#include "engine/tween.h"
#include "rewards/dialog_common.h"
#include "rewards/shine_sweep.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

class VoteTest : public dialogs_test::DialogFixture {
 protected:
  DialogVote* Open() {
    dialog = DialogVote::Create(layer());
    // Shown in the next frame, then the entrance: taps reach the dialog once it shows.
    Frames(1);
    Seconds(0.3f);
    return dialog;
  }
  // The launches (up to the 120th) on which the rate prompt would come.
  static std::vector<int> PromptLaunches() {
    std::vector<int> launches;
    while (UserData::GetGameOpenTime() < 120) {
      UserData::OnGameOpen();
      if (UserData::ShouldShowVoteOnLaunch()) launches.push_back(UserData::GetGameOpenTime());
    }
    return launches;
  }
  DialogVote* dialog = nullptr;
};

TEST_F(VoteTest, SlidesInToItsPlaceAndShinesHalfASecondLater) {
  dialog = DialogVote::Create(layer());
  eng::Node* line1 = dialog->btnVote->mask()->FindChild("Line1");
  const float parked = line1->position().x;
  Frames(1);
  Seconds(0.3f);
  EXPECT_EQ(dialog->dialogTransform->position(), DialogCommon::REST_VOTE);
  EXPECT_NE(parked, ShineSweep::VOTE.line1.fromX);
  EXPECT_EQ(line1->position().x, ShineSweep::VOTE.line1.fromX) << "waiting for its first pass";
  Seconds(0.45f);
  EXPECT_GT(line1->position().x, ShineSweep::VOTE.line1.fromX);
  EXPECT_LT(line1->position().x, ShineSweep::VOTE.line1.toX);
}

TEST_F(VoteTest, RatingOpensTheStorePageClosesAndEndsTheLaunchPrompts) {
  Open();
  std::weak_ptr<eng::Node> weak = dialog->node()->Weak();
  Press("OnClickVote", dialog->node());
  ASSERT_EQ(Device().urls.size(), 1u);
  EXPECT_EQ(Device().urls[0].rfind("market://details?id=", 0), 0u);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(eng::tw::Manager().ActiveCount(), 0) << "the shine stopped with the dialog";
  EXPECT_EQ(PromptLaunches(), std::vector<int>{});
}

TEST_F(VoteTest, ClosingWithoutRatingLeavesThePromptsScheduled) {
  Open();
  std::weak_ptr<eng::Node> weak = dialog->node()->Weak();
  Press("OnClickClose", dialog->node());
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(Device().urls.empty());
  EXPECT_FALSE(UserData::IsVoted());
  const std::vector<int> launches = PromptLaunches();
  ASSERT_FALSE(launches.empty());
  EXPECT_EQ(launches.front(), 6);
}

}  // namespace
