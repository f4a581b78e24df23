// The watch-advert dialog's behaviour: the highlight, the advert, and the 100 coins paid half a
// second after the reward through the opening screen.
#include "rewards/dialog_watch_ad.h"

#include <string>

#include "app/game_config.h"
#include "app/i_game_callback.h"
#include "app/ui/kit.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/schedule.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "rewards/dialog_common.h"
#include "rewards/message_dialog.h"
#include "rewards/shine_sweep.h"
#include "services/ads_manager.h"
#include "services/audio_manager.h"
#include "services/language_manager.h"
#include "services/text_keys.h"

// Offers coins for watching an advert and draws attention to the button until the dialog closes.
// Start plays the entrance and writes the amount; OnShow stores the callback and starts the
// highlight. A watch click goes through offer_, which marks the reward as earned, then pays
// through dialogCb and closes. Payment and the close button share CloseDialog, which stops the
// highlight before destroying the node.
void DialogWatchAd::Start() {
  DialogCommon::PlayEntrance(node(), dialogTransform, DialogCommon::REST_WATCH_AD);
  if (countLabel) countLabel->SetText("+" + std::to_string(GameConfig::RV_COIN_REWARD));
}

void DialogWatchAd::OnShow(IGameCallback* cb) {
  dialogCb = cb;
  ShineSweep::Start(btnWatch, ShineSweep::WATCH_AD);
  if (iconAd) {
    // Each loop rests for 1 second and shakes for 1.2, so the first shake comes 1.5 seconds after
    // OnShow. The target is what lets CloseDialog find and kill the sequence.
    eng::tw::NewSequence()
        .AppendInterval(ICON_PAUSE)
        .Append(eng::tw::PunchRotation(iconAd, ICON_SHAKE_DEGREES, ICON_SHAKE_TIME,
                                       ICON_SHAKE_VIBRATO, 1.f))
        .SetLoops(-1)
        .SetDelay(HIGHLIGHT_DELAY)
        .SetTarget(iconAd);
  }
}

void DialogWatchAd::OnClickWatch() {
  // Refuses a second advert while the first one's coins are still to be paid.
  if (givingReward) return;
  offer_.Show(node(),
              {.toast = [this](const std::string& msg) { ShowMessage(msg); },
               .onEarned = [this] { givingReward = true; },
               .onPaid =
                   [this] {
                     // The coins go out first, because CloseDialog destroys the node this
                     // behaviour belongs to.
                     if (dialogCb)
                       dialogCb->GiveCoinBonus({0.f, 0.f}, GameConfig::RV_COIN_REWARD, false);
                     CloseDialog();
                   }});
}

void DialogWatchAd::OnClickClose() {
  if (AudioManager::Instance()) AudioManager::Instance()->PlayClick();
  CloseDialog();
}

void DialogWatchAd::CloseDialog() {
  ShineSweep::Stop(btnWatch);
  // The icon's sequence loops without end, so it is killed while the icon still exists.
  if (iconAd) eng::tw::KillTarget(iconAd);
  node()->Destroy();
}

void DialogWatchAd::ShowMessage(const std::string& msg) {
  // With no messageDialog set, the message is dropped.
  if (messageDialog) messageDialog->ShowMessage(msg);
}
