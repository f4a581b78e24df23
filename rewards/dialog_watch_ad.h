// DialogWatchAd: the offer of 100 coins for one rewarded advert, paid through the opening
// screen's coin reward dialog.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "rewards/rewarded_offer.h"

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

namespace ui {
class KitButton;
}

class IGameCallback;
class MessageDialog;

class DialogWatchAd : public eng::Behaviour {
 public:
  // From the reward earned to the coins' payment.
  static constexpr float REWARD_DELAY = 0.5f;
  // Before the highlight starts, and the icon's rest and shake in each of its loops.
  static constexpr float HIGHLIGHT_DELAY = 0.5f;
  static constexpr float ICON_PAUSE = 1.f;
  static constexpr float ICON_SHAKE_DEGREES = 20.f;
  static constexpr float ICON_SHAKE_TIME = 1.2f;
  static constexpr int ICON_SHAKE_VIBRATO = 5;

  eng::Node* dialogTransform = nullptr;
  eng::Text* countLabel = nullptr;
  MessageDialog* messageDialog = nullptr;
  // Carries the shine bars; iconAd is the advert icon on it.
  ui::KitButton* btnWatch = nullptr;
  eng::Image* iconAd = nullptr;
  IGameCallback* dialogCb = nullptr;
  // Set once the advert's reward is being paid: a second watch is refused.
  bool givingReward = false;

  // Builds the dialog as the last child of dialogLayer; then OnShow gives it its callback.
  static DialogWatchAd* Create(eng::Node* dialogLayer, std::string name = "WatchAdDialog");

  // Sets the callback; the highlight starts half a second later.
  void OnShow(IGameCallback* cb);
  void OnClickWatch();
  void OnClickClose();
  // Stops the highlight and destroys the dialog at once.
  void CloseDialog();
  void ShowMessage(const std::string& msg);

  // Shown: the entrance and the amount.
  void Start() override;

 private:
  RewardedOffer offer_{{.rewardDelay = REWARD_DELAY, .clickWhenNotReady = false}};
};
