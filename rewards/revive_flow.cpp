// The shared revive offer: countdown, price ladder, advert, give-up.
#include "rewards/revive_flow.h"

#include <algorithm>
#include <cmath>

#include "app/back_key.h"
#include "app/i_game_callback.h"
#include "app/user_data.h"
#include "engine/button.h"
#include "engine/ease.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/schedule.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "rewards/dialog_common.h"
#include "rewards/message_dialog.h"
#include "services/language_manager.h"
#include "services/sound.h"
#include "services/text_keys.h"

// Offers a revive against a running countdown: coins, a rewarded advert or giving up, with the end
// of the clock counting as giving up. OnShow sets the price and the clock, Update drives the
// number and the progress image, and the click handlers lead to Revive or GiveUp, which remove the
// dialog and pass the result to gameCallback. Two flags keep the outcome single: isReviving marks
// a revive that is paid or earned but still pending, and done_ latches the first result, so later
// clicks, delayed calls and frames do nothing.
ReviveFlow::ReviveFlow(ReviveConfig config)
    : config_(std::move(config)),
      offer_({.rewardDelay = config_.adRewardDelay, .clickWhenNotReady = false}) {}

void ReviveFlow::Awake() {
  eng::Node* root = node();
  dialogTransform = root->FindDescendant("dialogTransform");
  progressImage = dynamic_cast<eng::Image*>(root->FindDescendant("progressImage"));
  countDownText = dynamic_cast<eng::Text*>(root->FindDescendant("countDownText"));
  coinNeedText = dynamic_cast<eng::Text*>(root->FindDescendant("coinNeedText"));
  btnGiveUp = root->FindDescendant("btnGiveUp");
  if (eng::Node* toast = root->FindDescendant("MessageDialog"))
    messageDialog = toast->GetBehaviour<MessageDialog>();
  BindButtons(root);
}

// The handler strings come from the config, so they must match those the dialog's layout gave its
// buttons. The root itself is tested too, then its children recursively.
void ReviveFlow::BindButtons(eng::Node* root) {
  if (auto* button = dynamic_cast<eng::Button*>(root)) {
    const std::string& handler = button->handler();
    if (handler == config_.coinHandler) button->onClick = [this] { OnClickUseCoin(); };
    if (handler == config_.watchHandler) button->onClick = [this] { OnClickWatch(); };
    if (handler == config_.giveUpHandler) button->onClick = [this] { OnClickGiveUp(); };
  }
  for (const auto& child : root->children()) BindButtons(child.get());
}

int ReviveFlow::PriceFor(int revivesUsed) const {
  if (config_.prices.empty()) return 0;
  // Past the end of the ladder the last price stays: with prices 10, 20 and 50, two revives used
  // cost 50, and so do five. A negative count is raised to 0 before the cast, which would
  // otherwise make it a huge index and pick the last price.
  const size_t step = static_cast<size_t>(std::max(0, revivesUsed));
  return config_.prices[std::min(step, config_.prices.size() - 1)];
}

void ReviveFlow::OnShow(int reviveTimeAd, int reviveTimeCoin) {
  // Back on the countdown gives up, as the give-up button does (even before it shows).
  BackAction::Set(node(), [this] { OnClickGiveUp(); });
  // Adverts and coins climb the same ladder: one revive of each kind counts as two used.
  coinNeed = PriceFor(reviveTimeAd + reviveTimeCoin);
  if (coinNeedText) coinNeedText->SetText("×" + std::to_string(coinNeed));
  timeLeft = config_.countDown;
  shownSecond_ = static_cast<int>(std::ceil(timeLeft));
  if (countDownText) countDownText->SetText(std::to_string(shownSecond_));
  if (progressImage) progressImage->SetFillAmount(1.f);
  giveUpShown_ = false;
  if (btnGiveUp) {
    btnGiveUp->SetScale(0.f);
    btnGiveUp->SetAlpha(0.f);
  }
}

void ReviveFlow::Update(float dt) {
  if (done_ || (isReviving && config_.stopCountdownOnReward)) return;
  timeLeft -= dt;
  if (timeLeft <= 0.f) {
    timeLeft = 0.f;
    GiveUp(config_.clickWhenTimedOut);
    return;
  }
  // Rounding up keeps a digit for its full second: 3.98 and 3.01 show 4, and 3.0 shows 3. The pop
  // therefore runs on a change of digit, not on each frame.
  const int second = static_cast<int>(std::ceil(timeLeft));
  if (second != shownSecond_) ShowSecond(second);
  if (progressImage) progressImage->SetFillAmount(timeLeft / config_.countDown);
}

void ReviveFlow::ShowSecond(int second) {
  shownSecond_ = second;
  if (countDownText) {
    countDownText->SetText(std::to_string(second));
    countDownText->SetScale(0.f);
    eng::tw::Scale(countDownText, 1.f, config_.popTime).SetEase(eng::Ease::OutBack);
  }
  if (config_.clockSound) sound::Play(&AudioManager::PlayClock);
  if (second == config_.giveUpShownAt && !giveUpShown_ && btnGiveUp) {
    giveUpShown_ = true;
    // Scale comes back at once and alpha fades in, undoing the two zeros set in OnShow.
    btnGiveUp->SetScale(1.f);
    eng::tw::Fade(btnGiveUp, 1.f, config_.giveUpFadeTime);
  }
}

void ReviveFlow::OnClickUseCoin() {
  if (isReviving || done_) return;
  // With clickBeforePaying the click sounds before the payment is tried; without it, it sounds
  // only when the payment fails. Either way one tap gives one click at most.
  if (config_.clickBeforePaying) sound::Play(&AudioManager::PlayClick);
  if (!UserData::UseCoin(coinNeed)) {
    if (!config_.clickBeforePaying) sound::Play(&AudioManager::PlayClick);
    const char* key =
        config_.notEnoughCoinsKey ? config_.notEnoughCoinsKey : TextKeys::MESSAGE_NO_ENOUGH_COIN;
    ShowMessage(GetLocaleString(key));
    return;
  }
  // Set as soon as the coins are taken, so another tap cannot pay twice and giving up is blocked
  // while Revive waits for the next frame.
  isReviving = true;
  if (config_.coinReviveNextFrame)
    eng::Engine::Get().scheduler().NextFrame(node(), [this] { Revive(true); });
  else
    Revive(true);
}

void ReviveFlow::OnClickWatch() {
  if (isReviving || done_) return;
  // isReviving is set when the advert is earned, not when it is requested, so an advert without a
  // reward leaves the other choices open.
  offer_.Show(node(), {.toast = [this](const std::string& msg) { ShowMessage(msg); },
                       .onEarned = [this] { isReviving = true; },
                       .onPaid = [this] { Revive(false); }});
}

void ReviveFlow::OnClickGiveUp() {
  // The back key arrives here too, so this guard keeps both routes from discarding a revive
  // already paid for.
  if (isReviving || done_) return;
  GiveUp(true);
}

void ReviveFlow::Revive(bool useCoin) {
  if (done_) return;
  done_ = true;
  // The callback is copied to a local because this behaviour goes away with its node, so the
  // lambda must not reach through this.
  IGameCallback* cb = gameCallback;
  DialogCommon::DetachAndDestroy(node(), [cb, useCoin] {
    if (cb) cb->OnRevived(useCoin);
  });
}

void ReviveFlow::GiveUp(bool click) {
  if (done_) return;
  done_ = true;
  if (click) sound::Play(&AudioManager::PlayClick);
  IGameCallback* cb = gameCallback;
  DialogCommon::DetachAndDestroy(node(), [cb] {
    if (cb) cb->OnGiveUp();
  });
}

void ReviveFlow::ShowMessage(const std::string& msg) {
  if (messageDialog) messageDialog->ShowMessage(msg);
}
