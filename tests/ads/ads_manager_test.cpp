// The advert service's rules over a test SDK, in virtual time: start-up, the 26 s interstitial gap,
// reloads after closes and failed loads, rewarded callbacks and the app-open advert's age and
// replacement.
#include <gtest/gtest.h>

#include <functional>

#include "app/global_manager.h"
#include "app/settings.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "services/ads_manager.h"
#include "tests/ads/ad_test_time.h"
#include "tests/ads/fake_ad_sdk.h"

namespace {

using adstest::FakeAdSdk;

using adstest::Frames;
using adstest::kFrame;
using adstest::RunSeconds;
using adstest::Unowned;

// Keeps the calls in the order they arrive. The onClosed hook runs inside OnAdClosed, so a test
// can capture the service's state at that very moment instead of after the close has finished.
struct Recorder : IRewardedCallback {
  void OnAdClosed() override {
    calls.push_back("closed");
    if (onClosed) onClosed();
  }
  void OnAdComplete() override { calls.push_back("complete"); }
  std::vector<std::string> calls;
  std::function<void()> onClosed;
};

// Each test gets its own fake SDK, installed globally for the time of the test. The tests play the
// network's part by hand: no load ends and no advert closes until the fake is told so.
class AdsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Get().ResetForTest();
    // Read before Install overwrites it, because TearDown has to put this SDK back.
    previous_ = services::AdSdk::Current();
    services::AdSdk::Install(&sdk);
  }
  void TearDown() override {
    // The engine is reset while the fake is still installed. Only then is the earlier SDK
    // restored, which must happen in any case: the fake is a member and dies with the fixture, and
    // the global pointer would outlive it.
    eng::Engine::Get().ResetForTest();
    services::AdSdk::Install(previous_);
  }

  // The service does its start-up work inside AddBehaviour: the start-up test finds the instance
  // set and the loads begun with no frame run in between. The node belongs to the scene, so the
  // returned pointer is only borrowed.
  static AdsManager* CreateManager() {
    auto* node = eng::Node::New(eng::Engine::Get().scenes().sceneRoot(), "AdsManager");
    return node->AddBehaviour<AdsManager>();
  }
  // A started service whose first interstitial and rewarded adverts have loaded.
  AdsManager& Started() {
    AdsManager* ads = CreateManager();
    sdk.interstitial().FinishLoad();
    sdk.rewarded().FinishLoad();
    Frames(1);
    return *ads;
  }

  FakeAdSdk sdk;
  services::AdSdk* previous_ = nullptr;
};

// Each format has two ids in the settings, and all eight differ, so a mix-up between formats or
// between the ordinary and the test unit shows up as a wrong id.
TEST_F(AdsManagerTest, StartUpLoadsEveryFormatOnceWithTheTestUnitsOfTheSettings) {
  Settings::LoadFromText(
      "ad_banner_id=ca-app-pub-1/1\nad_test_banner_id=ca-app-pub-9/1\n"
      "ad_interstitial_id=ca-app-pub-1/2\nad_test_interstitial_id=ca-app-pub-9/2\n"
      "ad_rewarded_id=ca-app-pub-1/3\nad_test_rewarded_id=ca-app-pub-9/3\n"
      "ad_app_open_id=ca-app-pub-1/4\nad_test_app_open_id=ca-app-pub-9/4\n");
  AdsManager* ads = CreateManager();

  EXPECT_EQ(AdsManager::Instance(), ads);
  EXPECT_EQ(sdk.created,
            (std::vector<std::string>{"init", "banner", "interstitial", "rewarded", "appopen"}));
  const auto& banner = *sdk.banners.back();
  EXPECT_EQ(banner.unitId, "ca-app-pub-9/1");
  EXPECT_EQ(banner.position, services::AdPosition::Bottom);
  EXPECT_TRUE(banner.size.adaptive);
  EXPECT_EQ(banner.size.width, services::AdSize::FULL_WIDTH);
  EXPECT_EQ(banner.loads, 1);
  EXPECT_EQ(sdk.interstitial().unitId, "ca-app-pub-9/2");
  EXPECT_EQ(sdk.interstitial().loads, 1);
  EXPECT_EQ(sdk.rewarded().unitId, "ca-app-pub-9/3");
  EXPECT_EQ(sdk.rewarded().loads, 1);
  EXPECT_EQ(sdk.appOpenUnitId, "ca-app-pub-9/4");
  EXPECT_EQ(sdk.appOpenOrientation, services::ScreenOrientation::Portrait);

  // The copy a later loading screen creates goes at once and loads nothing.
  auto* second = eng::Node::New(eng::Engine::Get().scenes().sceneRoot(), "AdsManager");
  // A weak pointer watches the node without keeping it alive. The value AddBehaviour returns below
  // is left unused, since the node is already gone when that call ends.
  std::weak_ptr<eng::Node> secondNode = second->Weak();
  second->AddBehaviour<AdsManager>();
  EXPECT_TRUE(secondNode.expired());
  EXPECT_EQ(AdsManager::Instance(), ads);
  // Still the five entries of the first start: the initialisation and one for each of the four
  // formats.
  EXPECT_EQ(sdk.created.size(), 5u);
}

TEST_F(AdsManagerTest, BannerCallsReachTheBannerAndTheRectangleSlotStaysEmpty) {
  AdsManager& ads = Started();
  auto& banner = *sdk.banners.back();
  ads.ShowBannerAtTop();
  EXPECT_TRUE(banner.shown);
  EXPECT_EQ(banner.position, services::AdPosition::Top);
  // Asking for the rectangle takes the ordinary banner off the screen, although no rectangle comes
  // up in its place.
  ads.ShowBannerRect();
  EXPECT_FALSE(banner.shown);
  ads.HideBannerRect();
  ads.ShowBanner();
  EXPECT_TRUE(banner.shown);
  EXPECT_EQ(banner.position, services::AdPosition::Bottom);
  ads.HideBanner();
  EXPECT_FALSE(banner.shown);
  // One banner object served all the calls above: moving it to the top and back changed its
  // position and did not create another.
  EXPECT_EQ(sdk.banners.size(), 1u);

  // Opening the banner's advert leaves the app: the return must not show an app-open advert.
  adstest::Fire(banner.onAdOpening);
  EXPECT_FALSE(GlobalManager::showAdOnResume);
}

// The wait in whole seconds after the first advert closes, and the total of shows expected after
// the second attempt: 1 means that the second was refused.
struct GapCase {
  int gapSeconds;
  int shows;
};

class InterstitialGapTest : public AdsManagerTest, public ::testing::WithParamInterface<GapCase> {};

// The first advert is shown and closed with no frame in between, so the wait is the same whether
// it is counted from the show or from the close.
TEST_P(InterstitialGapTest, ASecondInterstitialNeedsTwentySixSeconds) {
  AdsManager& ads = Started();
  ads.ShowInterstitial();
  ASSERT_EQ(sdk.InterstitialShows(), 1);
  EXPECT_FALSE(GlobalManager::showAdOnResume);
  sdk.interstitial().Close();
  RunSeconds(static_cast<float>(GetParam().gapSeconds));
  // The replacement is created 2 s after the close, so it exists after either wait. Its load is
  // finished by hand next, which leaves the gap as the only ground for refusing the show.
  ASSERT_EQ(sdk.interstitials.size(), 2u);
  sdk.interstitial().FinishLoad();

  ads.ShowInterstitial();
  EXPECT_EQ(sdk.InterstitialShows(), GetParam().shows);
}

// The two values stand on either side of the limit: 25 s is still refused, while exactly 26 s is
// enough.
INSTANTIATE_TEST_SUITE_P(Gaps, InterstitialGapTest,
                         ::testing::Values(GapCase{25, 1}, GapCase{26, 2}), [](const auto& info) {
                           return std::to_string(info.param.gapSeconds) + "SecondsApart";
                         });

TEST_F(AdsManagerTest, AnInterstitialRefusedForItsGapIsNotQueued) {
  AdsManager& ads = Started();
  ads.ShowInterstitial();
  sdk.interstitial().Close();
  // Three seconds are past the 2 s reload delay, so there is a new advert to load, but far inside
  // the 26 s gap, so the next show is refused.
  RunSeconds(3.f);
  sdk.interstitial().FinishLoad();
  ads.ShowInterstitial();
  RunSeconds(30.f);
  // By now 33 s have passed since the first advert. Had the refused request been kept, it would
  // have come up when the gap ended at 26 s; only the new call below shows an advert.
  EXPECT_EQ(sdk.InterstitialShows(), 1);
  ads.ShowInterstitial();
  EXPECT_EQ(sdk.InterstitialShows(), 2);
}

// The second request comes just 1 s after the skipped one and succeeds, which it could not do if
// the skipped one had started the 26 s gap.
TEST_F(AdsManagerTest, AnInterstitialNotLoadedIsSkippedWithoutStartingTheGap) {
  AdsManager* ads = CreateManager();
  ads->ShowInterstitial();
  // A show that goes through clears this flag, so a skipped one must leave it set, or the next
  // return to the app would lose its app-open advert.
  EXPECT_TRUE(GlobalManager::showAdOnResume);
  sdk.interstitial().FinishLoad();
  RunSeconds(1.f);
  // The load finishing after the request does not bring the advert up late.
  EXPECT_EQ(sdk.InterstitialShows(), 0);
  ads->ShowInterstitial();
  EXPECT_EQ(sdk.InterstitialShows(), 1);
}

struct ReplacementCase {
  const char* name;
  // Ends the current advert of the format (a close or a failed load).
  std::function<void(FakeAdSdk&, AdsManager&)> end;
  // Counts the adverts of the format created so far, the closed and failed ones included, so it
  // grows by one with each replacement.
  std::function<size_t(const FakeAdSdk&)> created;
  // Seconds from the end of the old advert to the creation of the new one.
  float delay;
};

class ReplacementTest : public AdsManagerTest,
                        public ::testing::WithParamInterface<ReplacementCase> {};

// Pins the delay to the frame. For 2 s, 119 frames pass with the count unchanged, and the 120th
// brings the replacement. Started has made the first advert, so the count equals the round number
// before the replacement and is one more after it.
TEST_P(ReplacementTest, ANewAdvertIsCreatedAndLoadedAfterItsDelay) {
  const auto& c = GetParam();
  AdsManager& ads = Started();
  // Twice: a failed retry is retried in its turn.
  for (size_t round = 1; round <= 2; ++round) {
    c.end(sdk, ads);
    Frames(static_cast<int>(c.delay * 60.f) - 1);
    EXPECT_EQ(c.created(sdk), round) << c.name << ": too early in round " << round;
    Frames(1);
    ASSERT_EQ(c.created(sdk), round + 1) << c.name << ": not replaced in round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ReplacementTest,
    ::testing::Values(
        ReplacementCase{"interstitial closed",
                        [](FakeAdSdk& sdk, AdsManager& ads) {
                          // Needed in the second round, where the current advert is the
                          // replacement that has not loaded yet; in the first round Started has
                          // done this already.
                          sdk.interstitial().FinishLoad();
                          // Longer than the 26 s gap, so the show in the second round is not
                          // refused because of the first.
                          RunSeconds(30.f);
                          ads.ShowInterstitial();
                          // The fake keeps the object after the service has destroyed it, so the
                          // reference can still be read below.
                          auto& shown = sdk.interstitial();
                          shown.Close();
                          EXPECT_TRUE(shown.destroyed);
                        },
                        [](const FakeAdSdk& sdk) { return sdk.interstitials.size(); }, 2.f},
        ReplacementCase{"interstitial failed",
                        [](FakeAdSdk& sdk, AdsManager&) {
                          auto& failed = sdk.interstitial();
                          failed.FailLoad();
                          EXPECT_TRUE(failed.destroyed);
                        },
                        [](const FakeAdSdk& sdk) { return sdk.interstitials.size(); }, 10.f},
        ReplacementCase{"rewarded failed",
                        [](FakeAdSdk& sdk, AdsManager&) { sdk.rewarded().FailLoad(); },
                        [](const FakeAdSdk& sdk) { return sdk.rewardeds.size(); }, 5.f}),
    [](const auto& info) {
      // GoogleTest allows no spaces in a parameter name, so "interstitial closed" becomes
      // "interstitialclosed".
      std::string name = info.param.name;
      std::erase(name, ' ');
      return name;
    });

// The 5 s retry delay is split into 2 s before the animations are cleared and 3 s after. The
// reload must therefore be kept where ClearAllAnimations does not reach it, or the rewarded advert
// would be lost until the next start.
TEST_F(AdsManagerTest, APendingReloadSurvivesAScreenChange) {
  Started();
  sdk.rewarded().FailLoad();
  RunSeconds(2.f);
  eng::Engine::Get().ClearAllAnimations();
  RunSeconds(3.f);
  EXPECT_EQ(sdk.rewardeds.size(), 2u);
  EXPECT_EQ(sdk.rewarded().loads, 1);
}

// Whether the viewer earns the reward before closing, and the callback's calls expected in order.
struct RewardCase {
  bool earned;
  std::vector<std::string> calls;
};

class RewardedCallbackTest : public AdsManagerTest,
                             public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedCallbackTest, TheRewardIsReportedOnlyWhenEarnedAndTheCloseAlways) {
  AdsManager& ads = Started();
  ASSERT_TRUE(ads.IsRewardedAdReady());
  Recorder recorder;
  size_t createdAtClose = 0;
  // Notes how many rewarded adverts exist at the moment the caller is told. Reading the count
  // after Close would not show which came first, the new advert or the callback.
  recorder.onClosed = [&] { createdAtClose = sdk.rewardeds.size(); };
  ads.ShowRewardedAd(Unowned(&recorder));
  EXPECT_FALSE(GlobalManager::showAdOnResume);
  EXPECT_EQ(sdk.rewarded().shows, 1);
  EXPECT_TRUE(ads.IsFullScreenAdShowing());

  if (GetParam().earned) sdk.rewarded().Earn();
  // A closed rewarded advert is replaced at once, with no frame run, unlike a failed one, which
  // waits 5 s. From here on sdk.rewarded() is the replacement, so the loads count below belongs to
  // it.
  sdk.rewarded().Close();
  EXPECT_EQ(recorder.calls, GetParam().calls);
  // The next advert is already loading when the caller hears of the close.
  EXPECT_EQ(createdAtClose, 2u);
  EXPECT_EQ(sdk.rewarded().loads, 1);
  EXPECT_FALSE(ads.IsFullScreenAdShowing());
}

INSTANTIATE_TEST_SUITE_P(Endings, RewardedCallbackTest,
                         ::testing::Values(RewardCase{true, {"complete", "closed"}},
                                           RewardCase{false, {"closed"}}),
                         [](const auto& info) {
                           return std::string(info.param.earned ? "Watched" : "ClosedEarly");
                         });

TEST_F(AdsManagerTest, ShowRewardedAdWithNothingLoadedCallsNothingAndKeepsTheOldCallback) {
  AdsManager& ads = Started();
  Recorder first;
  ads.ShowRewardedAd(Unowned(&first));
  // The close creates a replacement that has not loaded, which gives the state this test needs: an
  // advert exists but is not ready.
  sdk.rewarded().Close();
  // The first show cleared the flag. It is set again by hand so that the check below can tell
  // whether the refused call touched it.
  GlobalManager::showAdOnResume = true;
  ASSERT_FALSE(ads.IsRewardedAdReady());

  Recorder second;
  ads.ShowRewardedAd(Unowned(&second));
  EXPECT_TRUE(second.calls.empty());
  // The service keeps the last callback even after reporting its close, and a refused request does
  // not displace it.
  EXPECT_EQ(ads.rewardedCallback(), &first);
  EXPECT_TRUE(GlobalManager::showAdOnResume);
  EXPECT_EQ(sdk.rewarded().shows, 0);
  RunSeconds(10.f);
  EXPECT_TRUE(second.calls.empty());
  EXPECT_EQ(first.calls, (std::vector<std::string>{"closed"}));
}

// A dialog that asked for the advert and is closed while it plays.
struct RewardDialog : eng::Behaviour, IRewardedCallback {
  explicit RewardDialog(std::vector<std::string>* log) : log(log) {}
  // The name is read from the node when the call arrives, so the node must still be alive then.
  void OnAdClosed() override { log->push_back(node()->name() + " closed"); }
  void OnAdComplete() override { log->push_back(node()->name() + " complete"); }
  std::vector<std::string>* log;
};

TEST_F(AdsManagerTest, ADialogDestroyedDuringTheAdvertIsStillTold) {
  AdsManager& ads = Started();
  std::vector<std::string> log;
  auto* node = eng::Node::New(eng::Engine::Get().scenes().sceneRoot(), "KnockDialog");
  // The dialog's node is held by the callback the service keeps, as a caller may hold it.
  ads.ShowRewardedAd(
      std::shared_ptr<IRewardedCallback>(node->Shared(), node->AddBehaviour<RewardDialog>(&log)));
  // The shared pointer passed above owns the node but points to its behaviour. Destroy therefore
  // ends the node's place in the scene and not its memory, and both calls still find the node's
  // name.
  node->Destroy();
  sdk.rewarded().Earn();
  sdk.rewarded().Close();
  EXPECT_EQ(log, (std::vector<std::string>{"KnockDialog complete", "KnockDialog closed"}));
}

struct AgeCase {
  int64_t ageSeconds;
  bool shown;
};

class AppOpenAgeTest : public AdsManagerTest, public ::testing::WithParamInterface<AgeCase> {};

// The age is measured on the engine's clock. No frame runs between reading loadedAt and the
// delivery, so the age set below is exact to the second.
TEST_P(AppOpenAgeTest, AnAppOpenAdvertIsShownOnlyWhileYoungerThanFourHours) {
  AdsManager* ads = CreateManager();
  EXPECT_FALSE(ads->IsOpenAdAvailable());
  auto& clock = eng::Engine::Get().clock();
  int64_t loadedAt = clock.NowSeconds();
  auto advert = sdk.DeliverAppOpen();
  // The clock is set directly, because four hours of frames would be 14400 x 60 = 864000 steps.
  clock.SetVirtualSeconds(loadedAt + GetParam().ageSeconds);

  EXPECT_EQ(ads->IsOpenAdAvailable(), GetParam().shown);
  ads->ShowOpenAdIfAvailable();
  EXPECT_EQ(advert->shows, GetParam().shown ? 1 : 0);
  // A stale advert stays held: nothing loads a replacement for it.
  EXPECT_EQ(sdk.appOpenLoads.size(), 1u);
}

// The limit itself is already too old: at 14399 s the advert is shown, at 14400 s it is not.
INSTANTIATE_TEST_SUITE_P(Ages, AppOpenAgeTest,
                         ::testing::Values(AgeCase{4 * 3600 - 1, true}, AgeCase{4 * 3600, false}),
                         [](const auto& info) {
                           return std::to_string(info.param.ageSeconds) + "SecondsOld";
                         });

TEST_F(AdsManagerTest, AnAppOpenAdvertOnScreenIsNotShownAgainAndIsReplacedWhenDismissed) {
  AdsManager* ads = CreateManager();
  auto advert = sdk.DeliverAppOpen();
  ads->ShowOpenAdIfAvailable();
  // The fake counts a show and reports the presentation separately, so the advert counts as on
  // screen only once this has been called.
  advert->Present();
  EXPECT_TRUE(ads->IsFullScreenAdShowing());
  ads->ShowOpenAdIfAvailable();
  EXPECT_EQ(advert->shows, 1);

  advert->Dismiss();
  EXPECT_FALSE(ads->IsFullScreenAdShowing());
  EXPECT_FALSE(ads->IsOpenAdAvailable());
  // One load from the start-up and one begun by the dismissal. The new advert has not been
  // delivered yet, hence nothing is available.
  ASSERT_EQ(sdk.appOpenLoads.size(), 2u);

  // A failed load is not retried; a failed presentation loads a new advert.
  sdk.FailAppOpen();
  // Far longer than the 5 s and 10 s after which the other formats retry a failed load.
  RunSeconds(60.f);
  EXPECT_EQ(sdk.appOpenLoads.size(), 2u);
  EXPECT_FALSE(ads->IsOpenAdAvailable());
  ads->ShowOpenAdIfAvailable();

  auto next = sdk.DeliverAppOpen();
  ads->ShowOpenAdIfAvailable();
  next->FailToPresent();
  EXPECT_FALSE(ads->IsOpenAdAvailable());
  // The three loads are the start-up, the dismissal and the failed presentation. The request made
  // above with nothing held therefore started none.
  EXPECT_EQ(sdk.appOpenLoads.size(), 3u);
}

TEST_F(AdsManagerTest, WithoutAnSdkTheServiceDoesNothing) {
  // Removed before the service is created, so its start-up also runs without an SDK; the empty
  // created list at the end shows that the fake was never reached.
  services::AdSdk::Install(nullptr);
  AdsManager* ads = CreateManager();
  Recorder recorder;
  ads->ShowBanner();
  ads->ShowInterstitial();
  ads->ShowRewardedAd(Unowned(&recorder));
  ads->ShowOpenAdIfAvailable();
  RunSeconds(1.f);
  EXPECT_FALSE(ads->IsRewardedAdReady());
  EXPECT_TRUE(recorder.calls.empty());
  EXPECT_TRUE(sdk.created.empty());
}

}  // namespace
