// The rewarded offer: "Ads not ready...", the reward owed from the advert's report and paid after
// the delay, nothing for an advert closed early, and nothing at all once the owner is gone.
#include "rewards/rewarded_offer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/journal.h"
#include "engine/node.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

// Drives a rewarded offer against the fixture's adverts: Show gets an owner node and three
// callbacks, the advert is finished or skipped, and time runs on to see what is paid. A finished
// advert calls onEarned at once and onPaid after the delay, and in between the reward is owed.
// Toasts and callbacks go into one list, so a single comparison covers both what was called and in
// which order.
class RewardedOfferTest : public dialogs_test::DialogFixture {
 protected:
  // An offer on a node of the screen, writing down what it calls.
  struct Owner {
    eng::Node* node = nullptr;
    std::unique_ptr<RewardedOffer> offer;
    std::vector<std::string> calls;
  };
  Owner MakeOwner(RewardedOffer::Config config = {}) {
    Owner owner;
    owner.node = eng::Node::New(layer(), "Owner");
    owner.offer = std::make_unique<RewardedOffer>(config);
    return owner;
  }
  // The callbacks hold the owner by reference, so it must stay alive and unmoved for as long as
  // the offer can still call.
  static bool Show(Owner& owner) {
    return owner.offer->Show(owner.node,
                             {.toast = [&owner](const std::string& m) { owner.calls.push_back(m); },
                              .onEarned = [&owner] { owner.calls.push_back("earned"); },
                              .onPaid = [&owner] { owner.calls.push_back("paid"); }});
  }
};

// Only the sound differs between the cases: with the click switched off the refusal is silent,
// while the toast comes either way.
struct NotReadyCase {
  bool clickWhenNotReady;
  std::vector<std::string> sounds;
};

class NotReadyTest : public RewardedOfferTest,
                     public ::testing::WithParamInterface<NotReadyCase> {};

TEST_P(NotReadyTest, WithoutAReadyAdvertTheOwnerToastsAndNothingShows) {
  StartAdverts(false);
  StartAudio();
  Owner owner = MakeOwner({.clickWhenNotReady = GetParam().clickWhenNotReady});
  EXPECT_FALSE(Show(owner));
  EXPECT_EQ(owner.calls, std::vector<std::string>{"Ads not ready..."});
  EXPECT_EQ(Played(), GetParam().sounds);
  EXPECT_EQ(Net().Showing(), "");
  EXPECT_FALSE(owner.offer->showing());
}

INSTANTIATE_TEST_SUITE_P(Sounds, NotReadyTest,
                         ::testing::Values(NotReadyCase{true, {"btn_click"}},
                                           NotReadyCase{false, {}}));

TEST_F(RewardedOfferTest, AWatchedAdvertIsOwedAtOnceAndPaidAfterTheDelay) {
  StartAdverts();
  Owner owner = MakeOwner({.rewardDelay = 0.5f});
  ASSERT_TRUE(Show(owner));
  EXPECT_EQ(Net().Showing(), "rewarded");
  EXPECT_TRUE(owner.offer->showing());
  ASSERT_TRUE(Net().Finish());
  EXPECT_EQ(owner.calls, std::vector<std::string>{"earned"});
  EXPECT_TRUE(owner.offer->owed());
  // Stops 0.05 s short of the 0.5 s delay; the next step ends 0.05 s past it, which pins the
  // payment between the two.
  Seconds(0.45f);
  EXPECT_EQ(owner.calls, std::vector<std::string>{"earned"}) << "owed until the delay passed";
  Seconds(0.1f);
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"earned", "paid"}));
  EXPECT_FALSE(owner.offer->owed());
}

TEST_F(RewardedOfferTest, AnAdvertClosedEarlyPaysNothing) {
  StartAdverts();
  Owner owner = MakeOwner();
  ASSERT_TRUE(Show(owner));
  ASSERT_TRUE(Net().Skip());
  // Runs on so that a payment merely put off by the delay would be seen.
  Seconds(1.f);
  EXPECT_TRUE(owner.calls.empty());
  EXPECT_FALSE(owner.offer->showing());
}

// The owner goes at each moment of the offer; no call reaches it afterwards.
enum class Gone { DuringTheAdvert, DuringTheDelay, OfferFreedDuringTheAdvert };

class OwnerGoneTest : public RewardedOfferTest, public ::testing::WithParamInterface<Gone> {};

TEST_P(OwnerGoneTest, AGoneOwnerHearsNothingMore) {
  StartAdverts();
  Owner owner = MakeOwner();
  ASSERT_TRUE(Show(owner));
  std::vector<std::string> expected;
  // When the node or the offer goes during the advert, nothing is expected at all. When the node
  // goes during the delay, "earned" has already been told and only the payment is dropped.
  switch (GetParam()) {
    case Gone::DuringTheAdvert:
      owner.node->Destroy();
      ASSERT_TRUE(Net().Finish());
      break;
    case Gone::DuringTheDelay:
      ASSERT_TRUE(Net().Finish());
      expected = {"earned"};
      owner.node->Destroy();
      break;
    case Gone::OfferFreedDuringTheAdvert:
      // The advert outlives the offer here, so its report must find the offer gone instead of
      // calling into freed memory.
      owner.offer.reset();
      ASSERT_TRUE(Net().Finish());
      break;
  }
  Seconds(1.f);
  EXPECT_EQ(owner.calls, expected);
  // Null where the case freed the offer; otherwise the debt must be gone too, not just unpaid.
  if (owner.offer) {
    EXPECT_FALSE(owner.offer->owed());
  }
}

INSTANTIATE_TEST_SUITE_P(Moments, OwnerGoneTest,
                         ::testing::Values(Gone::DuringTheAdvert, Gone::DuringTheDelay,
                                           Gone::OfferFreedDuringTheAdvert));

}  // namespace
