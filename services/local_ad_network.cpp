// The local advert network: its adverts, loads, the full-screen panel and the banner strip.
#include "services/local_ad_network.h"

#include <algorithm>
#include <cstdlib>

#include "app/settings.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "services/ad_panel_view.h"

namespace services {

namespace detail {

// Calls a copy of an event handler: the handler may release the object that holds it.
template <typename F, typename... Args>
void Fire(const F& handler, Args&&... args) {
  // An empty handler is skipped, so callers need not check whether the app has set one.
  if (auto copy = handler) copy(std::forward<Args>(args)...);
}

// What every advert of the network shares: its format and unit, and the load it waits for.
class LocalAd : public std::enable_shared_from_this<LocalAd> {
 public:
  LocalAd(LocalAdNetwork& network, AdFormat format, std::string unitId)
      : network_(network), format_(format), unitId_(std::move(unitId)) {}
  virtual ~LocalAd() = default;

  AdFormat format() const { return format_; }
  const std::string& unitId() const { return unitId_; }
  bool ready() const { return loaded_ && !destroyed_; }

  // The network ends the load this advert started.
  void EndLoad(bool filled) {
    // Cleared before the outcome is reported, so a handler told of a failed load can call LoadAd
    // again at once. A destroyed advert stops here and raises no event.
    loading_ = false;
    if (destroyed_) return;
    if (filled) loaded_ = true;
    LoadEnded(filled);
  }
  // A shown advert is used up.
  void Consume() { loaded_ = false; }

 protected:
  virtual void LoadEnded(bool filled) = 0;

  // An advert already loaded stays loaded, and one load at a time is enough.
  void BeginLoad(bool holdUntilLoaded = false) {
    // A refused call is silent: no event follows for it beyond that of the load already running.
    if (destroyed_ || loaded_ || loading_) return;
    loading_ = true;
    network_.StartLoad(shared_from_this(), holdUntilLoaded);
  }
  bool BeginShow();
  void BannerChanged() { network_.BannerChanged(); }

  LocalAdNetwork& network_;
  AdFormat format_;
  std::string unitId_;
  bool loaded_ = false;
  bool loading_ = false;
  bool destroyed_ = false;
};

class LocalFullScreenAd : public LocalAd {
 public:
  using LocalAd::LocalAd;
  // On screen now; the app has been told it lost the foreground.
  virtual void Presented() {}
  // Taken off the screen; the app has been told it is back.
  virtual void Closed(bool watched) = 0;
};

// Defined here because the cast needs the complete LocalFullScreenAd. The cast is unchecked, so
// only full-screen adverts may call this; a banner must not. It returns false when the advert is
// not ready or another one holds the screen.
bool LocalAd::BeginShow() {
  if (!ready()) return false;
  return network_.Present(std::static_pointer_cast<LocalFullScreenAd>(shared_from_this()));
}

class LocalBanner final : public BannerView, public LocalAd {
 public:
  LocalBanner(LocalAdNetwork& network, std::string unitId, AdPosition position)
      : LocalAd(network, AdFormat::Banner, std::move(unitId)), position_(position) {}

  void LoadAd(const AdRequest&) override { BeginLoad(); }
  // A banner shows as soon as it has loaded unless it was hidden.
  void Show() override { SetHidden(false); }
  void Hide() override { SetHidden(true); }
  void SetPosition(AdPosition position) override {
    position_ = position;
    BannerChanged();
  }
  void Destroy() override {
    // Set before BannerChanged, which then finds OnScreen() false and hides the strip.
    destroyed_ = true;
    BannerChanged();
  }

  bool OnScreen() const { return ready() && !hidden_; }
  AdPosition position() const { return position_; }

 private:
  void SetHidden(bool hidden) {
    // Remembered even before a load ends, so a banner hidden while loading stays off screen once
    // it is filled.
    hidden_ = hidden;
    BannerChanged();
  }
  void LoadEnded(bool filled) override {
    if (filled) {
      // The strip is updated before the event, so a handler that hides or moves the banner acts on
      // the strip already shown.
      BannerChanged();
      Fire(onAdLoaded);
    } else {
      Fire(onAdFailedToLoad, AdError{LocalAdNetwork::NO_FILL});
    }
  }

  AdPosition position_;
  bool hidden_ = false;
};

class LocalInterstitial final : public InterstitialAd, public LocalFullScreenAd {
 public:
  LocalInterstitial(LocalAdNetwork& network, std::string unitId)
      : LocalFullScreenAd(network, AdFormat::Interstitial, std::move(unitId)) {}

  void LoadAd(const AdRequest&) override { BeginLoad(); }
  bool IsLoaded() const override { return ready(); }
  // The result is dropped: with nothing loaded or another advert on screen, no event is raised. In
  // the second case the advert stays loaded and can be shown later.
  void Show() override { BeginShow(); }
  void Destroy() override { destroyed_ = true; }

  void Presented() override { Fire(onAdOpening); }
  void Closed(bool) override { Fire(onAdClosed); }

 private:
  void LoadEnded(bool filled) override {
    if (filled)
      Fire(onAdLoaded);
    else
      Fire(onAdFailedToLoad, AdError{LocalAdNetwork::NO_FILL});
  }
};

class LocalRewarded final : public RewardedAd, public LocalFullScreenAd {
 public:
  LocalRewarded(LocalAdNetwork& network, std::string unitId)
      : LocalFullScreenAd(network, AdFormat::Rewarded, std::move(unitId)) {}

  void LoadAd(const AdRequest&) override { BeginLoad(); }
  bool IsLoaded() const override { return ready(); }
  void Show() override { BeginShow(); }

  void Closed(bool watched) override {
    // The reward comes before the close event, so an app acting on the close already knows whether
    // it was earned. A skipped advert raises only the close.
    if (watched) Fire(onUserEarnedReward, Reward{"coins", 1.0});
    Fire(onAdClosed);
  }

 private:
  void LoadEnded(bool filled) override {
    if (filled)
      Fire(onAdLoaded);
    else
      Fire(onAdFailedToLoad, AdError{LocalAdNetwork::NO_FILL});
  }
};

class LocalAppOpen final : public AppOpenAd, public LocalFullScreenAd {
 public:
  LocalAppOpen(LocalAdNetwork& network, std::string unitId, AdSdk::AppOpenLoadCallback onLoaded)
      : LocalFullScreenAd(network, AdFormat::AppOpen, std::move(unitId)),
        onLoaded_(std::move(onLoaded)) {}

  // The app has no pointer to this advert until the callback delivers it, so the pending load must
  // keep it alive.
  void Load() { BeginLoad(true); }
  void Show() override {
    // Readiness is checked first to tell the two failures apart: once it has passed, a false
    // BeginShow means another advert is on screen.
    if (!ready()) {
      Fire(onAdFailedToPresentFullScreenContent, AdError{"The advert was shown already."});
    } else if (!BeginShow()) {
      Fire(onAdFailedToPresentFullScreenContent, AdError{LocalAdNetwork::ALREADY_SHOWING});
    }
  }

  void Presented() override {
    Fire(onAdDidPresentFullScreenContent);
    Fire(onAdDidRecordImpression);
    // A local advert earns nothing.
    Fire(onPaidEvent, AdValue{"USD", 0});
  }
  void Closed(bool) override { Fire(onAdDidDismissFullScreenContent); }

 private:
  void LoadEnded(bool filled) override {
    // Moved to a local, so the callback and what it captured are released when this call returns,
    // not when the advert goes.
    auto done = std::move(onLoaded_);
    if (!done) return;
    if (filled)
      done(std::static_pointer_cast<LocalAppOpen>(shared_from_this()), std::nullopt);
    else
      done(nullptr, AdError{LocalAdNetwork::NO_FILL});
  }

  AdSdk::AppOpenLoadCallback onLoaded_;
};

}  // namespace detail

namespace {

// A wait this close to its end has ended: frame lengths do not add up exactly.
constexpr double kDue = 1e-6;

// The match is exact and in lower case: "On" counts as damaged.
std::optional<bool> ParseSwitch(std::string_view value) {
  if (value == "on" || value == "true" || value == "1" || value == "yes") return true;
  if (value == "off" || value == "false" || value == "0" || value == "no") return false;
  return std::nullopt;
}

// A switch of the settings file; nothing when the key is absent or damaged (reported once).
std::optional<bool> SwitchSetting(const std::string& key) {
  const std::string& value = Settings::Get(key);
  if (value.empty()) return std::nullopt;
  auto parsed = ParseSwitch(value);
  if (!parsed) eng::log::WarnOnce("ads:" + key, "settings: " + key + " is not on or off");
  return parsed;
}

}  // namespace

LocalAdNetwork& LocalAdNetwork::Instance() {
  // Never destroyed: it is reached from the engine's ticks until the process ends.
  static LocalAdNetwork& network = *new LocalAdNetwork();
  return network;
}

LocalAdNetwork::LocalAdNetwork() {
  auto& engine = eng::Engine::Get();
  engine.AddServiceTick([this](float seconds) { Tick(seconds); });
  engine.AddResetHook([this] { Reset(); });
}

LocalAdNetwork::~LocalAdNetwork() = default;

void LocalAdNetwork::Install() {
  AdSdk::Install(this);
  AdNetworkControl::Install(this);
}

void LocalAdNetwork::Reset() {
  // Drops everything without raising events: pending loads end unreported and an advert on screen
  // is not told it closed. With the override gone, the settings decide fills again.
  pending_.clear();
  onScreen_.reset();
  strip_.reset();
  banner_.reset();
  shown_.clear();
  fillOverride_.reset();
}

// ---- AdSdk ----

void LocalAdNetwork::Initialize(std::function<void()> onComplete) {
  // Completes before Initialize returns, so the callback must not rely on anything the caller sets
  // up afterwards.
  if (onComplete) onComplete();
}

std::shared_ptr<BannerView> LocalAdNetwork::CreateBanner(const std::string& unitId, AdSize,
                                                         AdPosition position) {
  auto banner = std::make_shared<detail::LocalBanner>(*this, unitId, position);
  // Only the newest banner is tracked, and weakly: the app's pointer keeps it alive. The old strip
  // was built with the previous unit id, so it goes too.
  banner_ = banner;
  strip_.reset();
  return banner;
}

std::shared_ptr<InterstitialAd> LocalAdNetwork::CreateInterstitial(const std::string& unitId) {
  return std::make_shared<detail::LocalInterstitial>(*this, unitId);
}

std::shared_ptr<RewardedAd> LocalAdNetwork::CreateRewarded(const std::string& unitId) {
  return std::make_shared<detail::LocalRewarded>(*this, unitId);
}

void LocalAdNetwork::LoadAppOpen(const std::string& unitId, ScreenOrientation, const AdRequest&,
                                 AppOpenLoadCallback onLoaded) {
  std::make_shared<detail::LocalAppOpen>(*this, unitId, std::move(onLoaded))->Load();
}

// ---- loads ----

void LocalAdNetwork::StartLoad(const std::shared_ptr<detail::LocalAd>& ad, bool holdUntilLoaded) {
  // Without the hold the entry does not own the advert, and a load whose advert has been released
  // ends in silence.
  pending_.push_back({ad, holdUntilLoaded ? ad : nullptr, LOAD_SECONDS});
}

bool LocalAdNetwork::Fills(AdFormat format) const {
  // The override wins, then the format's own key, then the general key; with none of them set,
  // loads fill.
  if (fillOverride_) return *fillOverride_;
  if (auto own = SwitchSetting(std::string(FILL_KEY_PREFIX) + AdFormatName(format))) return *own;
  return SwitchSetting(std::string(FILL_KEY)).value_or(true);
}

void LocalAdNetwork::SetFill(bool fill) {
  fillOverride_ = fill;
}

void LocalAdNetwork::Tick(float seconds) {
  // Loads started by the events below wait for the next tick.
  for (auto& load : pending_) load.remaining -= seconds;
  std::vector<PendingLoad> due;
  // Loads still waiting move to the front. The stable order makes loads that are due together end
  // in the order they were started.
  auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                     [](const PendingLoad& l) { return l.remaining > kDue; });
  // Due loads leave pending_ before any event is raised, because a handler may start a load and
  // push into the vector during the loop below.
  std::move(split, pending_.end(), std::back_inserter(due));
  pending_.erase(split, pending_.end());
  for (auto& load : due) {
    auto ad = load.held ? load.held : load.ad.lock();
    // Fill is decided when the load ends, so SetFill also affects loads already under way.
    if (ad) ad->EndLoad(Fills(ad->format()));
  }

  if (onScreen_) {
    if (onScreen_->remaining > 0.0) {
      onScreen_->remaining -= seconds;
      // Clamped to exactly zero, so the check above stops further updates once the countdown has
      // ended. The panel stays up until Close.
      if (onScreen_->remaining <= kDue) onScreen_->remaining = 0.0;
      onScreen_->view->SetRemaining(static_cast<float>(onScreen_->remaining));
    }
    onScreen_->view->KeepOnTop();
  }
  // Repeated each tick, so the strip also follows a banner the app has released and a change of
  // canvas size.
  BannerChanged();
}

// ---- full-screen adverts ----

float LocalAdNetwork::CountdownSeconds() const {
  const std::string& text = Settings::Get(COUNTDOWN_KEY);
  if (text.empty()) return DEFAULT_COUNTDOWN_SECONDS;
  // strtof rather than from_chars: the WebAssembly standard library has no floating-point one.
  char* end = nullptr;
  float value = std::strtof(text.c_str(), &end);
  // strtof stops at the first character it cannot use, so the end check rejects "5s". The range
  // test is negated so that NaN, which fails every comparison, is rejected as well.
  if (end != text.c_str() + text.size() || !(value >= 1.f && value <= 60.f)) {
    eng::log::WarnOnce("ads:countdown",
                       "settings: ad_countdown_seconds must be a number from 1 to 60");
    return DEFAULT_COUNTDOWN_SECONDS;
  }
  return value;
}

bool LocalAdNetwork::Present(const std::shared_ptr<detail::LocalFullScreenAd>& ad) {
  // Refused before Consume, so the advert that could not be shown stays loaded.
  if (onScreen_) return false;
  ad->Consume();
  ++shown_[ad->format()];
  float seconds = CountdownSeconds();
  auto view = std::make_unique<AdPanelView>(
      eng::Engine::Get().scenes().overlayRoot(), ad->format(), ad->unitId(), seconds,
      [this] { Close(true); }, [this] { Close(false); });
  // Set before the app is notified, so a pause or opening handler that tries to show another
  // advert is refused.
  onScreen_ = OnScreen{ad, std::move(view), seconds};

  // What the platform does when another activity covers the app.
  auto& engine = eng::Engine::Get();
  engine.SetGameFrozen(true);
  engine.prefs().OnPause();
  engine.audio().SetPaused(true);
  engine.scenes().BroadcastPause(true);
  ad->Presented();
  return true;
}

void LocalAdNetwork::Close(bool watched) {
  // A repeated call finds nothing on screen and does nothing, so one showing gives one close
  // event.
  if (!onScreen_) return;
  OnScreen closing = std::move(*onScreen_);
  // Cleared before any notification, so a handler of the resume or close event can present the
  // next advert straight away.
  onScreen_.reset();
  closing.view.reset();

  auto& engine = eng::Engine::Get();
  engine.SetGameFrozen(false);
  engine.audio().SetPaused(false);
  engine.scenes().BroadcastPause(false);
  // Told last, when the game is running again and sound is back, so the reward and close handlers
  // act on a resumed app.
  closing.ad->Closed(watched);
}

bool LocalAdNetwork::Finish() {
  if (!onScreen_) return false;
  Close(true);
  return true;
}

bool LocalAdNetwork::Skip() {
  if (!onScreen_) return false;
  Close(false);
  return true;
}

std::optional<double> LocalAdNetwork::CountdownLeft() const {
  if (!onScreen_) return std::nullopt;
  // Zero means the countdown is over but the panel is still up; no value means no full-screen
  // advert is showing.
  return onScreen_->remaining;
}

// ---- banner ----

void LocalAdNetwork::BannerChanged() {
  auto banner = banner_.lock();
  if (!banner || !banner->OnScreen()) {
    // Hidden, not destroyed, so the same strip can be shown again for this banner.
    if (strip_) strip_->SetShown(false);
    return;
  }
  auto& scenes = eng::Engine::Get().scenes();
  // The strip can outlive its object in the scene, so a dead one is replaced as well as an absent
  // one.
  if (!strip_ || !strip_->Alive())
    strip_ = std::make_unique<BannerStripView>(scenes.overlayRoot(), banner->unitId());
  strip_->SetShown(true);
  strip_->Place(banner->position(), scenes.canvasSize());
  // Showing or rebuilding the strip must not leave it above a full-screen advert, so the panel is
  // raised again.
  if (onScreen_) onScreen_->view->KeepOnTop();
}

// ---- what the tester reads ----

std::string LocalAdNetwork::Showing() const {
  // A full-screen advert takes precedence over a banner shown at the same time.
  if (onScreen_) return AdFormatName(onScreen_->ad->format());
  return strip_ && strip_->Shown() ? AdFormatName(AdFormat::Banner) : "";
}

int LocalAdNetwork::ShownCount(const std::string& format) const {
  // Counts are kept by format and asked for by name, hence the search. Only Present adds to them,
  // so banners are not counted.
  for (const auto& [f, count] : shown_)
    if (format == AdFormatName(f)) return count;
  return 0;
}

}  // namespace services
