// Coin rewards in virtual time: the gem payments of the worked amounts, their landing times, the
// balance after a reward, where the gems fly, and the balance's burst that plays at most once a
// second.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/i_game_callback.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "rewards/coin_item.h"
#include "rewards/dialog_coin_bonus.h"

namespace {

// Runs the coin dialog against a small paying screen and checks when and how much each gem pays.
// The fixture steps the engine at 60 frames a second and counts frames on the screen object; the
// dialog calls back into that object, which notes the frame of each payment and of the completion.
// Pay sets the count to 0 as a reward starts, so a noted frame divided by 60 is the time since the
// start. The burst test leaves the dialog out and drives the balance directly.
constexpr float kFrame = 1.f / 60.f;

// A paying screen: a balance in one corner, a dialog layer, and a log of the dialog's calls.
class PayingScreen : public IGameCallback {
 public:
  explicit PayingScreen(eng::Node* root) {
    coinItem = CoinItem::Create(root, {}, {380, 110}, {-300, 800});
    layer = eng::Node::New(root, "dialogLayer");
    layer->SetStretch(true);
  }
  eng::Node* GetCoinItem() override { return coinItem->node(); }
  // Stores the coins before refreshing, so the balance text read after a landing already includes
  // that gem.
  void AddCoinAmount(int amount) override {
    UserData::AddCoin(amount);
    coinItem->ShowBurst();
    coinItem->RefreshCoinCount();
    landings.push_back({amount, frame});
  }
  void OnCoinBonusComplete(bool flag) override {
    completions.push_back(flag);
    completedAt = frame;
  }

  struct Landing {
    int amount;
    int frame;
  };
  CoinItem* coinItem = nullptr;
  eng::Node* layer = nullptr;
  std::vector<Landing> landings;
  // Keeps one entry per call, so comparing with a one-element vector checks both the flag and that
  // the completion came exactly once.
  std::vector<bool> completions;
  // Stays -1 until the completion arrives.
  int completedAt = -1;
  int frame = 0;
};

class CoinRewardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Get().ResetForTest();
    eng::Engine::Get().resources().SetRoot(PUZZLE_ASSETS);
    eng::Engine::Get().scenes().Register("Blank", [](eng::Node&) {});
    eng::Engine::Get().scenes().Load("Blank");
    // The screen hangs its nodes under the scene root, so the scene must be loaded first, and
    // Frames needs the screen because it counts on it.
    screen = std::make_unique<PayingScreen>(eng::Engine::Get().scenes().sceneRoot());
    Frames(1);
  }
  void TearDown() override {
    // The screen keeps raw pointers to nodes of the scene, so it goes before the engine is reset.
    screen.reset();
    eng::Engine::Get().ResetForTest();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Counted before the engine runs, so whatever happens during the first frame is logged as
      // frame 1.
      ++screen->frame;
      eng::Engine::Get().Frame(kFrame);
    }
  }
  // Starts a reward now; frames are then counted from 0.
  DialogCoinBonus* Pay(int amount, bool showAds) {
    DialogCoinBonus* dialog = DialogCoinBonus::Create(screen->layer);
    screen->frame = 0;
    dialog->ShowBonus(screen.get(), amount, showAds);
    return dialog;
  }
  std::string BalanceText() const { return screen->coinItem->coinAmountText->text(); }

  std::unique_ptr<PayingScreen> screen;
};

struct WorkedAmount {
  int amount;
  std::vector<int> payments;
};

// In these rows amounts below 50 use six gems and the others eight. Each gem but the last pays the
// amount divided by the gem count, rounded up, and the last pays the rest: 100 / 8 = 12.5 gives
// 13, seven gems pay 91 and the eighth pays 9. For 25 the first five already pay everything, so
// the last pays 0 but still has to land.
const WorkedAmount kWorked[] = {
    {25, {5, 5, 5, 5, 5, 0}},
    {49, {9, 9, 9, 9, 9, 4}},
    {50, {7, 7, 7, 7, 7, 7, 7, 1}},
    {60, {8, 8, 8, 8, 8, 8, 8, 4}},
    {100, {13, 13, 13, 13, 13, 13, 13, 9}},
    {180, {23, 23, 23, 23, 23, 23, 23, 19}},
    {0, {0, 0, 0, 0, 0, 0}},
};

class WorkedAmountTest : public CoinRewardTest,
                         public ::testing::WithParamInterface<WorkedAmount> {};

TEST_P(WorkedAmountTest, GemsPayTheAmountOneByOneAndTheLastLandsOnTime) {
  const WorkedAmount& w = GetParam();
  EXPECT_EQ(DialogCoinBonus::GemPayments(w.amount), w.payments);

  const int before = UserData::GetCoinAmount();
  DialogCoinBonus* dialog = Pay(w.amount, false);
  EXPECT_EQ(dialog->countLabel->text(), "+" + std::to_string(w.amount));
  // 200 frames are 3.3 s, well past the last landing at 2.15 s, so a surplus payment would show up
  // in the log.
  Frames(200);

  const int gems = static_cast<int>(w.payments.size());
  ASSERT_EQ(screen->landings.size(), w.payments.size());
  // The first gem lands at 1.8 s and each later one 0.05 s after it: 1.8 + 7 x 0.05 = 2.15 for
  // eight gems, 1.8 + 5 x 0.05 = 2.05 for six.
  const float lastLanding = gems == 8 ? 2.15f : 2.05f;
  EXPECT_FLOAT_EQ(DialogCoinBonus::GemLandingTime(gems), lastLanding);
  int balance = before;
  for (int i = 0; i < gems; ++i) {
    const auto& landing = screen->landings[i];
    EXPECT_EQ(landing.amount, w.payments[i]) << "gem " << i + 1;
    // Gem i lands (i - 1) x 0.05 s after the first, the first 1.8 s after the start.
    EXPECT_EQ(landing.frame, static_cast<int>(std::lround((1.8f + 0.05f * i) * 60.f)))
        << "gem " << i + 1;
    balance += w.payments[i];
  }
  EXPECT_EQ(screen->landings.back().frame, static_cast<int>(std::lround(lastLanding * 60.f)));
  EXPECT_EQ(UserData::GetCoinAmount(), before + w.amount);
  EXPECT_EQ(balance, before + w.amount);
  EXPECT_EQ(BalanceText(), std::to_string(before + w.amount));
  EXPECT_EQ(screen->completions, std::vector<bool>{false});
  EXPECT_EQ(screen->completedAt, screen->landings.back().frame);
  EXPECT_EQ(screen->layer->ChildCount(), 0u) << "the dialog goes with the last gem";
}

// The amount becomes the test's name, and GoogleTest needs unique names of letters, digits and
// underscores, so a new row needs an amount of its own that is not negative.
INSTANTIATE_TEST_SUITE_P(Amounts, WorkedAmountTest, ::testing::ValuesIn(kWorked),
                         [](const auto& info) { return std::to_string(info.param.amount); });

TEST_F(CoinRewardTest, TheBalanceCountsUpGemByGemAndTheFlagComesBackAtTheEnd) {
  const int before = UserData::GetCoinAmount();
  Pay(100, true);
  // Stops at frame 107, one before the first landing at 1.8 x 60 = 108.
  Frames(static_cast<int>(std::lround(1.8f * 60.f)) - 1);
  EXPECT_EQ(BalanceText(), std::to_string(before)) << "nothing lands before 1.8 s";
  Frames(1);
  EXPECT_EQ(BalanceText(), std::to_string(before + 13));
  // Three frames are the 0.05 s between two gems, so the second has landed at frame 111.
  Frames(3);
  EXPECT_EQ(BalanceText(), std::to_string(before + 26));
  EXPECT_TRUE(screen->completions.empty());
  // Frame 111 + 18 = 129 is 2.15 s, when the eighth gem lands and the flag given to Pay comes
  // back.
  Frames(18);
  EXPECT_EQ(BalanceText(), std::to_string(before + 100));
  EXPECT_EQ(screen->completions, std::vector<bool>{true});
}

TEST_F(CoinRewardTest, GemsFlyIntoTheCoinOfTheBalance) {
  DialogCoinBonus* dialog = Pay(60, false);
  eng::Node* gem = dialog->gemList->FindChild("1");
  Frames(60);
  EXPECT_FLOAT_EQ(gem->scale().x, 1.f) << "popped up and waiting";
  // Runs on to frame 108 exactly. The dialog goes with its last gem, so the gem pointer may be
  // read here but not after the whole reward has played.
  Frames(static_cast<int>(std::lround(1.8f * 60.f)) - 60);
  ASSERT_EQ(screen->landings.size(), 1u);
  const eng::Vec2 at = gem->WorldPosition();
  const eng::Vec2 coin = screen->coinItem->Coin()->WorldPosition();
  EXPECT_NEAR(at.x, coin.x, 0.5f);
  EXPECT_NEAR(at.y, coin.y, 0.5f);
  EXPECT_FALSE(gem->active()) << "a landed gem disappears into the balance";
}

TEST_F(CoinRewardTest, BurstsStartAtMostOnceASecond) {
  CoinItem* coins = screen->coinItem;
  eng::ParticleEffect* burst = coins->burstEffect;
  ASSERT_NE(burst, nullptr);
  EXPECT_FALSE(burst->active()) << "hidden when the balance is shown";

  coins->ShowBurst();
  EXPECT_TRUE(burst->active());
  EXPECT_GT(burst->particleCount(), 0u);
  // Cleared by hand, so only a restart brings particles back.
  burst->Stop(true);
  Frames(30);
  coins->ShowBurst();
  EXPECT_EQ(burst->particleCount(), 0u) << "0.5 s after the first: no second burst";
  // One second is counted from the burst that played: the refused call at 0.5 s must not push the
  // next one back.
  Frames(30);
  coins->ShowBurst();
  EXPECT_GT(burst->particleCount(), 0u) << "1 s after the first: it plays again";
  EXPECT_TRUE(coins->particlePlaying);
}

}  // namespace
