// DialogNextBuff2048: the offer of the next-number preview ("ShowNextDialog"): 20 minutes of seeing
// the next number for 75 coins or a rewarded advert.
#pragma once

#include "engine/behaviour.h"
#include "rewards/rewarded_offer.h"

class IGameCallback;
class MessageDialog;

namespace eng {
class Node;
class Text;
}  // namespace eng

class DialogNextBuff2048 : public eng::Behaviour {
 public:
  static constexpr float REWARD_DELAY = 0.5f;

  eng::Node* dialogTransform = nullptr;
  eng::Text* revivePrice = nullptr;
  int coinNeed = 0;
  bool canClick = true;
  IGameCallback* gameCallback = nullptr;
  MessageDialog* messageDialog = nullptr;

  DialogNextBuff2048() : offer_({.rewardDelay = REWARD_DELAY}) {}

  static DialogNextBuff2048* Create(eng::Node* dialogLayer, const char* name,
                                    IGameCallback* callback, MessageDialog* toast);

  void OnClickUseCoin();
  void OnClickWatch();
  void OnClickClose();

 private:
  // The preview starts now; the screen shows it and the dialog goes.
  void Activate(bool useCoin);
  void Toast(const std::string& message);

  RewardedOffer offer_;
};
