// The advertising SDK as the advert service uses it: initialisation and the banner, interstitial,
// rewarded and app-open formats with their load, show and event calls. The local advert network
// implements it; tests replace it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace services {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
// "banner", "interstitial", "rewarded" or "appopen": the names the tester's commands use.
constexpr const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::AppOpen:
      return "appopen";
  }
  return "";
}

enum class AdPosition { Top, Bottom };
enum class ScreenOrientation { Portrait, Landscape };

// A banner size in density-independent pixels. An adaptive size leaves the height to the SDK.
struct AdSize {
  static constexpr int FULL_WIDTH = -1;
  int width = 320;
  int height = 50;
  bool adaptive = false;

  // The anchored adaptive banner for this width (FULL_WIDTH: the screen's) in the current
  // orientation.
  static AdSize CurrentOrientationAnchoredAdaptive(int width) { return {width, 0, true}; }
};

// What a load asks for; the default request has no targeting.
struct AdRequest {};

struct AdError {
  std::string message;
};

// Revenue of one impression, in micros of the currency.
struct AdValue {
  std::string currencyCode;
  int64_t valueMicros = 0;
};

struct Reward {
  std::string type;
  double amount = 0.0;
};

// Events are plain members the owner sets before loading; they arrive on the main thread. An
// object may be released from inside one of its own events.
class BannerView {
 public:
  virtual ~BannerView() = default;
  std::function<void()> onAdLoaded;
  std::function<void(const AdError&)> onAdFailedToLoad;
  // The player opened the banner's advert (the app is about to lose focus to it).
  std::function<void()> onAdOpening;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetPosition(AdPosition position) = 0;
  virtual void Destroy() = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  std::function<void()> onAdLoaded;
  std::function<void(const AdError&)> onAdFailedToLoad;
  std::function<void()> onAdOpening;
  std::function<void()> onAdClosed;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows a loaded advert once; nothing while it is not loaded.
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  std::function<void()> onAdLoaded;
  std::function<void(const AdError&)> onAdFailedToLoad;
  // Comes before onAdClosed when the advert was watched to the end.
  std::function<void(const Reward&)> onUserEarnedReward;
  std::function<void()> onAdClosed;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

// A loaded app-open advert; the handlers are attached before Show.
class AppOpenAd {
 public:
  virtual ~AppOpenAd() = default;
  std::function<void()> onAdDidDismissFullScreenContent;
  std::function<void(const AdError&)> onAdFailedToPresentFullScreenContent;
  std::function<void()> onAdDidPresentFullScreenContent;
  std::function<void()> onAdDidRecordImpression;
  std::function<void(const AdValue&)> onPaidEvent;

  virtual void Show() = 0;
};

class AdSdk {
 public:
  // Receives the advert, or the error when none could be loaded.
  using AppOpenLoadCallback =
      std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error)>;

  virtual ~AdSdk() = default;

  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                   AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;
  virtual void LoadAppOpen(const std::string& unitId, ScreenOrientation orientation,
                           const AdRequest& request, AppOpenLoadCallback onLoaded) = 0;

  // The SDK in use, or nullptr before one is installed (then the advert service does nothing).
  static AdSdk* Current() { return current_; }
  static void Install(AdSdk* sdk) { current_ = sdk; }

 private:
  static inline AdSdk* current_ = nullptr;
};

}  // namespace services
