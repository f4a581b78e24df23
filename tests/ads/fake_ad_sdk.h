// An advertising SDK for tests: it records what the advert service creates, loads and shows, and
// lets a test deliver each advert's events when it wants.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/ad_sdk.h"

namespace adstest {

// Plays the SDK side of each advert format: the service's calls are only counted or stored, and a
// test decides when an answer arrives by calling the helpers that fire the handlers the service
// attached. Those handlers run synchronously through this function, which skips an empty one and
// calls a copy, so a handler may replace or clear itself, or let go of its advert, while it runs.
template <typename F, typename... Args>
void Fire(const F& handler, Args&&... args) {
  if (auto copy = handler) copy(std::forward<Args>(args)...);
}

struct FakeBanner : services::BannerView {
  void LoadAd(const services::AdRequest&) override { ++loads; }
  void Show() override { shown = true; }
  void Hide() override { shown = false; }
  void SetPosition(services::AdPosition p) override { position = p; }
  void Destroy() override { destroyed = true; }

  std::string unitId;
  services::AdSize size;
  services::AdPosition position = services::AdPosition::Bottom;
  int loads = 0;
  bool shown = false;
  bool destroyed = false;
};

// An advert is good for one show per load. Destroy only leaves a mark, so a test can still inspect
// the object afterwards.
struct FakeInterstitial : services::InterstitialAd {
  void LoadAd(const services::AdRequest&) override { ++loads; }
  bool IsLoaded() const override { return loaded; }
  void Show() override {
    if (!loaded) return;
    // Cleared before the opening event, so a handler that asks IsLoaded already sees the advert as
    // used up.
    loaded = false;
    ++shows;
    Fire(onAdOpening);
  }
  void Destroy() override { destroyed = true; }

  void FinishLoad() {
    loaded = true;
    Fire(onAdLoaded);
  }
  // Leaves the loaded flag as it was: a test may fail an advert that had finished loading.
  void FailLoad() { Fire(onAdFailedToLoad, services::AdError{"no fill"}); }
  void Close() { Fire(onAdClosed); }

  std::string unitId;
  int loads = 0;
  int shows = 0;
  bool loaded = false;
  bool destroyed = false;
};

struct FakeRewarded : services::RewardedAd {
  void LoadAd(const services::AdRequest&) override { ++loads; }
  bool IsLoaded() const override { return loaded; }
  // Fires no event, unlike the interstitial, so anything the service does at the start of a
  // rewarded advert comes from its own call.
  void Show() override {
    if (!loaded) return;
    loaded = false;
    ++shows;
  }

  void FinishLoad() {
    loaded = true;
    Fire(onAdLoaded);
  }
  void FailLoad() { Fire(onAdFailedToLoad, services::AdError{"no fill"}); }
  // Does not close the advert; a watched one takes Earn and then Close, one left early takes Close
  // alone.
  void Earn() { Fire(onUserEarnedReward, services::Reward{"coins", 1.0}); }
  void Close() { Fire(onAdClosed); }

  std::string unitId;
  int loads = 0;
  int shows = 0;
  bool loaded = false;
};

// Show only counts. Whether the advert then appears or fails is a separate step, taken with
// Present or FailToPresent.
struct FakeAppOpen : services::AppOpenAd {
  void Show() override { ++shows; }

  void Present() {
    Fire(onAdDidPresentFullScreenContent);
    Fire(onAdDidRecordImpression);
    Fire(onPaidEvent, services::AdValue{"USD", 1200});
  }
  void Dismiss() { Fire(onAdDidDismissFullScreenContent); }
  void FailToPresent() { Fire(onAdFailedToPresentFullScreenContent, services::AdError{"gone"}); }

  int shows = 0;
};

// Holds every advert it ever made, so tests can look at those the service has dropped. The created
// list puts all formats into one sequence, which shows their order.
class FakeAdSdk : public services::AdSdk {
 public:
  void Initialize(std::function<void()> onComplete) override {
    ++initializations;
    // Logged before the callback runs, so whatever the callback creates is listed after it.
    created.push_back("init");
    if (onComplete) onComplete();
  }
  std::shared_ptr<services::BannerView> CreateBanner(const std::string& unitId,
                                                     services::AdSize size,
                                                     services::AdPosition position) override {
    auto banner = std::make_shared<FakeBanner>();
    banner->unitId = unitId;
    banner->size = size;
    banner->position = position;
    banners.push_back(banner);
    created.push_back("banner");
    return banner;
  }
  std::shared_ptr<services::InterstitialAd> CreateInterstitial(const std::string& unitId) override {
    auto ad = std::make_shared<FakeInterstitial>();
    ad->unitId = unitId;
    interstitials.push_back(ad);
    created.push_back("interstitial");
    return ad;
  }
  std::shared_ptr<services::RewardedAd> CreateRewarded(const std::string& unitId) override {
    auto ad = std::make_shared<FakeRewarded>();
    ad->unitId = unitId;
    rewardeds.push_back(ad);
    created.push_back("rewarded");
    return ad;
  }
  void LoadAppOpen(const std::string& unitId, services::ScreenOrientation orientation,
                   const services::AdRequest&, AppOpenLoadCallback onLoaded) override {
    appOpenUnitId = unitId;
    appOpenOrientation = orientation;
    // The answer is kept instead of called: the load stays open until the test delivers an advert
    // or an error.
    appOpenLoads.push_back(std::move(onLoaded));
    created.push_back("appopen");
  }

  // The newest advert, so the same call means another object once a replacement exists. At least
  // one must have been created.
  FakeInterstitial& interstitial() { return *interstitials.back(); }
  FakeRewarded& rewarded() { return *rewardeds.back(); }
  // Sums over all adverts because a replacement starts its own count at 0.
  int InterstitialShows() const {
    int n = 0;
    for (auto& ad : interstitials) n += ad->shows;
    return n;
  }
  // Completes the latest app-open load with a new advert.
  std::shared_ptr<FakeAppOpen> DeliverAppOpen() {
    auto ad = std::make_shared<FakeAppOpen>();
    // The service and the test share the advert, so the test can fire its later events.
    Fire(appOpenLoads.back(), ad, std::nullopt);
    return ad;
  }
  // The callback stays in the list, so DeliverAppOpen can answer the same request again later.
  void FailAppOpen() { Fire(appOpenLoads.back(), nullptr, services::AdError{"no fill"}); }

  int initializations = 0;
  std::vector<std::string> created;
  std::vector<std::shared_ptr<FakeBanner>> banners;
  std::vector<std::shared_ptr<FakeInterstitial>> interstitials;
  std::vector<std::shared_ptr<FakeRewarded>> rewardeds;
  std::vector<AppOpenLoadCallback> appOpenLoads;
  std::string appOpenUnitId;
  // Starts as the value the service is not expected to ask for, so reading Portrait proves that it
  // was passed.
  services::ScreenOrientation appOpenOrientation = services::ScreenOrientation::Landscape;
};

}  // namespace adstest
