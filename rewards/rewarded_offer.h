// RewardedOffer: one rewarded advert offered by a dialog, row or screen. It owns the link the
// advert service reports to, so the reward can only reach an owner that still exists: a destroyed
// owner (its dialog closed, its screen left) or a destroyed offer cancels the pending reward.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/schedule.h"
#include "engine/tween_link.h"

namespace eng {
class Node;
}

class RewardedOffer {
 public:
  struct Config {
    // From the advert's close (the reward earned) to the payment.
    float rewardDelay = 0.5f;
    // The click sound together with the "Ads not ready..." toast.
    bool clickWhenNotReady = true;
  };
  // What the owner does with the offer. Every call reaches the owner only while its node lives.
  struct Request {
    // Shows "Ads not ready...".
    std::function<void(const std::string& message)> toast = {};
    // The advert reported the reward: runs at once (to block the owner's buttons).
    std::function<void()> onEarned = {};
    // The owed reward, paid rewardDelay after the advert closed.
    std::function<void()> onPaid = {};
  };

  RewardedOffer() : RewardedOffer(Config{}) {}
  explicit RewardedOffer(Config config) : config_(config) {}
  ~RewardedOffer();
  RewardedOffer(const RewardedOffer&) = delete;
  RewardedOffer& operator=(const RewardedOffer&) = delete;

  // Shows a rewarded advert for `owner` (a dialog, a row, a screen's controller) when one is
  // ready and returns true; otherwise the click sound (unless configured off) and the toast, and
  // false. An advert closed early pays nothing.
  bool Show(eng::Node* owner, Request request);

  // An advert of this offer is on screen.
  bool showing() const { return showing_; }
  // Earned and not yet paid (a reward whose owner went is owed to nobody).
  bool owed() const { return owed_ && owner_.Alive(); }
  // Forgets the advert on screen and the reward owed.
  void Cancel();

 private:
  class Link;
  void OnEarned();
  void OnClosed();
  bool OwnerAlive() const { return owner_.Alive(); }

  Config config_;
  eng::detail::NodeLink owner_;
  Request request_;
  std::shared_ptr<Link> link_;
  eng::ScheduleHandle payment_;
  bool showing_ = false;
  bool owed_ = false;
};
