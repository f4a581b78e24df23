// The local advert network: the advertising SDK of this build. Adverts load after 1 s (or fail
// while fill is off), full-screen adverts cover the app with a panel that counts down, and the
// banner is a strip at the edge of every screen. The tester drives it through AdNetworkControl.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/ad_network.h"
#include "services/ad_sdk.h"

namespace services {

class AdPanelView;
class BannerStripView;

namespace detail {
class LocalAd;
class LocalFullScreenAd;
class LocalBanner;
}  // namespace detail

// A full-screen advert covers the app as a platform advert does: showing it sends the app the pause
// notification and stops the game's time; closing it lets time run again, sends the resume
// notification, and only then the advert's own events (the reward first, then the close).
//
// Settings (settings.ini): ad_fill=on|off for every format, ad_fill_banner, ad_fill_interstitial,
// ad_fill_rewarded and ad_fill_appopen for one format, and ad_countdown_seconds (1 to 60, default
// 5), the length of the panel's countdown. The tester's SetFill overrides every fill setting.
class LocalAdNetwork final : public AdSdk, public AdNetworkControl {
 public:
  // Every load ends this long after it starts, in the frame time of the network's tick.
  static constexpr double LOAD_SECONDS = 1.0;
  static constexpr float DEFAULT_COUNTDOWN_SECONDS = 5.f;
  static constexpr std::string_view FILL_KEY = "ad_fill";
  // Followed by a format name: ad_fill_rewarded.
  static constexpr std::string_view FILL_KEY_PREFIX = "ad_fill_";
  static constexpr std::string_view COUNTDOWN_KEY = "ad_countdown_seconds";
  static constexpr const char* NO_FILL = "No fill.";
  static constexpr const char* ALREADY_SHOWING = "Another full-screen advert is on screen.";

  // The one network, created on first use with its frame tick; it forgets its state (and the
  // tester's fill) when the engine resets for a test.
  static LocalAdNetwork& Instance();
  // Makes it the advertising SDK and the tester's advert network.
  void Install();

  // ---- AdSdk ----
  void Initialize(std::function<void()> onComplete) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                           AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;
  void LoadAppOpen(const std::string& unitId, ScreenOrientation orientation,
                   const AdRequest& request, AppOpenLoadCallback onLoaded) override;

  // ---- AdNetworkControl ----
  void SetFill(bool fill) override;
  std::string Showing() const override;
  int ShownCount(const std::string& format) const override;
  bool Finish() override;
  bool Skip() override;

  // The countdown of the advert on screen, in seconds (0 once the close button shows).
  std::optional<double> CountdownLeft() const;

  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

 private:
  friend class detail::LocalAd;
  friend class detail::LocalFullScreenAd;
  friend class detail::LocalBanner;

  struct PendingLoad {
    std::weak_ptr<detail::LocalAd> ad;
    std::shared_ptr<detail::LocalAd> held;  // an app-open advert has no owner until it loads
    double remaining = 0.0;
  };
  struct OnScreen {
    std::shared_ptr<detail::LocalFullScreenAd> ad;
    std::unique_ptr<AdPanelView> view;
    double remaining = 0.0;
  };

  LocalAdNetwork();
  ~LocalAdNetwork();

  void Tick(float unscaledSeconds);
  void Reset();
  bool Fills(AdFormat format) const;
  float CountdownSeconds() const;

  // For the network's adverts.
  void StartLoad(const std::shared_ptr<detail::LocalAd>& ad, bool holdUntilLoaded);
  bool Present(const std::shared_ptr<detail::LocalFullScreenAd>& ad);
  void Close(bool watched);
  void BannerChanged();

  std::vector<PendingLoad> pending_;
  std::optional<OnScreen> onScreen_;
  std::weak_ptr<detail::LocalBanner> banner_;
  std::unique_ptr<BannerStripView> strip_;
  std::map<AdFormat, int> shown_;
  std::optional<bool> fillOverride_;
};

}  // namespace services
