// The advertising service: one persistent object that loads and shows the banner, interstitial,
// rewarded and app-open adverts through the installed advertising SDK, with the rules callers rely
// on (26 s between interstitials, rewards only through OnAdComplete, app-open adverts younger than
// 4 hours, reloads after closes and failed loads).
#pragma once

#include <cstdint>
#include <memory>

#include "app/app_open_advert.h"
#include "app/i_rewarded_callback.h"
#include "engine/behaviour.h"
#include "engine/schedule.h"
#include "services/ad_sdk.h"

class AdsManager : public eng::Behaviour, public IAppOpenAdvert {
 public:
  static constexpr int64_t INTERSTITIAL_GAP_SECONDS = 26;
  static constexpr float INTERSTITIAL_RELOAD_AFTER_CLOSE = 2.f;
  static constexpr float INTERSTITIAL_RETRY_AFTER_FAILURE = 10.f;
  static constexpr float REWARDED_RETRY_AFTER_FAILURE = 5.f;
  static constexpr int64_t OPEN_AD_MAX_AGE_MS = 4LL * 3600 * 1000;

  // The single instance, or nullptr before the first screen created it.
  static AdsManager* Instance() { return instance_; }

  // Program wiring: installs the local advert network as the SDK and has every loading screen
  // create the service object (the copies after the first destroy themselves). Call once at start.
  static void RegisterWithApp();

  // Shows the banner at the bottom of the screen; every screen calls it when it starts.
  void ShowBanner();
  void ShowBannerAtTop();
  void ShowBannerAtBottom();
  void ShowBanner(services::AdPosition position);
  void HideBanner();
  // Hides the bottom banner and shows the rectangle banner, which this build never creates.
  void ShowBannerRect();
  void HideBannerRect();

  // Shows the loaded interstitial unless one was shown less than 26 s ago; otherwise nothing.
  void ShowInterstitial();

  bool IsRewardedAdReady() const;
  // Shows the loaded rewarded advert and reports to `callback`: OnAdComplete when the reward is
  // earned, then OnAdClosed. With nothing loaded nothing happens and the callback is never called.
  // The service holds the callback until the advert closed; callers go through RewardedOffer,
  // whose callback lets go of its owner when the owner goes.
  void ShowRewardedAd(std::shared_ptr<IRewardedCallback> callback);

  // An app-open advert is held and was loaded less than 4 hours ago.
  bool IsOpenAdAvailable() const;
  void ShowOpenAdIfAvailable() override;

  // A full-screen advert of this service covers the app: from its show until its close event has
  // been handled, so it is still true while the app receives the resume notification that ends it.
  // Screens tell a return from their own advert from a real return with it.
  bool IsFullScreenAdShowing() const { return fullScreenShowing_ || isShowingOpenAd; }

  // Who was last asked to be told about a rewarded advert (kept until the next shown one).
  IRewardedCallback* rewardedCallback() const { return rewardedAdCallBallObj.get(); }

  void Awake() override;
  void Update(float dt) override;
  void OnDestroy() override;

 private:
  static inline AdsManager* instance_ = nullptr;
  void InitAds();
  void InitBanner();
  void InitInterstitial();
  void LoadInterstitialAfter(float seconds);
  void DestroyInterstitial();
  void OnInterstitialClosed();
  void OnInterstitialFailedToLoad(const services::AdError& error);
  void CreateAndLoadRewardedAd();
  void ReloadRewardedAdsAfter(float seconds);
  void OnRewardedEarned(const services::Reward& reward);
  void OnRewardedClosed();
  void OnRewardedFailedToLoad(const services::AdError& error);
  void LoadAppOpenAd();
  void OnAppOpenLoaded(std::shared_ptr<services::AppOpenAd> ad,
                       std::optional<services::AdError> error);
  void OnAppOpenPresented();
  void OnAppOpenDismissed();
  void OnAppOpenFailedToPresent(const services::AdError& error);
  void OnAppOpenImpression();
  void OnAppOpenPaid(const services::AdValue& value);

  // An SDK event handler that calls a method of this object while it exists.
  template <typename... Args>
  std::function<void(Args...)> Bind(void (AdsManager::*method)(Args...));

  services::AdSdk* sdk_ = nullptr;
  std::shared_ptr<services::BannerView> bannerView;
  std::shared_ptr<services::BannerView> bannerRect;
  std::shared_ptr<services::InterstitialAd> interstitialAd;
  std::shared_ptr<services::RewardedAd> rewardedAd;
  std::shared_ptr<services::AppOpenAd> openAd;
  bool isShowingOpenAd = false;
  int64_t openAdLoadTime = 0;  // UTC clock milliseconds
  std::shared_ptr<IRewardedCallback> rewardedAdCallBallObj;
  int64_t interstitialShowTimestamp = 0;  // clock seconds

  bool fullScreenShowing_ = false;
  // Reloads run on the service's own timers: a screen change clears the engine's timed sequences
  // but must not drop a pending reload.
  eng::Scheduler timers_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
