// The shared score-milestone bonus: plain coins, or more after an advert.
#include "rewards/score_bonus_flow.h"

#include "app/i_game_callback.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/schedule.h"
#include "rewards/dialog_common.h"
#include "rewards/message_dialog.h"
#include "services/ads_manager.h"
#include "services/audio_manager.h"
#include "services/language_manager.h"
#include "services/sound.h"
#include "services/text_keys.h"

void ScoreBonusFlow::TakeDefault() {
  if (!canClick) return;
  canClick = false;
  sound::Play(&AudioManager::PlayClick);
  Pay(bonusDefault, true);
}

void ScoreBonusFlow::Watch() {
  if (!canClick) return;
  offer_.Show(node(), {.toast =
                           [this](const std::string& msg) {
                             if (messageDialog) messageDialog->ShowMessage(msg);
                           },
                       .onEarned = [this] { canClick = false; },
                       .onPaid = [this] { Pay(bonusAds, false); }});
}

void ScoreBonusFlow::Pay(int amount, bool showAdsOnComplete) {
  IGameCallback* cb = gameCallback;
  // Out of the layer first, so the screen no longer counts the dialog as open when it is paid.
  DialogCommon::DetachAndDestroy(node(), [cb, amount, showAdsOnComplete] {
    if (cb) cb->GiveCoinBonus({0.f, 0.f}, amount, showAdsOnComplete);
  });
}
