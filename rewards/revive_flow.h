// ReviveFlow: the revive offer the games share. An 8 s countdown ring runs down; the player pays
// the price of this revive (a ladder per game: each revive of a game costs the next step) or
// watches a rewarded advert, or gives up (the button appears late in the countdown, and the
// countdown's end gives up too). The screen hears OnRevived(useCoin) or OnGiveUp() through its
// IGameCallback, and the dialog goes.
#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "rewards/rewarded_offer.h"

class IGameCallback;
class MessageDialog;

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

// What differs between the games' revive offers.
struct ReviveConfig {
  // The coin price of the first, second, ... revive of a game; past the end, the last.
  std::vector<int> prices;
  float countDown = 8.f;
  // The give-up button appears when the shown whole seconds reach this, fading in.
  int giveUpShownAt = 4;
  float giveUpFadeTime = 0.5f;
  // The countdown number pops in this long at each new second; with the clock sound or without.
  float popTime = 0.2f;
  bool clockSound = true;
  // Once an advert's reward is owed the countdown stops; otherwise it runs on, and its end gives
  // up (the owed revive is dropped with the dialog).
  bool stopCountdownOnReward = true;
  // The countdown's end gives up with the click sound, as the button does; or silently.
  bool clickWhenTimedOut = true;
  // The coin button clicks before paying; otherwise it clicks only when the coins do not suffice.
  bool clickBeforePaying = true;
  // A paid revive happens on the next frame instead of at once.
  bool coinReviveNextFrame = false;
  // The toast's text key when the coins do not suffice.
  const char* notEnoughCoinsKey = nullptr;
  // From the advert's close to the revive.
  float adRewardDelay = 0.5f;
  // The handlers of the three buttons (the games name them differently).
  const char* coinHandler = "OnClickUseCoin";
  const char* watchHandler = "OnClickWatch";
  const char* giveUpHandler = "OnGiveUp";
};

// Lives on the dialog's root (ReviveLayout builds one); its parts are found by name when it is
// attached: "dialogTransform", "progressImage", "countDownText", "coinNeedText", "btnGiveUp" and
// the toast "MessageDialog".
class ReviveFlow : public eng::Behaviour {
 public:
  eng::Node* dialogTransform = nullptr;
  MessageDialog* messageDialog = nullptr;
  eng::Image* progressImage = nullptr;
  eng::Text* countDownText = nullptr;
  eng::Text* coinNeedText = nullptr;
  eng::Node* btnGiveUp = nullptr;

  float timeLeft = 0.f;
  int coinNeed = 0;
  // A revive is under way (paid, or its advert's reward owed): the buttons do nothing more.
  bool isReviving = false;
  // The screen that opened the offer.
  IGameCallback* gameCallback = nullptr;

  explicit ReviveFlow(ReviveConfig config);

  void Awake() override;
  // The countdown.
  void Update(float dt) override;

  // The price of revive number reviveTimeAd + reviveTimeCoin (counted from 0), the countdown at
  // its full length, the give-up button hidden.
  void OnShow(int reviveTimeAd, int reviveTimeCoin);
  // The price from the ladder for a revive count.
  int PriceFor(int revivesUsed) const;

  void OnClickUseCoin();
  void OnClickWatch();
  void OnClickGiveUp();

 private:
  void BindButtons(eng::Node* root);
  void ShowSecond(int second);
  void Revive(bool useCoin);
  void GiveUp(bool click);
  void ShowMessage(const std::string& msg);

  ReviveConfig config_;
  RewardedOffer offer_;
  int shownSecond_ = 0;
  bool giveUpShown_ = false;
  bool done_ = false;
};
