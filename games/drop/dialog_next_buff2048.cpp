// The next-number preview offer: its layout and its two ways to pay.
#include "games/drop/dialog_next_buff2048.h"

#include <string>

#include "app/i_game_callback.h"
#include "app/ui/kit.h"
#include "app/user_data.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "games/drop/data_drop2048_utils.h"
#include "games/drop/rules/drop2048_config.h"
#include "rewards/dialog_common.h"
#include "rewards/message_dialog.h"
#include "rewards/shine_sweep.h"
#include "services/audio_manager.h"
#include "services/language_change_listner.h"
#include "services/language_manager.h"
#include "services/sound.h"
#include "services/text_keys.h"

namespace {

// Offers the next-number preview for coins or an advert. Both ways of paying meet in Activate,
// which stores the new end time and then reports to the screen through OnRefreshNextBuff; closing
// reports OnDialogClosed instead. The click handlers share canClick as a lock: once a payment or
// the close has been accepted, further taps do nothing.
constexpr eng::Vec2 kNextBuff2048Panel{820.f, 860.f};
constexpr eng::Vec2 kRest{0.f, 0.f};
constexpr ShineSweepParams kNextBuff2048Shine{
    {-420.f, 360.f, 0.6f, 0.5f}, {-360.f, 420.f, 0.6f, 0.5f}, 0.f};

}  // namespace

DialogNextBuff2048* DialogNextBuff2048::Create(eng::Node* dialogLayer, const char* name,
                                               IGameCallback* callback, MessageDialog* toast) {
  ui::DialogParts frame =
      ui::DialogFrame(dialogLayer, name, kNextBuff2048Panel,
                      {.title = GetLocaleString(TextKeys::TITLE_NEXT_NUMBER), .rest = kRest});
  frame.title->AddBehaviour<LanguageChangeListner>(TextKeys::TITLE_NEXT_NUMBER);
  auto* eye = eng::Node::New<eng::Image>(frame.panel, "Eye", "Images/drop/eye");
  eye->SetSize(200, 200);
  eye->SetPosition(0, 150);
  eng::Text* desc = ui::Label(frame.panel, "descText", "", ui::text::kBody, {700, 150}, {0, -40});
  desc->SetWrap(true);
  // The division gives whole minutes, 1200 / 60 = 20; a length that is not a multiple of 60 would
  // be shown rounded down. The text is set by key so that it can follow a change of language.
  desc->AddBehaviour<LanguageChangeListner>()->SetKey(TextKeys::NEXT_NUMBER_DESC,
                                                      {Drop2048Config::SHOW_NEXT_SECONDS / 60});

  const std::string price = "\xC3\x97" + std::to_string(Drop2048Config::PRICE_SHOW_NEXT);
  ui::KitButton* coins =
      ui::Button(frame.panel, "BtnUseCoin", "OnClickUseCoin", {ui::sprite::kCoin, price},
                 ui::ButtonStyle::Primary, {340, 150}, {}, {-185, -280});
  ui::KitButton* watch =
      ui::Button(frame.panel, "BtnWatch", "OnClickWatch",
                 {ui::sprite::kAdvert, GetLocaleString(TextKeys::BTN_FREE)},
                 ui::ButtonStyle::Advert, {340, 150}, {.shine = true}, {185, -280});

  auto* dialog = frame.root->AddBehaviour<DialogNextBuff2048>();
  dialog->gameCallback = callback;
  dialog->messageDialog = toast;
  dialog->dialogTransform = frame.panel;
  dialog->revivePrice = coins->label();
  // The charge comes from the same constant as the button's label, so the price shown and the
  // coins taken agree.
  dialog->coinNeed = Drop2048Config::PRICE_SHOW_NEXT;
  coins->onClick = [dialog] { dialog->OnClickUseCoin(); };
  watch->onClick = [dialog] { dialog->OnClickWatch(); };
  frame.close->onClick = [dialog] { dialog->OnClickClose(); };
  ShineSweep::Start(watch, kNextBuff2048Shine);
  DialogCommon::PlayEntrance(frame.root, frame.panel, kRest);
  return dialog;
}

void DialogNextBuff2048::Toast(const std::string& message) {
  // The toast is optional; without one the message is dropped.
  if (messageDialog) messageDialog->ShowMessage(message);
}

void DialogNextBuff2048::OnClickUseCoin() {
  if (!canClick) return;
  // On refusal the dialog stays open and canClick stays true, so the player can still choose the
  // advert or close.
  if (!UserData::UseCoin(coinNeed)) {
    sound::Play(&AudioManager::PlayClick);
    Toast(GetLocaleString(TextKeys::TOAST_NOT_ENOUGH_COINS_ELLIPSIS));
    return;
  }
  Activate(true);
}

void DialogNextBuff2048::OnClickWatch() {
  if (!canClick) return;
  offer_.Show(node(), {.toast = [this](const std::string& msg) { Toast(msg); },
                       .onEarned = [this] { canClick = false; },
                       .onPaid = [this] { Activate(false); }});
}

void DialogNextBuff2048::Activate(bool useCoin) {
  // On the coin path this is where the lock is set; on the advert path onEarned has already set
  // it.
  canClick = false;
  // The end time must be stored before the screen is told, so that HasShowNextBuff already answers
  // true when it refreshes.
  DataDrop2048Utils::SetShowNextBuff();
  // The closing callback holds copies instead of this, because the dialog is being destroyed
  // around it.
  IGameCallback* cb = gameCallback;
  DialogCommon::DetachAndDestroy(node(), [cb, useCoin] {
    if (cb) cb->OnRefreshNextBuff(useCoin);
  });
}

void DialogNextBuff2048::OnClickClose() {
  if (!canClick) return;
  // Locking before the teardown keeps a second tap from reporting the close twice.
  canClick = false;
  sound::Play(&AudioManager::PlayClick);
  IGameCallback* cb = gameCallback;
  DialogCommon::DetachAndDestroy(node(), [cb] {
    if (cb) cb->OnDialogClosed();
  });
}
