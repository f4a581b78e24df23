// The dice reward dialog's behaviour.
#include "games/dice/dialog_dice_reward.h"

#include "app/i_game_callback.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "games/dice/rules/utils_merged.h"
#include "rewards/dialog_common.h"
#include "rewards/message_dialog.h"
#include "services/sound.h"

// Slides and fades the dialog in, then pays the dice reward through dialogCb and closes. The plain
// button pays at once; the other goes through offer_ and pays only in onPaid. OnShow has to supply
// dialogCb first, since without it the dialog closes with nothing paid.
void DialogDiceReward::Start() {
  node()->SetAlpha(0.f);
  dialogTransform->SetPosition(ENTRANCE_FROM);
  // Unscaled time lets the entrance run even while game time is stopped. OutBack carries the panel
  // a little past REST before it settles.
  eng::tw::Move(dialogTransform, REST, ENTRANCE_TIME).SetEase(eng::Ease::OutBack).SetUnscaledTime();
  eng::tw::Fade(node(), 1.f, ENTRANCE_TIME).SetUnscaledTime();
  coinTextDefault->SetText("+" + std::to_string(UtilsMerged::DICE_COIN_REWARD));
  coinTextDouble->SetText("+" + std::to_string(UtilsMerged::DICE_COIN_REWARD_RV));
  givingReward = false;
}

void DialogDiceReward::OnClickClose() {
  sound::Play(&AudioManager::PlayClick);
  Close();
}

void DialogDiceReward::OnClickGetCoin() {
  // Once the advert's reward is earned, the plain claim is ignored while the larger payment is
  // pending.
  if (givingReward) return;
  if (dialogCb) dialogCb->GiveCoinBonus({0.f, 0.f}, UtilsMerged::DICE_COIN_REWARD, true);
  Close();
}

void DialogDiceReward::OnClickGetDoubleWatch() {
  if (givingReward) return;
  offer_.Show(node(),
              {.toast =
                   [this](const std::string& msg) {
                     if (messageDialog) messageDialog->ShowMessage(msg);
                   },
               .onEarned = [this] { givingReward = true; },
               .onPaid =
                   [this] {
                     if (dialogCb)
                       dialogCb->GiveCoinBonus({0.f, 0.f}, UtilsMerged::DICE_COIN_REWARD_RV, false);
                     Close();
                   }});
}

void DialogDiceReward::Close() {
  // The callback is copied to a local so that the closing step does not need this dialog's
  // members, which go with the node.
  IGameCallback* cb = dialogCb;
  DialogCommon::DetachAndDestroy(node(), [cb] {
    if (cb) cb->OnDialogClosed();
  });
}
