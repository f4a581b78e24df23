// Implemented by whoever shows a rewarded advert.
#pragma once

class IRewardedCallback {
 public:
  virtual ~IRewardedCallback() = default;
  // The advert closed (watched or not); the reward, if any, was reported before.
  virtual void OnAdClosed() = 0;
  // The advert was watched to the end: grant the reward.
  virtual void OnAdComplete() = 0;
};
