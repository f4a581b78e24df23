// The local advert network in virtual time: 1 s loads and fill, the full-screen panel that stops
// the game and tells the app before the advert's events, its countdown and buttons, the banner
// strip, and the advert service running on it beside the persistent manager.
#include <gtest/gtest.h>

#include <optional>

#include "app/global_manager.h"
#include "app/settings.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/schedule.h"
#include "engine/text.h"
#include "services/ad_panel_view.h"
#include "services/ads_manager.h"
#include "services/local_ad_network.h"
#include "shell/app_scenes.h"
#include "tests/ads/ad_test_time.h"

namespace {

using services::AdFormat;
using services::LocalAdNetwork;

using adstest::Frames;
using adstest::kFrame;
using adstest::RunSeconds;
using adstest::Unowned;
eng::SceneManager& Scenes() {
  return eng::Engine::Get().scenes();
}
LocalAdNetwork& Net() {
  return LocalAdNetwork::Instance();
}

// Presses and releases at the node's centre of position, one frame each, so a tap costs two frames
// of virtual time, which the countdown test has to allow for. The point is read once, since the
// tap itself may remove the node.
void Tap(eng::Node* node) {
  eng::Vec2 at = node->WorldPosition();
  auto& input = eng::Engine::Get().input();
  input.PointerDown(at);
  Frames(1);
  input.PointerUp(at);
  Frames(1);
}

// Writes the app's lifecycle notifications into a shared log, and counts its frames.
struct LifecycleProbe : eng::Behaviour {
  explicit LifecycleProbe(std::vector<std::string>* log) : log(log) {}
  // Stops counting while the game is frozen, which is how the tests see that the game stands
  // still.
  void Update(float) override { ++updates; }
  void OnApplicationPause(bool paused) override {
    std::string entry = paused ? "pause" : "resume";
    // Asks the service at the moment of the resume whether its own advert still counts as showing.
    // The suffix can appear only where a service exists; in the tests of the bare network the
    // entry is plain "resume".
    if (!paused && AdsManager::Instance() && AdsManager::Instance()->IsFullScreenAdShowing())
      entry += " (own advert)";
    log->push_back(entry);
  }
  std::vector<std::string>* log;
  int updates = 0;
};

// Writes into the same log as the lifecycle probe, so that one list gives the order of the app's
// notifications and the advert's callbacks.
struct LogRecorder : IRewardedCallback {
  explicit LogRecorder(std::vector<std::string>* log) : log(log) {}
  void OnAdClosed() override { log->push_back("closed"); }
  void OnAdComplete() override { log->push_back("complete"); }
  std::vector<std::string>* log;
};

// Runs on the network itself, a single instance shared by the tests, instead of a fake. Adverts
// load by themselves as virtual time passes, and Finish and Skip stand for the viewer's choice.
class LocalAdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Get().ResetForTest();
    // The SDK and the network control are separate globals; both are saved before Install and both
    // put back in TearDown.
    previousSdk_ = services::AdSdk::Current();
    previousNetwork_ = services::AdNetworkControl::Current();
    Net().Install();
    probe = eng::Node::New(Scenes().sceneRoot(), "Probe")->AddBehaviour<LifecycleProbe>(&log);
  }
  void TearDown() override {
    eng::Engine::Get().ResetForTest();
    services::AdSdk::Install(previousSdk_);
    services::AdNetworkControl::Install(previousNetwork_);
  }

  // A button over the whole screen beneath the adverts.
  eng::Button* ScreenButton() {
    auto* button = eng::Node::New<eng::Button>(Scenes().sceneRoot(), "ScreenButton");
    // Covers the whole screen, so a touch that an advert lets through raises screenClicks wherever
    // it lands.
    button->SetStretch(true);
    button->onClick = [this] { ++screenClicks; };
    return button;
  }

  std::vector<std::string> log;
  LifecycleProbe* probe = nullptr;
  int screenClicks = 0;

 private:
  services::AdSdk* previousSdk_ = nullptr;
  services::AdNetworkControl* previousNetwork_ = nullptr;
};

struct FillCase {
  const char* name;
  const char* settings;
  // Empty leaves the tester's switch alone, which is different from a present false that turns the
  // fill off.
  std::optional<bool> testerFill;
  bool loads;
};

class FillTest : public LocalAdNetworkTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, ALoadEndsExactlyOneSecondAfterItStarts) {
  const auto& c = GetParam();
  Settings::LoadFromText(c.settings);
  // The condition asks whether a value is present, not whether it is true: the TesterOff case
  // holds false and still gets here.
  if (c.testerFill) Net().SetFill(*c.testerFill);
  auto ad = Net().CreateRewarded("ca-app-pub-3940256099942544/5224354917");
  ad->onAdLoaded = [this] { log.push_back("loaded"); };
  ad->onAdFailedToLoad = [this](const services::AdError& e) { log.push_back(e.message); };
  ad->LoadAd({});

  // The load takes 60 frames of 1/60 s: after 59 neither event has come, and the next frame brings
  // exactly one of them.
  Frames(59);
  EXPECT_TRUE(log.empty());
  Frames(1);
  EXPECT_EQ(log, std::vector<std::string>{c.loads ? "loaded" : LocalAdNetwork::NO_FILL});
  EXPECT_EQ(ad->IsLoaded(), c.loads);
}

// The cases fix the precedence. The tester's switch beats the settings, and a format's own key
// beats the general one: with ad_fill=off and ad_fill_rewarded=on the rewarded advert loads.
// Another format's key has no effect, and an unreadable value counts as on.
INSTANTIATE_TEST_SUITE_P(
    Settings, FillTest,
    ::testing::Values(FillCase{"Default", "", std::nullopt, true},
                      FillCase{"AllOff", "ad_fill=off", std::nullopt, false},
                      FillCase{"FormatOn", "ad_fill=off\nad_fill_rewarded=on", std::nullopt, true},
                      FillCase{"FormatOff", "ad_fill_rewarded=off", std::nullopt, false},
                      FillCase{"OtherFormatOff", "ad_fill_banner=off", std::nullopt, true},
                      FillCase{"DamagedReadsOn", "ad_fill=maybe", std::nullopt, true},
                      FillCase{"TesterOff", "", false, false},
                      FillCase{"TesterOn", "ad_fill=off", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalAdNetworkTest, AnAdvertLoadedStaysLoadedWhenFillGoesOff) {
  auto ad = Net().CreateInterstitial("unit");
  ad->onAdFailedToLoad = [this](const services::AdError&) { log.push_back("failed"); };
  ad->LoadAd({});
  RunSeconds(1.f);
  ASSERT_TRUE(ad->IsLoaded());
  Net().SetFill(false);
  // Loading again with the fill off must neither drop the advert nor report a failure. The 5 s
  // that follow leave ample room for a 1 s load to fail.
  ad->LoadAd({});
  RunSeconds(5.f);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_TRUE(log.empty());
}

TEST_F(LocalAdNetworkTest, AnAppOpenLoadDeliversTheAdvertOrTheError) {
  std::shared_ptr<services::AppOpenAd> advert;
  std::optional<services::AdError> error;
  auto onLoaded = [&](std::shared_ptr<services::AppOpenAd> ad, std::optional<services::AdError> e) {
    advert = std::move(ad);
    error = std::move(e);
  };
  Net().LoadAppOpen("unit", services::ScreenOrientation::Portrait, {}, onLoaded);
  RunSeconds(1.f);
  EXPECT_TRUE(advert);
  EXPECT_FALSE(error);

  Net().SetFill(false);
  Net().LoadAppOpen("unit", services::ScreenOrientation::Portrait, {}, onLoaded);
  RunSeconds(1.f);
  // The pointer still held the first advert before this load, so its being empty shows that the
  // callback ran again and passed none.
  EXPECT_FALSE(advert);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message, LocalAdNetwork::NO_FILL);
}

struct CoverCase {
  AdFormat format;
  // Picks how the advert ends: Finish when true, Skip when false.
  bool watched;
  std::vector<std::string> log;
};

class CoverTest : public LocalAdNetworkTest, public ::testing::WithParamInterface<CoverCase> {
 protected:
  // Loads an advert of the format, with its events written to the log, and returns its show.
  std::function<void()> Prepare(AdFormat format) {
    // Makes a handler that writes one fixed word. It keeps only the pointer, so it must be given
    // string literals, which live as long as the program.
    auto note = [this](const char* what) { return [this, what] { log.push_back(what); }; };
    switch (format) {
      case AdFormat::Interstitial: {
        auto ad = Net().CreateInterstitial("unit");
        ad->onAdOpening = note("opening");
        ad->onAdClosed = note("closed");
        ad->LoadAd({});
        RunSeconds(1.f);
        return [ad] { ad->Show(); };
      }
      case AdFormat::Rewarded: {
        auto ad = Net().CreateRewarded("unit");
        ad->onUserEarnedReward = [this](const services::Reward&) { log.push_back("reward"); };
        ad->onAdClosed = note("closed");
        ad->LoadAd({});
        RunSeconds(1.f);
        return [ad] { ad->Show(); };
      }
      default: {
        std::shared_ptr<services::AppOpenAd> held;
        Net().LoadAppOpen("unit", services::ScreenOrientation::Portrait, {},
                          [&held](auto ad, auto) { held = ad; });
        // The advert exists only once the load has ended, so this wait must come before held is
        // used. It also keeps the callback's reference to the local variable valid, as the
        // callback runs before the block is left.
        RunSeconds(1.f);
        held->onAdDidPresentFullScreenContent = note("presented");
        held->onAdDidRecordImpression = note("impression");
        held->onPaidEvent = [this](const services::AdValue&) { log.push_back("paid"); };
        held->onAdDidDismissFullScreenContent = note("dismissed");
        // The copy of the shared pointer keeps the advert alive after this block is left.
        return [held] { held->Show(); };
      }
    }
  }
};

TEST_P(CoverTest, TheGameStandsStillUntilTheAdvertClosesAndHearsTheResumeFirst) {
  const auto& c = GetParam();
  // Loading takes 1 s of virtual time, so it is done before the timer is set and the counters are
  // read.
  auto show = Prepare(c.format);
  bool timerFired = false;
  // Due after half a second of play. It is set just before the show with no frame in between, so
  // the whole wait falls under the advert.
  eng::Engine::Get().scheduler().After(nullptr, 0.5f, [&] { timerFired = true; });
  int updatesBefore = probe->updates;
  int64_t clockBefore = eng::Engine::Get().clock().NowSeconds();

  show();
  EXPECT_TRUE(eng::Engine::Get().gameFrozen());
  EXPECT_EQ(Net().Showing(), services::AdFormatName(c.format));
  EXPECT_EQ(Net().ShownCount(services::AdFormatName(c.format)), 1);
  auto* title = dynamic_cast<eng::Text*>(Scenes().FindTopmost("AdvertPanel/AdTitle"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "Advertisement");

  // Six times the default 5 s countdown: an advert that has run out stays up until the player
  // closes it.
  RunSeconds(30.f);
  EXPECT_FALSE(timerFired);
  EXPECT_EQ(probe->updates, updatesBefore);
  // The player's clock runs on while the advert plays.
  EXPECT_EQ(eng::Engine::Get().clock().NowSeconds(), clockBefore + 30);
  EXPECT_EQ(Net().Showing(), services::AdFormatName(c.format));

  EXPECT_TRUE(c.watched ? Net().Finish() : Net().Skip());
  // The panel's pause and resume enclose the presentation, and the resume comes before the reward
  // and the close, so game code that reacts to those already runs in a resumed app.
  EXPECT_EQ(log, c.log);
  EXPECT_FALSE(eng::Engine::Get().gameFrozen());
  EXPECT_EQ(Scenes().FindTopmost("AdvertPanel"), nullptr);
  EXPECT_EQ(Net().Showing(), "");
  // With nothing showing both calls report false and change nothing.
  EXPECT_FALSE(Net().Finish());
  EXPECT_FALSE(Net().Skip());
  // The timer still needed its full half second, because the 30 s under the advert did not count
  // for it.
  RunSeconds(0.5f);
  EXPECT_TRUE(timerFired);
}

// The lists hold only the events that Prepare listens to, so the rewarded rows have no "opening"
// entry. A skipped rewarded advert differs from a watched one just by the absence of "reward".
INSTANTIATE_TEST_SUITE_P(
    Formats, CoverTest,
    ::testing::Values(
        CoverCase{AdFormat::Interstitial, true, {"pause", "opening", "resume", "closed"}},
        CoverCase{AdFormat::Rewarded, true, {"pause", "resume", "reward", "closed"}},
        CoverCase{AdFormat::Rewarded, false, {"pause", "resume", "closed"}},
        CoverCase{AdFormat::AppOpen,
                  true,
                  {"pause", "presented", "impression", "paid", "resume", "dismissed"}}),
    [](const auto& info) {
      // Gives names such as rewardedFinished and rewardedSkipped, which keep the two rewarded
      // cases apart.
      return std::string(services::AdFormatName(info.param.format)) +
             (info.param.watched ? "Finished" : "Skipped");
    });

TEST_F(LocalAdNetworkTest, OneFullScreenAdvertAtATime) {
  auto first = Net().CreateInterstitial("unit");
  auto second = Net().CreateRewarded("unit");
  first->LoadAd({});
  second->LoadAd({});
  RunSeconds(1.f);
  first->Show();
  // Ignored while the first advert covers the screen: it is neither counted nor queued, and the
  // second advert stays loaded for a later show.
  second->Show();
  EXPECT_EQ(Net().Showing(), "interstitial");
  EXPECT_EQ(Net().ShownCount("rewarded"), 0);
  EXPECT_TRUE(second->IsLoaded());
  // A shown advert is used up.
  EXPECT_FALSE(first->IsLoaded());
}

struct PanelCase {
  const char* name;
  const char* settings;
  // The countdown the panel is expected to run, in seconds, which is not always the number in the
  // settings.
  float countdown;
  const char* button;
  // The entries expected after the "resume" that comes first in every case.
  std::vector<std::string> log;
};

class PanelTest : public LocalAdNetworkTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelTest, TheCloseButtonAppearsWhenTheCountdownEnds) {
  const auto& c = GetParam();
  Settings::LoadFromText(c.settings);
  ScreenButton();
  auto ad = Net().CreateRewarded("unit");
  ad->onUserEarnedReward = [this](const services::Reward&) { log.push_back("reward"); };
  ad->onAdClosed = [this] { log.push_back("closed"); };
  ad->LoadAd({});
  RunSeconds(1.f);
  ad->Show();
  // Drops the "pause" written by the show, so the expected list below starts at "resume".
  log.clear();

  // Nothing under the panel takes a touch.
  Tap(Scenes().FindTopmost("AdvertPanel"));
  EXPECT_EQ(screenClicks, 0);

  auto* close = Scenes().FindTopmost("AdvertPanel/AdClose");
  auto* skip = Scenes().FindTopmost("AdvertPanel/AdSkip");
  EXPECT_EQ(close, nullptr);
  ASSERT_NE(skip, nullptr);
  // Converted to a string because comparing two char pointers would compare addresses, not text.
  if (std::string(c.button) == "AdSkip") {
    Tap(skip);
  } else {
    // The tap above has used two frames. For 5 s, 2 + 297 = 299 frames leave a little time on the
    // countdown, and the single frame below makes it 300 and ends it; for 2 s the sum is 2 + 117 +
    // 1 = 120.
    Frames(static_cast<int>(c.countdown * 60.f) - 3);
    EXPECT_EQ(Scenes().FindTopmost("AdvertPanel/AdClose"), nullptr);
    EXPECT_GT(*Net().CountdownLeft(), 0.f);
    Frames(1);
    EXPECT_EQ(*Net().CountdownLeft(), 0.f);
    // Looked up again, because the close button does not exist until the countdown ends. It
    // replaces the skip button, which is gone from then on.
    close = Scenes().FindTopmost("AdvertPanel/AdClose");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(Scenes().FindTopmost("AdvertPanel/AdSkip"), nullptr);
    EXPECT_EQ(dynamic_cast<eng::Button*>(close)->handler(), services::AdPanelView::CLOSE_HANDLER);
    Tap(close);
  }
  std::vector<std::string> expected{"resume"};
  expected.insert(expected.end(), c.log.begin(), c.log.end());
  EXPECT_EQ(log, expected);
  EXPECT_EQ(Net().Showing(), "");
  // With the panel gone the same kind of tap reaches the button beneath, so the total becomes one.
  Tap(Scenes().FindTopmost("ScreenButton"));
  EXPECT_EQ(screenClicks, 1);
}

// A length of 0 is not taken as "close at once" but falls back to 5 s. Skipping ends the advert
// without the reward.
INSTANTIATE_TEST_SUITE_P(
    Countdowns, PanelTest,
    ::testing::Values(
        PanelCase{"WatchedFiveSeconds", "", 5.f, "AdClose", {"reward", "closed"}},
        PanelCase{
            "WatchedTwoSeconds", "ad_countdown_seconds=2", 2.f, "AdClose", {"reward", "closed"}},
        PanelCase{"DamagedLengthIsFiveSeconds",
                  "ad_countdown_seconds=0",
                  5.f,
                  "AdClose",
                  {"reward", "closed"}},
        PanelCase{"SkippedEarly", "", 5.f, "AdSkip", {"closed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalAdNetworkTest, TheBannerIsAStripAtTheEdgeThatLetsTouchesThrough) {
  ScreenButton();
  auto banner = Net().CreateBanner(
      "unit", services::AdSize::CurrentOrientationAnchoredAdaptive(services::AdSize::FULL_WIDTH),
      services::AdPosition::Bottom);
  banner->LoadAd({});
  EXPECT_EQ(Net().Showing(), "");
  RunSeconds(1.f);
  // The banner comes up by itself when its load ends; no Show call is needed.
  EXPECT_EQ(Net().Showing(), "banner");

  auto* strip = Scenes().FindTopmost(services::BannerStripView::NODE_NAME);
  ASSERT_NE(strip, nullptr);
  eng::Node* overlay = Scenes().overlayRoot();
  EXPECT_TRUE(strip->IsUnder(overlay));
  eng::Rect canvas = overlay->LocalRect();
  EXPECT_FLOAT_EQ(strip->size().x, Scenes().canvasSize().x);
  // The y axis points upwards, so canvas.y is the bottom edge and canvas.y + canvas.h, used after
  // the move, is the top one.
  EXPECT_FLOAT_EQ(overlay->WorldToLocal(strip->WorldPosition()).y, canvas.y);
  // The click is counted by the button beneath, so the strip does not take the touch, in contrast
  // to the full-screen panel.
  Tap(strip);
  EXPECT_EQ(screenClicks, 1);

  banner->SetPosition(services::AdPosition::Top);
  EXPECT_FLOAT_EQ(overlay->WorldToLocal(strip->WorldPosition()).y, canvas.y + canvas.h);
  banner->Hide();
  EXPECT_EQ(Net().Showing(), "");
  banner->Show();
  EXPECT_EQ(Net().Showing(), "banner");

  // A full-screen advert covers it.
  auto ad = Net().CreateInterstitial("unit");
  ad->LoadAd({});
  RunSeconds(1.f);
  ad->Show();
  EXPECT_EQ(Net().Showing(), "interstitial");
  // Both are placed on the overlay, where a later sibling lies above an earlier one.
  EXPECT_GT(Scenes().FindTopmost("AdvertPanel")->SiblingIndex(), strip->SiblingIndex());
  Net().Finish();
  EXPECT_EQ(Net().Showing(), "banner");

  banner->Destroy();
  EXPECT_EQ(Net().Showing(), "");
}

TEST_F(LocalAdNetworkTest, ABannerWithoutFillNeverShows) {
  Net().SetFill(false);
  auto banner = Net().CreateBanner("unit", {}, services::AdPosition::Bottom);
  banner->LoadAd({});
  // Asked for while the load is still running. The load then fails at 1 s, and the request must
  // not leave an empty strip behind.
  banner->Show();
  RunSeconds(3.f);
  EXPECT_EQ(Net().Showing(), "");
  EXPECT_EQ(Scenes().FindTopmost(services::BannerStripView::NODE_NAME), nullptr);
}

TEST_F(LocalAdNetworkTest, RegisteredWithTheAppTheServiceLivesAcrossScreens) {
  // Undoes what SetUp installed, so that the checks below can only pass if RegisterWithApp
  // installs both globals itself.
  services::AdSdk::Install(nullptr);
  services::AdNetworkControl::Install(nullptr);
  AdsManager::RegisterWithApp();
  EXPECT_EQ(services::AdSdk::Current(), &Net());
  EXPECT_EQ(services::AdNetworkControl::Current(), &Net());

  AppScenes::Register();
  Scenes().Load("LoadingScene");
  AdsManager* service = AdsManager::Instance();
  ASSERT_NE(service, nullptr);
  // Under the persistent root the service is not removed with the screen that created it.
  EXPECT_TRUE(service->node()->IsUnder(Scenes().persistentRoot()));
  EXPECT_EQ(IAppOpenAdvert::Registered(), service);
  // The pause of a first launch before the hub opens; the two frames after it let the asynchronous
  // load finish.
  RunSeconds(1.5f);
  Frames(2);
  ASSERT_EQ(Scenes().currentName(), "GameIndex");
  Scenes().Load("LoadingScene");
  // Loading the same screen a second time leaves the first service in charge.
  EXPECT_EQ(AdsManager::Instance(), service);
  service->ShowBanner();
  EXPECT_EQ(Net().Showing(), "banner");
}

// The service on the local network, beside the persistent manager, as the app runs them.
class ServiceOnNetworkTest : public LocalAdNetworkTest {
 protected:
  void SetUp() override {
    // Must come first: it resets the engine, and a manager created before that would not last.
    LocalAdNetworkTest::SetUp();
    eng::CreatePersistent<GlobalManager>(*Scenes().sceneRoot(), "GlobalManager");
  }
  static AdsManager& StartService() {
    eng::CreatePersistent<AdsManager>(*Scenes().sceneRoot(), "AdsManager");
    return *AdsManager::Instance();
  }
  // The player leaves the app and comes back.
  static void LeaveAndReturn() {
    // No frame runs between the two, so nothing else can change while the player is away.
    Scenes().BroadcastPause(true);
    Scenes().BroadcastPause(false);
  }
};

TEST_F(ServiceOnNetworkTest, TheReturnFromARewardedAdvertShowsNoAppOpenAdvertTheNextReturnDoes) {
  AdsManager& ads = StartService();
  // The four formats load side by side, so a single second is enough for all of them.
  RunSeconds(1.f);
  ads.ShowBanner();
  EXPECT_EQ(Net().Showing(), "banner");
  ASSERT_TRUE(ads.IsRewardedAdReady());
  LogRecorder recorder(&log);
  ads.ShowRewardedAd(Unowned(&recorder));
  EXPECT_EQ(Net().Showing(), "rewarded");
  EXPECT_TRUE(eng::Engine::Get().gameFrozen());

  Net().Finish();
  // The resume arrives while the service still counts its own advert as showing, and before the
  // caller is told anything. That return must not bring up an app-open advert.
  EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume (own advert)", "complete", "closed"}));
  EXPECT_EQ(Net().ShownCount("appopen"), 0);
  EXPECT_EQ(Net().Showing(), "banner");
  // Set again once the advert is over, which lets the next return show its app-open advert.
  EXPECT_TRUE(GlobalManager::showAdOnResume);

  LeaveAndReturn();
  EXPECT_EQ(Net().ShownCount("appopen"), 1);
  EXPECT_EQ(Net().Showing(), "appopen");
  // Closing it is a return too; it does not bring the next one.
  Net().Skip();
  // Dismissing the app-open advert starts loading the next one, which needs this second before the
  // return below can show it.
  RunSeconds(1.f);
  EXPECT_EQ(Net().ShownCount("appopen"), 1);
  LeaveAndReturn();
  EXPECT_EQ(Net().ShownCount("appopen"), 2);
}

TEST_F(ServiceOnNetworkTest, FailedLoadsComeBackAfterTheirRetryDelays) {
  Net().SetFill(false);
  AdsManager& ads = StartService();
  RunSeconds(1.f);
  Net().SetFill(true);
  // The rewarded advert fails at 1 s, reloads at 6 s and is there at 7 s.
  RunSeconds(5.9f);
  // At 6.9 s the retry is under way but has not loaded; the check after the next step falls at 7.1
  // s.
  EXPECT_FALSE(ads.IsRewardedAdReady());
  RunSeconds(0.2f);
  EXPECT_TRUE(ads.IsRewardedAdReady());
  // The interstitial reloads at 11 s and is there at 12 s.
  RunSeconds(4.8f);
  ads.ShowInterstitial();
  // At 11.9 s the request is skipped as not loaded. It does not start the 26 s gap, so the one at
  // 12.1 s goes through.
  EXPECT_EQ(Net().ShownCount("interstitial"), 0);
  RunSeconds(0.2f);
  ads.ShowInterstitial();
  EXPECT_EQ(Net().ShownCount("interstitial"), 1);
  // Closed first, because an advert still on screen would by itself keep the app-open advert away.
  Net().Finish();
  // The app-open advert that failed is not tried again.
  RunSeconds(60.f);
  // Two returns, so that a single one passed over after the interstitial could not alone explain
  // the count of zero.
  LeaveAndReturn();
  LeaveAndReturn();
  EXPECT_EQ(Net().ShownCount("appopen"), 0);
}

}  // namespace
