// The knock offer's choices and the hammer's loop.
#include "games/block/dialog_knock_sc.h"

#include <string>

#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/schedule.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "games/block/shape1010_sc.h"
#include "rewards/dialog_common.h"
#include "rewards/message_dialog.h"
#include "services/ads_manager.h"
#include "services/audio_manager.h"
#include "services/language_change_listner.h"
#include "services/language_manager.h"
#include "services/sound.h"
#include "services/text_keys.h"
#include "shell/game_screen.h"

// Keeps the price and the slot for the clicks that follow: OnClickUseStar spends coinNeed and
// StartKnock reports shapeIndex. Call it once for each dialog, as every call adds another shape to
// the holder and another endless hammer loop.
void DialogKnockSc::OnShow(bool gameover, int shapeId, int shapeColor, int index, int price,
                           int hammerLeft) {
  gameOver = gameover;
  shapeIndex = index;
  coinNeed = price;
  if (titleText) {
    auto* label = titleText->GetBehaviour<LanguageChangeListner>();
    if (!label) label = titleText->AddBehaviour<LanguageChangeListner>();
    label->SetKey(gameover ? TextKeys::KNOCK_TITLE_NO_MOVE : TextKeys::KNOCK_TITLE_KNOCK_SHAPE);
  }
  // The price beside its coin, as a number: "100".
  if (priceText) priceText->SetText(std::to_string(price));
  if (leftText) leftText->SetText(std::to_string(hammerLeft) + "×");
  if (shapeHolder) {
    shape = Shape1010Sc::Create(shapeHolder, "KnockShape");
    shape->InitShapeInfo(shapeId, shapeColor, index);
    shape->node()->SetPosition(0.f, 0.f);
    shape->node()->SetScale(SHAPE_SCALE);
    shape->ShowRotateIcon(false);
  }
  if (hammerImage) {
    hammerImage->SetAlpha(0.f);
    hammerImage->SetRotation(0.f);
    // One round takes 1.1 seconds: 0.2 to fade in, 0.5 to swing, 0.2 to fade out and 0.2 of pause.
    // It starts from the zero alpha and rotation set just above.
    eng::tw::NewSequence()
        .Append(eng::tw::Fade(hammerImage, 1.f, HAMMER_FADE_TIME))
        .Append(eng::tw::Rotate(hammerImage, HAMMER_SWING, HAMMER_SWING_TIME))
        .Append(eng::tw::Fade(hammerImage, 0.f, HAMMER_FADE_TIME))
        .AppendInterval(HAMMER_PAUSE)
        .SetLoops(-1)
        .SetTarget(hammerImage);
  }
}

void DialogKnockSc::OnClickUseStar() {
  if (chosen_) return;
  sound::Play(&AudioManager::PlayClick);
  // When the coins are refused the dialog stays open with chosen_ still false, so the player can
  // watch the advert or close it instead.
  if (UserData::UseCoin(coinNeed))
    StartKnock(true);
  else
    ShowMessage(GetLocaleString(TextKeys::MESSAGE_NO_ENOUGH_COIN));
}

void DialogKnockSc::OnWatchAd() {
  if (chosen_) return;
  // The reward and the knock are AD_KNOCK_DELAY apart. Setting chosen_ as soon as the reward is
  // earned keeps the other buttons dead in between; otherwise the player could also pay coins, or
  // close the dialog and lose the knock.
  offer_.Show(node(), {.toast = [this](const std::string& msg) { ShowMessage(msg); },
                       .onEarned = [this] { chosen_ = true; },
                       .onPaid = [this] { StartKnock(false); }});
}

// Doesn't test chosen_ itself, because the advert's path arrives with it already set.
void DialogKnockSc::StartKnock(bool fromStar) {
  chosen_ = true;
  // The callback and slot are copied out because the lambda goes along with the destruction of
  // this dialog and must not reach back into its members.
  const auto chosen = onKnockChosen;
  const int slot = shapeIndex;
  DialogCommon::DetachAndDestroy(node(), [chosen, fromStar, slot] {
    if (chosen) chosen(fromStar, slot);
  });
}

void DialogKnockSc::OnClickClose() {
  if (chosen_) return;
  chosen_ = true;
  sound::Play(&AudioManager::PlayClick);
  // Closing counts as giving up only when the end test opened the dialog; otherwise gaveUp is
  // empty and the game simply goes on.
  const auto gaveUp = gameOver ? onGaveUp : nullptr;
  DialogCommon::DetachAndDestroy(node(), [gaveUp] {
    if (gaveUp) gaveUp();
  });
}

void DialogKnockSc::ShowMessage(const std::string& msg) {
  if (messageDialog) messageDialog->ShowMessage(msg);
}
