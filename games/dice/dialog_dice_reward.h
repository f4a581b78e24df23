// DialogDiceReward: the dice jar filled by an explosion pays 50 coins (an interstitial
// afterwards), or 150 after a rewarded advert, through the screen's coin reward dialog.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "rewards/rewarded_offer.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

class IGameCallback;
class MessageDialog;

class DialogDiceReward : public eng::Behaviour {
 public:
  static constexpr const char* NODE_NAME = "DiceRewardDialog";
  static constexpr eng::Vec2 ENTRANCE_FROM{0.f, 520.f};
  static constexpr eng::Vec2 REST{0.f, 220.f};
  static constexpr float ENTRANCE_TIME = 0.7f;
  static constexpr float REWARD_DELAY = 0.5f;

  eng::Node* dialogTransform = nullptr;
  MessageDialog* messageDialog = nullptr;
  eng::Text* coinTextDefault = nullptr;
  eng::Text* coinTextDouble = nullptr;
  IGameCallback* dialogCb = nullptr;
  bool givingReward = false;

  static DialogDiceReward* Create(eng::Node* dialogLayer, MessageDialog* toast);

  void Start() override;
  void OnShow(IGameCallback* cb) { dialogCb = cb; }
  void OnClickClose();
  void OnClickGetCoin();
  void OnClickGetDoubleWatch();

 private:
  void Close();

  RewardedOffer offer_{{.rewardDelay = REWARD_DELAY, .clickWhenNotReady = false}};
};
