// GameOverFlow: the end-of-game dialog the games share: the score and the best score count up, a
// new best pops its icon, then the game's coins are paid through the coin reward dialog (three
// times as many after a rewarded advert), and restart and home appear. Each game's dialog derives
// from it with its own reward rule and timings.
#pragma once

#include <functional>

#include "app/i_game_callback.h"
#include "engine/behaviour.h"
#include "rewards/rewarded_offer.h"

class MessageDialog;

namespace eng {
class Node;
class Text;
}  // namespace eng

// What differs between the games' end-of-game dialogs.
struct GameOverConfig {
  // The coins a score pays.
  std::function<int(int score)> coinReward;
  // The reward's factor after a rewarded advert.
  int adMultiply = 3;
  // Where the panel rests after its entrance.
  eng::Vec2 rest{0.f, 0.f};
  // From OnShow to the count, and the count's length.
  float countDelay = 0.5f;
  float countTime = 1.f;
  // After the count: the pause before the reward, longer when a new best was shown.
  float rewardWait = 0.5f;
  float newBestRewardWait = 1.2f;
  float newBestPopTime = 0.2f;
  // From the advert's reward to the payment.
  float adRewardDelay = 0.5f;
  // From the payment's end to the buttons, and their fade.
  float buttonsDelay = 0.5f;
  float buttonsFadeTime = 0.5f;
};

// Lives on the dialog's root, whose parts GameOverLayout builds (found by name when attached).
// It is the callback of the coin reward dialog it opens in its own dialog layer, paying into the
// widget "CoinItem" the screen moves into it.
class GameOverFlow : public eng::Behaviour, public IGameCallback {
 public:
  eng::Node* dialogTransform = nullptr;
  eng::Node* dialogLayer = nullptr;
  MessageDialog* messageDialog = nullptr;
  eng::Text* scoreText = nullptr;
  eng::Text* bestText = nullptr;
  eng::Node* newBestIcon = nullptr;
  eng::Node* rewardSection = nullptr;
  eng::Node* coinIcon = nullptr;
  eng::Text* coinAddText = nullptr;
  eng::Node* buttonSection = nullptr;

  int gameScore = 0;
  int bestScore = 0;
  int coinRewardOfGame = 0;
  // Coins of this reward the screen recorded as owed when the game ended; the first payment
  // counts them in.
  int coinsOwed = 0;
  bool canClick = false;
  IGameCallback* gameCallback = nullptr;

  explicit GameOverFlow(GameOverConfig config);

  // Parts found, buttons bound, clicks blocked, the entrance.
  void Awake() override;

  // Both numbers at 0, the reward computed, reward and buttons hidden; the count follows.
  void OnShow(int score, int best);
  int GetCoinBonus(int score) const;

  void OnClickDefaultBonus();
  void OnClickWatch();
  void OnClickRestart();
  void OnClickHome();

  // ---- IGameCallback, for the coin reward dialog ----
  void RefreshCoinAmount() override;
  // A coin reward dialog in this dialog's own layer; the position is not used.
  void GiveCoinBonus(eng::Vec2 worldPos, int amount, bool showAdsOnComplete) override;
  eng::Node* GetCoinItem() override;
  void AddCoinAmount(int amount) override;
  // The buttons, a moment later.
  void OnCoinBonusComplete(bool defaultReward) override;

 protected:
  // A step of the game's own between the count and the reward (drop numbers shows the best
  // numbers of the game); it calls `next` when it is done. By default the reward follows at once.
  virtual void BeforeReward(std::function<void()> next) { next(); }

 private:
  void CountScore();
  void OnCountDone();
  void ShowReward();
  void ShowMessage(const std::string& msg);
  // The advert's reward: the game's coins times the factor.
  void PayTripled();

  GameOverConfig config_;
  RewardedOffer offer_;
};
