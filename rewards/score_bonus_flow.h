// ScoreBonusFlow: the score-milestone bonus dialog the games share: the plain coins (followed by an
// interstitial when paid) or more coins after a rewarded advert, both paid through the screen's
// coin reward dialog once this dialog has left the dialog layer.
#pragma once

#include "engine/behaviour.h"
#include "rewards/rewarded_offer.h"

class IGameCallback;
class MessageDialog;

class ScoreBonusFlow : public eng::Behaviour {
 public:
  int bonusDefault = 0;
  int bonusAds = 0;
  bool canClick = true;
  IGameCallback* gameCallback = nullptr;
  // The toast of "Ads not ready..." (the screen's).
  MessageDialog* messageDialog = nullptr;

  // rewardDelay: from the advert's reward to its payment.
  explicit ScoreBonusFlow(float rewardDelay) : offer_({.rewardDelay = rewardDelay}) {}

  // The plain reward: click sound, then the dialog leaves the layer, asks the screen for
  // bonusDefault coins with the interstitial after them, and goes.
  void TakeDefault();
  // A rewarded advert if one is ready (once watched clicks are blocked; rewardDelay later the
  // dialog leaves the layer, asks for bonusAds coins without an interstitial, and goes);
  // otherwise click sound and the toast.
  void Watch();

 private:
  void Pay(int amount, bool showAdsOnComplete);

  RewardedOffer offer_;
};
