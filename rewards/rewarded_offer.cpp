// The rewarded offer: the advert, its link to the advert service, and the delayed payment.
#include "rewards/rewarded_offer.h"

#include "engine/engine.h"
#include "services/ads_manager.h"
#include "services/language_manager.h"
#include "services/sound.h"
#include "services/text_keys.h"

// What the advert service holds while the advert shows. The offer cuts it loose when it goes, so
// a report that comes later reaches nobody.
class RewardedOffer::Link : public IRewardedCallback {
 public:
  explicit Link(RewardedOffer* offer) : offer_(offer) {}
  void Detach() { offer_ = nullptr; }
  void OnAdComplete() override {
    if (offer_) offer_->OnEarned();
  }
  void OnAdClosed() override {
    if (offer_) offer_->OnClosed();
  }

 private:
  RewardedOffer* offer_;
};

RewardedOffer::~RewardedOffer() {
  Cancel();
}

bool RewardedOffer::Show(eng::Node* owner, Request request) {
  AdsManager* ads = AdsManager::Instance();
  if (!ads || !ads->IsRewardedAdReady()) {
    if (config_.clickWhenNotReady) sound::Play(&AudioManager::PlayClick);
    if (request.toast) request.toast(GetLocaleString(TextKeys::MESSAGE_ADS_NO_READY));
    return false;
  }
  Cancel();
  owner_ = eng::detail::NodeLink(owner);
  request_ = std::move(request);
  link_ = std::make_shared<Link>(this);
  showing_ = true;
  ads->ShowRewardedAd(link_);
  return true;
}

void RewardedOffer::Cancel() {
  if (link_) link_->Detach();
  link_.reset();
  eng::Engine::Get().scheduler().Cancel(payment_);
  payment_ = {};
  showing_ = false;
  owed_ = false;
}

void RewardedOffer::OnEarned() {
  if (!OwnerAlive()) return Cancel();
  owed_ = true;
  // A local copy: the call may destroy the owner, and this offer with it.
  if (auto earned = request_.onEarned) earned();
}

void RewardedOffer::OnClosed() {
  showing_ = false;
  if (link_) link_->Detach();
  link_.reset();
  if (!owed_ || !OwnerAlive()) return Cancel();
  payment_ = eng::Engine::Get().scheduler().After(owner_.node, config_.rewardDelay, [this] {
    payment_ = {};
    owed_ = false;
    if (auto paid = std::move(request_.onPaid)) paid();
  });
}
