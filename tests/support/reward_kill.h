// A kill on an end-of-game dialog's reward, and the next start: before it is collected, while its
// gems fly, after they landed, and while the tripled reward's gems fly.
#pragma once

#include <gtest/gtest.h>

#include "rewards/dialog_coin_bonus.h"
#include "tests/support/kill_restart.h"

namespace test_support {

struct RewardKill {
  const char* name;
  const char* press;  // nullptr: killed before collecting
  float after;        // from the payment's start to the kill
  bool flying;        // gems are still in the air at the kill
  int factor;         // the reward's factor (3 after the advert)
};

// 1.9 s into a payment the first gems have landed and the last still fly.
inline constexpr RewardKill kRewardKills[] = {{"BeforeCollecting", nullptr, 0.f, false, 1},
                                              {"GemsFlying", "OnClickDefaultBonus", 1.9f, true, 1},
                                              {"Landed", "OnClickDefaultBonus", 3.f, false, 1},
                                              {"TripledFlying", "OnClickWatch", 1.9f, true, 3}};

// On a game screen's fixture: from its game-over dialog with the reward shown, plays the case up
// to the kill and starts the app again on what the store held.
template <typename Fixture>
class RewardKillTest : public Fixture {
 protected:
  // A fresh install again, for the next case.
  void FreshInstall() {
    this->TearDown();
    this->SetUp();
  }

  void KillAndRestart(const RewardKill& c) {
    if (c.press) {
      Fixture::Press(c.press);
      if (Fixture::Net().Showing() == "rewarded") {
        ASSERT_TRUE(Fixture::Net().Finish());
        ASSERT_TRUE(Fixture::RunUntil(
            [] { return Fixture::Find(DialogCoinBonus::NODE_NAME) != nullptr; }, 2.f));
      }
      Fixture::Seconds(c.after);
      ASSERT_EQ(Fixture::Find(DialogCoinBonus::NODE_NAME) != nullptr, c.flying) << c.name;
    }
    const auto stored = StoredAtKill();
    FreshInstall();
    RestoreStore(stored);
    ASSERT_TRUE(Fixture::LoadToHub());
  }

  // Runs (finishing any interstitial) until the end-of-game dialog offers its reward.
  static bool RunUntilRewardOffered(float limit = 12.f) {
    return Fixture::RunUntil(
        [] {
          if (Fixture::Net().Showing() == "interstitial") Fixture::Net().Finish();
          return Fixture::Shown("BtnCollect");
        },
        limit);
  }
};

}  // namespace test_support
