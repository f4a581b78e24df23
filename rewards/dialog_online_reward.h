// DialogOnlineReward: the online gift's dialog. The plain button pays 60 coins; watching a
// rewarded advert pays 180. Either way the screen's coin reward dialog pays and the count restarts.
#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"
#include "rewards/rewarded_offer.h"

class IGameCallback;
class MessageDialog;

namespace eng {
class Node;
class Text;
}  // namespace eng

class DialogOnlineReward : public eng::Behaviour {
 public:
  static constexpr const char* NODE_NAME = "DialogOnlineReward";
  // From the reward of the advert to the coins.
  static constexpr float ADVERT_REWARD_DELAY = 0.5f;

  eng::Node* dialogTransform = nullptr;
  MessageDialog* messageDialog = nullptr;
  eng::Text* coinTextDefault = nullptr;
  eng::Text* coinTextDouble = nullptr;
  IGameCallback* dialogCb = nullptr;
  // Set once the advert's reward is being paid: both buttons are spent.
  bool givingReward = false;

  // Builds the dialog as the last child of dialogLayer; the opening screen sets dialogCb.
  static DialogOnlineReward* Create(eng::Node* dialogLayer);

  // Finds the parts and slides the panel in.
  void Awake() override;

  void OnShow(IGameCallback* cb) { dialogCb = cb; }
  // 60 coins through the screen, the gift collected, the dialog gone.
  void OnClickGetCoin();
  // A rewarded advert when one is ready; otherwise the toast "Ads not ready...".
  void OnClickGetDoubleWatch();
  // The gift stays ready; nothing is reported.
  void OnClickClose();
  void ShowMessage(const std::string& msg);

 private:
  void Pay(int amount);
  RewardedOffer offer_{{.rewardDelay = ADVERT_REWARD_DELAY, .clickWhenNotReady = false}};
};
