// DialogKnockSc: the knock offer ("KnockDialog"): smash a tray shape into a single block for coins
// (100, 140, 180 as the game's knocks are used) or for a rewarded advert. Opened by a shape's
// hammer, or by the end test when nothing fits, where closing it ends the game.
#pragma once

#include <functional>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "rewards/rewarded_offer.h"

class MessageDialog;
class Shape1010Sc;

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

class DialogKnockSc : public eng::Behaviour {
 public:
  static constexpr const char* NODE_NAME = "KnockDialog";
  static constexpr eng::Vec2 REST{0.f, 50.f};
  // The shape is shown this much larger than in the tray.
  static constexpr float SHAPE_SCALE = 1.7f;
  // From the advert's reward to the knock.
  static constexpr float AD_KNOCK_DELAY = 0.5f;
  // The hammer's loop.
  static constexpr float HAMMER_FADE_TIME = 0.2f;
  static constexpr float HAMMER_SWING = 24.f;
  static constexpr float HAMMER_SWING_TIME = 0.5f;
  static constexpr float HAMMER_PAUSE = 0.2f;

  int coinNeed = 0;
  int shapeIndex = -1;
  bool gameOver = false;
  // The player chose a knock (paid with coins, or by the advert) of the shape in that slot.
  std::function<void(bool fromStar, int slot)> onKnockChosen;
  // The dialog the end test opened was closed: the game ends.
  std::function<void()> onGaveUp;
  MessageDialog* messageDialog = nullptr;

  eng::Node* dialogTransform = nullptr;
  eng::Text* titleText = nullptr;
  eng::Text* priceText = nullptr;
  eng::Text* leftText = nullptr;
  eng::Node* shapeHolder = nullptr;
  eng::Image* hammerImage = nullptr;
  Shape1010Sc* shape = nullptr;

  // Builds the dialog as the last child of dialogLayer; OnShow fills it.
  static DialogKnockSc* Create(eng::Node* dialogLayer);

  // Title "No Move" when the end test opened it, else "Knock Shape"; the price as "×" and the
  // price, the knocks left as the number and "×"; the shape; the hammer's loop.
  void OnShow(bool gameover, int shapeId, int shapeColor, int shapeIndex, int price,
              int hammerLeft);
  void OnClickUseStar();
  // A rewarded advert; the knock half a second after it was watched.
  void OnWatchAd();
  void OnClickClose();

 private:
  void StartKnock(bool fromStar);
  void ShowMessage(const std::string& msg);

  // A knock was chosen: the buttons do nothing more.
  bool chosen_ = false;
  RewardedOffer offer_{{.rewardDelay = AD_KNOCK_DELAY, .clickWhenNotReady = false}};
};
