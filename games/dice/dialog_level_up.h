// DialogLevelUp: the dice level reached: the bar fills and the level number turns into the new
// one; it pays 25 coins (an interstitial afterwards from level 4), or 150 after a rewarded
// advert, through the screen's coin reward dialog.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "rewards/rewarded_offer.h"

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

class IGameCallback;
class MessageDialog;

class DialogLevelUp : public eng::Behaviour {
 public:
  static constexpr const char* NODE_NAME = "LevelUpDialog";
  static constexpr eng::Vec2 ENTRANCE_FROM{0.f, 230.f};
  static constexpr eng::Vec2 REST{0.f, 185.f};
  static constexpr float ENTRANCE_TIME = 0.85f;
  static constexpr float FILL_DELAY = 0.5f;
  static constexpr float FILL_TIME = 0.95f;
  static constexpr float LEVEL_FADE_OUT = 0.2f;
  static constexpr float LEVEL_FADE_IN = 0.5f;
  static constexpr float REWARD_DELAY = 0.5f;

  eng::Node* dialogTransform = nullptr;
  MessageDialog* messageDialog = nullptr;
  eng::Image* progressImage = nullptr;
  eng::Text* levelText = nullptr;
  eng::Text* rewardText = nullptr;
  eng::Text* rewardRvText = nullptr;
  bool isRewarding = false;
  IGameCallback* game = nullptr;

  // Builds the dialog as the last child of dialogLayer, with the screen's toast; OnShow starts it.
  static DialogLevelUp* Create(eng::Node* dialogLayer, MessageDialog* toast);

  void Start() override;
  // The bar fills, and the level shown turns from newLevel - 1 into newLevel.
  void OnShow(IGameCallback* cb, int newLevel);
  void OnClickContinue();
  void OnClickTripleReward();

 private:
  void Close();

  RewardedOffer offer_{{.rewardDelay = REWARD_DELAY, .clickWhenNotReady = false}};
};
