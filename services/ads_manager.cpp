// The advert service's placements, reloads and show rules.
#include "services/ads_manager.h"

#include "app/game_utils.h"
#include "app/global_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "services/ads_config.h"
#include "services/local_ad_network.h"

using services::AdPosition;

// Wraps a member function as an SDK handler. The lambda holds only a weak reference to alive_, so
// a handler the SDK or a timer still keeps after OnDestroy has reset alive_ returns without
// touching this. The test and the call take no lock, which relies on the SDK's promise that events
// arrive on the main thread.
template <typename... Args>
std::function<void(Args...)> AdsManager::Bind(void (AdsManager::*method)(Args...)) {
  return [alive = std::weak_ptr<int>(alive_), this, method](Args... args) {
    if (!alive.expired()) (this->*method)(std::forward<Args>(args)...);
  };
}

void AdsManager::RegisterWithApp() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // The SDK must be installed before a loading screen creates the service, because InitAds reads
  // AdSdk::Current() once, from Awake.
  services::LocalAdNetwork::Instance().Install();
  eng::Engine::Get().scenes().AddPersistentFactory(
      [](eng::Node& root) { eng::CreatePersistent<AdsManager>(root, "AdsManager"); });
}

void AdsManager::Awake() {
  // A later copy stops here, so it neither replaces the registered app-open service nor loads a
  // second set of adverts.
  if (!eng::ClaimPersistent(this, instance_)) return;
  IAppOpenAdvert::Register(this);
  InitAds();
}

void AdsManager::Update(float) {
  float unscaled = eng::Engine::Get().time().unscaledDeltaTime;
  // Both arguments are the unscaled step, so reload delays run in real time even while game time
  // is slowed or stopped.
  timers_.Update(unscaled, unscaled);
}

void AdsManager::OnDestroy() {
  // A copy that never became the instance must not unregister or tear down the real one.
  if (instance_ != this) return;
  instance_ = nullptr;
  IAppOpenAdvert::Unregister(this);
  // Goes before the Destroy calls, so that an event raised while the adverts are torn down no
  // longer reaches this object.
  alive_.reset();
  timers_.Clear();
  if (bannerView) bannerView->Destroy();
  if (interstitialAd) interstitialAd->Destroy();
}

void AdsManager::InitAds() {
  interstitialShowTimestamp = 0;
  sdk_ = services::AdSdk::Current();
  // Without an SDK the advert pointers stay null, and the show methods test for that and do
  // nothing.
  if (!sdk_) {
    eng::log::WarnOnce("ads:no-sdk", "ads: no advertising SDK is installed; no adverts");
    return;
  }
  // The loads below start at once; nothing waits for the completion callback.
  sdk_->Initialize([] {});
  InitBanner();
  InitInterstitial();
  CreateAndLoadRewardedAd();
  LoadAppOpenAd();
}

// ---- banner ----

void AdsManager::InitBanner() {
  bannerView = sdk_->CreateBanner(
      AdsConfig::GetBannerAdUnitId(),
      services::AdSize::CurrentOrientationAnchoredAdaptive(services::AdSize::FULL_WIDTH),
      AdPosition::Bottom);
  // Needs no Bind because it touches no member, only the global flag. The flag is cleared here
  // because the app is about to lose focus to the advert.
  bannerView->onAdOpening = [] { GlobalManager::SetShowAdOnResume(false); };
  bannerView->LoadAd({});
}

void AdsManager::ShowBanner() {
  ShowBanner(AdPosition::Bottom);
}
void AdsManager::ShowBannerAtTop() {
  ShowBanner(AdPosition::Top);
}
void AdsManager::ShowBannerAtBottom() {
  ShowBanner(AdPosition::Bottom);
}

void AdsManager::ShowBanner(AdPosition position) {
  // The banner exists only after InitBanner, so without an SDK the call is ignored.
  if (!bannerView) return;
  bannerView->Show();
  bannerView->SetPosition(position);
}

void AdsManager::HideBanner() {
  if (bannerView) bannerView->Hide();
}

void AdsManager::ShowBannerRect() {
  HideBanner();
  // While bannerRect is null the whole call amounts to HideBanner.
  if (bannerRect) bannerRect->Show();
}

void AdsManager::HideBannerRect() {
  if (bannerRect) bannerRect->Hide();
}

// ---- interstitial ----

void AdsManager::InitInterstitial() {
  if (!sdk_) return;
  // Drops the previous advert first, so one interstitial at most is held. The handlers are then
  // set before LoadAd, as the SDK interface requires.
  DestroyInterstitial();
  interstitialAd = sdk_->CreateInterstitial(AdsConfig::GetInterstitialAdUnitId());
  interstitialAd->onAdFailedToLoad = Bind(&AdsManager::OnInterstitialFailedToLoad);
  interstitialAd->onAdClosed = Bind(&AdsManager::OnInterstitialClosed);
  interstitialAd->onAdOpening = [] { GlobalManager::SetShowAdOnResume(false); };
  interstitialAd->LoadAd({});
}

void AdsManager::LoadInterstitialAfter(float seconds) {
  // The timer calls InitInterstitial, which builds a fresh advert object instead of loading the
  // old one again.
  timers_.After(nullptr, seconds, Bind(&AdsManager::InitInterstitial), true);
}

// Also runs from inside the advert's own close and failure events, which the SDK interface
// permits. Calling it with no advert held is harmless.
void AdsManager::DestroyInterstitial() {
  if (!interstitialAd) return;
  interstitialAd->Destroy();
  interstitialAd.reset();
}

void AdsManager::ShowInterstitial() {
  int64_t now = GameUtils::CurrentTimeStampSec();
  // The timestamp starts at 0, so the first show passes. After a show at second 1000, a call at
  // 1025 is refused (25 < 26) and one at 1026 may show.
  if (now - interstitialShowTimestamp < INTERSTITIAL_GAP_SECONDS) return;
  if (!interstitialAd || !interstitialAd->IsLoaded()) return;
  GlobalManager::SetShowAdOnResume(false);
  // Set before Show, so that a close event arriving during the call is not overwritten by a late
  // true.
  fullScreenShowing_ = true;
  interstitialAd->Show();
  // Reads the clock again, so the gap counts from when Show returned. Refused calls return earlier
  // and do not restart it.
  interstitialShowTimestamp = GameUtils::CurrentTimeStampSec();
}

void AdsManager::OnInterstitialClosed() {
  fullScreenShowing_ = false;
  DestroyInterstitial();
  // No advert is held until this timer fires, so ShowInterstitial does nothing for at least these
  // 2 seconds.
  LoadInterstitialAfter(INTERSTITIAL_RELOAD_AFTER_CLOSE);
}

void AdsManager::OnInterstitialFailedToLoad(const services::AdError&) {
  DestroyInterstitial();
  LoadInterstitialAfter(INTERSTITIAL_RETRY_AFTER_FAILURE);
}

// ---- rewarded ----

void AdsManager::CreateAndLoadRewardedAd() {
  if (!sdk_) return;
  // Assigning the new advert releases the service's hold on the old one; RewardedAd has no Destroy
  // to call.
  rewardedAd = sdk_->CreateRewarded(AdsConfig::GetRewardedAdUnitId());
  rewardedAd->onAdFailedToLoad = Bind(&AdsManager::OnRewardedFailedToLoad);
  rewardedAd->onUserEarnedReward = Bind(&AdsManager::OnRewardedEarned);
  rewardedAd->onAdClosed = Bind(&AdsManager::OnRewardedClosed);
  rewardedAd->LoadAd({});
}

void AdsManager::ReloadRewardedAdsAfter(float seconds) {
  timers_.After(nullptr, seconds, Bind(&AdsManager::CreateAndLoadRewardedAd), true);
}

bool AdsManager::IsRewardedAdReady() const {
  return rewardedAd && rewardedAd->IsLoaded();
}

void AdsManager::ShowRewardedAd(std::shared_ptr<IRewardedCallback> callback) {
  if (!IsRewardedAdReady()) return;
  GlobalManager::SetShowAdOnResume(false);
  // Stored only after the readiness check, so a refused call leaves the previous callback in
  // place.
  rewardedAdCallBallObj = std::move(callback);
  fullScreenShowing_ = true;
  rewardedAd->Show();
}

void AdsManager::OnRewardedEarned(const services::Reward&) {
  // Held for the call, which may end the caller's interest in it.
  if (auto keep = rewardedAdCallBallObj) keep->OnAdComplete();
}

void AdsManager::OnRewardedClosed() {
  fullScreenShowing_ = false;
  // The next load starts before the callback hears of the close, so a callback that asks for
  // readiness sees the new advert, not the used one. The showing flag is already false by then.
  CreateAndLoadRewardedAd();
  if (auto keep = rewardedAdCallBallObj) keep->OnAdClosed();
}

void AdsManager::OnRewardedFailedToLoad(const services::AdError&) {
  ReloadRewardedAdsAfter(REWARDED_RETRY_AFTER_FAILURE);
}

// ---- app-open ----

void AdsManager::LoadAppOpenAd() {
  if (!sdk_) return;
  sdk_->LoadAppOpen(AdsConfig::GetAppOpenAdUnitId(), services::ScreenOrientation::Portrait, {},
                    Bind(&AdsManager::OnAppOpenLoaded));
}

void AdsManager::OnAppOpenLoaded(std::shared_ptr<services::AppOpenAd> ad,
                                 std::optional<services::AdError> error) {
  // An error and a null advert count alike as failure; openAd and its load time stay as they were.
  if (error || !ad) {
    eng::log::Info("Failed to load the ad. (reason: " + (error ? error->message : "") + ")");
    return;
  }
  openAd = std::move(ad);
  openAdLoadTime = GameUtils::CurrentTimeStampMilliSec();
}

bool AdsManager::IsOpenAdAvailable() const {
  // The limit is 4 * 3600 * 1000 = 14,400,000 ms. An advert of exactly that age is already too
  // old.
  return openAd && GameUtils::CurrentTimeStampMilliSec() - openAdLoadTime < OPEN_AD_MAX_AGE_MS;
}

void AdsManager::ShowOpenAdIfAvailable() {
  if (!IsOpenAdAvailable() || isShowingOpenAd) return;
  // Handlers are attached at show time, since the load callback only stores the advert. They must
  // be in place before Show, which may raise events.
  openAd->onAdDidDismissFullScreenContent = Bind(&AdsManager::OnAppOpenDismissed);
  openAd->onAdFailedToPresentFullScreenContent = Bind(&AdsManager::OnAppOpenFailedToPresent);
  openAd->onAdDidPresentFullScreenContent = Bind(&AdsManager::OnAppOpenPresented);
  openAd->onAdDidRecordImpression = Bind(&AdsManager::OnAppOpenImpression);
  openAd->onPaidEvent = Bind(&AdsManager::OnAppOpenPaid);
  openAd->Show();
}

void AdsManager::OnAppOpenPresented() {
  eng::log::Info("Displayed app open ad");
  isShowingOpenAd = true;
}

void AdsManager::OnAppOpenDismissed() {
  eng::log::Info("Closed app open ad");
  // Dropped before the reload, so IsOpenAdAvailable stays false until a new advert arrives.
  openAd.reset();
  isShowingOpenAd = false;
  LoadAppOpenAd();
}

void AdsManager::OnAppOpenFailedToPresent(const services::AdError& error) {
  eng::log::Info("Failed to present the ad (reason: " + error.message + ")");
  // isShowingOpenAd needs no change here, because only the presented event sets it.
  openAd.reset();
  LoadAppOpenAd();
}

void AdsManager::OnAppOpenImpression() {
  eng::log::Info("Recorded ad impression");
}

void AdsManager::OnAppOpenPaid(const services::AdValue& value) {
  // The SDK's wording, unbalanced bracket included.
  eng::log::Info("Received paid event. (currency: " + value.currencyCode +
                 ", value: " + std::to_string(value.valueMicros));
}
