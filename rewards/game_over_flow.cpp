// The shared end-of-game dialog: count-up, new best, the paid reward and the buttons.
#include "rewards/game_over_flow.h"

#include <string>
#include <utility>

#include "app/common_utils.h"
#include "app/scene_controller.h"
#include "app/user_data.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/schedule.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "rewards/coin_item.h"
#include "rewards/dialog_coin_bonus.h"
#include "rewards/dialog_common.h"
#include "rewards/message_dialog.h"
#include "services/ads_manager.h"
#include "services/audio_manager.h"
#include "services/language_manager.h"
#include "services/sound.h"
#include "services/text_keys.h"

namespace {

// Runs the end of a game as a chain of timed steps: OnShow resets the numbers, CountScore counts
// them up, OnCountDone marks a new best, and ShowReward opens the two ways of collecting. Both end
// in GiveCoinBonus, which opens the coin dialog with this object as its callback;
// OnCoinBonusComplete then swaps the reward's buttons for restart and home. canClick is the gate
// shared by the four click handlers, open while a choice is awaited. Awake has to find the parts
// before OnShow can fill them.
template <typename T>
T* Part(eng::Node* root, std::string_view name) {
  return dynamic_cast<T*>(root->FindDescendant(name));
}

}  // namespace

GameOverFlow::GameOverFlow(GameOverConfig config)
    : config_(std::move(config)), offer_({.rewardDelay = config_.adRewardDelay}) {}

void GameOverFlow::Awake() {
  eng::Node* root = node();
  dialogTransform = root->FindDescendant("dialogTransform");
  dialogLayer = root->FindDescendant("dialogLayer");
  if (eng::Node* toast = root->FindDescendant("MessageDialog"))
    messageDialog = toast->GetBehaviour<MessageDialog>();
  scoreText = Part<eng::Text>(root, "scoreText");
  bestText = Part<eng::Text>(root, "bestText");
  newBestIcon = root->FindDescendant("newBestIcon");
  rewardSection = root->FindDescendant("rewardSection");
  coinIcon = root->FindDescendant("coinIcon");
  coinAddText = Part<eng::Text>(root, "coinAddText");
  buttonSection = root->FindDescendant("buttonSection");

  // Buttons are matched by their handler string, not by node name, and the walk covers the whole
  // tree, so several buttons with one handler would each get the callback. walk is a std::function
  // because the lambda has to call itself.
  auto bind = [root](std::string_view handler, std::function<void()> fn) {
    std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
      if (auto* button = dynamic_cast<eng::Button*>(n); button && button->handler() == handler)
        button->onClick = fn;
      for (const auto& child : n->children()) walk(child.get());
    };
    walk(root);
  };
  bind("OnClickDefaultBonus", [this] { OnClickDefaultBonus(); });
  bind("OnClickWatch", [this] { OnClickWatch(); });
  bind("OnClickRestart", [this] { OnClickRestart(); });
  bind("OnClickHome", [this] { OnClickHome(); });

  // Taps stay blocked through the entrance and the count until ShowReward opens the gate. The icon
  // is hidden by scale 0, the value its pop later starts from.
  canClick = false;
  if (newBestIcon) newBestIcon->SetScale(0.f);
  DialogCommon::PlayEntrance(root, dialogTransform, config_.rest);
}

int GameOverFlow::GetCoinBonus(int score) const {
  return config_.coinReward ? config_.coinReward(score) : 0;
}

void GameOverFlow::OnShow(int score, int best) {
  gameScore = score;
  bestScore = best;
  if (scoreText) scoreText->SetText("0");
  if (bestText) bestText->SetText("0");
  // The amount is fixed here, before the count, and both ways of collecting use this stored value.
  // A config without a coinReward rule pays 0.
  coinRewardOfGame = GetCoinBonus(score);
  if (coinAddText) coinAddText->SetText("+" + std::to_string(coinRewardOfGame));
  if (rewardSection) rewardSection->SetActive(false);
  if (buttonSection) buttonSection->SetActive(false);
  eng::Engine::Get().scheduler().After(node(), config_.countDelay, [this] { CountScore(); });
}

void GameOverFlow::CountScore() {
  // With both numbers at 0 nothing moves, so the counting sound is left out.
  if (gameScore > 0 || bestScore > 0) sound::Play(&AudioManager::PlayScoreCounting);
  if (bestText)
    eng::tw::Count(0, bestScore, config_.countTime,
                   [this](int v) { bestText->SetText(std::to_string(v)); })
        .SetEase(eng::Ease::Linear)
        .SetTarget(bestText);
  // The flow goes on from the score's count; the best's count takes the same time and triggers
  // nothing. Without a scoreText the next step is called directly, otherwise the reward would not
  // appear.
  if (scoreText)
    eng::tw::Count(0, gameScore, config_.countTime,
                   [this](int v) { scoreText->SetText(std::to_string(v)); })
        .SetEase(eng::Ease::Linear)
        .SetTarget(scoreText)
        .OnComplete([this] { OnCountDone(); });
  else
    OnCountDone();
}

void GameOverFlow::OnCountDone() {
  float wait = config_.rewardWait;
  // The best already includes this game, so an equal best is this game's.
  if (gameScore >= bestScore) {
    if (newBestIcon) {
      newBestIcon->SetActive(true);
      newBestIcon->SetScale(0.f);
      eng::tw::Scale(newBestIcon, 1.f, config_.newBestPopTime).SetEase(eng::Ease::OutBack);
    }
    sound::Play(&AudioManager::PlayBest);
    // With the default timings a score of 120 against a best of 120 waits 1.2 s, which leaves time
    // for the pop; 80 against 120 keeps the 0.5 s.
    wait = config_.newBestRewardWait;
  }
  eng::Engine::Get().scheduler().After(node(), wait,
                                       [this] { BeforeReward([this] { ShowReward(); }); });
}

void GameOverFlow::ShowReward() {
  if (rewardSection) rewardSection->SetActive(true);
  sound::Play(&AudioManager::PlayGameOverBonus);
  canClick = true;
}

void GameOverFlow::OnClickDefaultBonus() {
  if (!canClick) return;
  sound::Play(&AudioManager::PlayClick);
  // Closed before paying, so a second tap cannot pay the same reward again.
  canClick = false;
  GiveCoinBonus({0.f, 0.f}, coinRewardOfGame, false);
}

void GameOverFlow::OnClickWatch() {
  if (!canClick) return;
  // canClick stays true until the advert has earned the reward, so an advert that earns nothing
  // leaves both choices usable. onEarned closes it ahead of the payment, which keeps the collect
  // button from paying as well during the delay.
  offer_.Show(node(), {.toast = [this](const std::string& msg) { ShowMessage(msg); },
                       .onEarned = [this] { canClick = false; },
                       .onPaid = [this] { PayTripled(); }});
}

void GameOverFlow::PayTripled() {
  // A reward of 20 with the factor 3 shows "+20 × 3" and pays 60.
  const int amount = coinRewardOfGame * config_.adMultiply;
  if (coinAddText)
    coinAddText->SetText("+" + std::to_string(coinRewardOfGame) + " × " +
                         std::to_string(config_.adMultiply));
  GiveCoinBonus({0.f, 0.f}, amount, false);
}

void GameOverFlow::OnClickRestart() {
  if (!canClick) return;
  sound::Play(&AudioManager::PlayClick);
  canClick = false;
  if (gameCallback) gameCallback->OnRestart();
}

void GameOverFlow::OnClickHome() {
  if (!canClick) return;
  sound::Play(&AudioManager::PlayClick);
  canClick = false;
  SceneController::GotoIndexScene();
}

void GameOverFlow::RefreshCoinAmount() {
  if (eng::Node* widget = GetCoinItem())
    if (auto* coins = widget->GetBehaviour<CoinItem>()) coins->RefreshCoinCount();
}

void GameOverFlow::GiveCoinBonus(eng::Vec2, int amount, bool showAdsOnComplete) {
  eng::Node* layer = dialogLayer ? dialogLayer : node();
  // std::exchange hands over coinsOwed and leaves 0 behind, so a later payment does not count the
  // same coins again.
  DialogCoinBonus::Create(layer)->ShowBonus(this, amount, showAdsOnComplete,
                                            std::exchange(coinsOwed, 0));
}

eng::Node* GameOverFlow::GetCoinItem() {
  return node()->FindChild("CoinItem");
}

void GameOverFlow::AddCoinAmount(int amount) {
  CommonUtils::VibrateShort();
  // The balance changes before the widget is refreshed. With no widget in place the coins are
  // still credited.
  UserData::AddCoin(amount);
  if (eng::Node* widget = GetCoinItem())
    if (auto* coins = widget->GetBehaviour<CoinItem>()) {
      coins->ShowBurst();
      coins->RefreshCoinCount();
    }
}

void GameOverFlow::OnCoinBonusComplete(bool) {
  eng::Engine::Get().scheduler().After(node(), config_.buttonsDelay, [this] {
    if (rewardSection) rewardSection->SetActive(false);
    if (buttonSection) {
      buttonSection->SetActive(true);
      // Alpha goes to 0 before the fade, so the buttons do not flash up at full strength when the
      // section becomes active.
      buttonSection->SetAlpha(0.f);
      eng::tw::Fade(buttonSection, 1.f, config_.buttonsFadeTime);
    }
    // The gate now serves restart and home; the collect and advert buttons that share it were
    // hidden in this same step.
    canClick = true;
  });
}

void GameOverFlow::ShowMessage(const std::string& msg) {
  if (messageDialog) messageDialog->ShowMessage(msg);
}
