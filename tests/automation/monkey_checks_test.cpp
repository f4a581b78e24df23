// The monkey's per-frame checks on the block puzzle screen: each fault it watches for is caught,
// and ordinary play (a new game, a dialog closed and opened again) passes.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../block_screen/block_screen_fixture.h"
#include "automation/monkey_checks.h"

namespace automation_test {
namespace {

class MonkeyChecksTest : public block_screen_test::BlockScreenTest {
 public:
  void SetUp() override {
    BlockScreenTest::SetUp();
    Launch();
    SkipTutorial();
    OpenFromHub();
  }
  // Runs frames, checking each as the monkey does; the first failure, if any.
  std::optional<std::string> Checked(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      if (auto problem = checks.AfterFrame(++frame, true)) return problem;
    }
    return std::nullopt;
  }
  static eng::Node* DialogLayer() { return Controller()->dialogLayer; }

  automation::MonkeyCheckRates rates;
  automation::MonkeyChecks checks{rates};
  uint64_t frame = 0;
};

struct Fault {
  const char* name;
  std::function<void(MonkeyChecksTest&, std::vector<eng::NodePtr>& held)> inject;
  const char* reported;
};

TEST_F(MonkeyChecksTest, EachFaultIsReported) {
  const std::vector<Fault> faults = {
      {"a dialog open twice",
       [](MonkeyChecksTest&, auto&) {
         eng::Node::New(DialogLayer(), "DailyDialog");
         eng::Node::New(DialogLayer(), "DailyDialog");
       },
       "two dialogs named DailyDialog"},
      {"the score going back within a game",
       [](MonkeyChecksTest& t, auto&) {
         Controller()->currentScore = 120;
         Frames(1);
         ASSERT_FALSE(t.checks.AfterFrame(++t.frame, true));
         Controller()->currentScore = 90;
       },
       "score went back within a game on Game1010: 120 -> 90"},
      {"a stored board that does not read",
       [](MonkeyChecksTest&, auto&) { Prefs().SetString("KEY_1010_BOARD", "3,4,x,,7"); },
       "the stored game of Game1010 reads as damaged"},
      {"nodes piling up on a settled screen",
       [](MonkeyChecksTest& t, auto&) {
         ASSERT_FALSE(t.Checked(t.rates.settleFrames));
         for (int i = 0; i < 5000; ++i) eng::Node::New(DialogLayer()->parent(), "Leak");
       },
       "live nodes on settled Game1010"},
      {"a destroyed node kept alive",
       [](MonkeyChecksTest&, std::vector<eng::NodePtr>& held) {
         eng::Node* node = eng::Node::New(DialogLayer()->parent(), "Gone");
         held.push_back(node->Shared());
         node->Destroy();
       },
       "destroyed nodes still held"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    // Each fault on a fresh screen and fresh checks.
    LeaveAndReturnToGame();
    checks = automation::MonkeyChecks(rates);
    std::vector<eng::NodePtr> held;
    fault.inject(*this, held);
    const auto problem = Checked(rates.destroyedHeldFrames + rates.storedEvery);
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find(fault.reported), std::string::npos) << *problem;
    // Undo what would spill into the next case.
    DialogLayer()->DestroyChildren();
    Data1010Utils::ClearBoardInfo();
  }
}

TEST_F(MonkeyChecksTest, OrdinaryPlayPasses) {
  Controller()->currentScore = 300;
  ASSERT_FALSE(Checked(rates.settleFrames + 10));
  // A new game starts from nothing; dialogs come and go.
  Controller()->currentScore = 0;
  Press("OnClickOptions");
  ASSERT_FALSE(Checked(60));
  eng::Engine::Get().input().BackKey();
  ASSERT_FALSE(Checked(60));
  Press("OnClickOptions");
  ASSERT_FALSE(Checked(60));
  eng::Engine::Get().input().BackKey();
  // Leaving and coming back: the screen's nodes return to their bound.
  for (int i = 0; i < 5; ++i) {
    LeaveAndReturnToGame();
    ASSERT_FALSE(Checked(rates.settleFrames + 10));
  }
}

}  // namespace
}  // namespace automation_test
