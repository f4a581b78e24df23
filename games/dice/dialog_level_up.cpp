// The level-up dialog's behaviour.
#include "games/dice/dialog_level_up.h"

#include "app/i_game_callback.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "games/dice/data_merged_utils.h"
#include "rewards/dialog_common.h"
#include "rewards/message_dialog.h"

// Shows a level-up and pays its reward through the game callback, either at once or, for the
// larger amount, after an advert. Start brings the dialog in and fills the reward texts, while
// OnShow sets the callback and animates the level. The two touch different parts, so neither
// relies on the other having run first.
void DialogLevelUp::Start() {
  node()->SetAlpha(0.f);
  dialogTransform->SetPosition(ENTRANCE_FROM);
  eng::tw::Move(dialogTransform, REST, ENTRANCE_TIME).SetUnscaledTime();
  eng::tw::Fade(node(), 1.f, ENTRANCE_TIME).SetUnscaledTime();
  rewardText->SetText("+" + std::to_string(UtilsMerged::LEVELUP_REWARD));
  rewardRvText->SetText("+" + std::to_string(UtilsMerged::LEVELUP_REWARD_RV));
  isRewarding = false;
}

void DialogLevelUp::OnShow(IGameCallback* cb, int newLevel) {
  game = cb;
  // The count starts one below the new level, even after a rise of several: for level 5 it shows
  // 4, fills the bar, then changes to 5.
  levelText->SetText(std::to_string(newLevel - 1));
  progressImage->SetFillAmount(0.f);
  eng::Image* bar = progressImage;
  eng::Text* text = levelText;
  // The number is swapped while its text is fully faded out, so the change itself is not seen.
  eng::tw::NewSequence()
      .AppendInterval(FILL_DELAY)
      .Append(eng::tw::Float(0.f, 1.f, FILL_TIME, [bar](float v) { bar->SetFillAmount(v); }))
      .Append(eng::tw::Fade(text, 0.f, LEVEL_FADE_OUT))
      .AppendCallback([text, newLevel] { text->SetText(std::to_string(newLevel)); })
      .Append(eng::tw::Fade(text, 1.f, LEVEL_FADE_IN))
      .SetTarget(node());
}

void DialogLevelUp::OnClickContinue() {
  if (isRewarding) return;
  // The level is stored before the dialog opens, so this is the level just reached.
  const bool showAds = DataMergedUtils::GetLevel() >= UtilsMerged::LEVELUP_ADS_FROM_LEVEL;
  // The comparison includes the threshold level itself. The flag affects only this plain reward;
  // the advert path passes false.
  if (game) game->GiveCoinBonus({0.f, 0.f}, UtilsMerged::LEVELUP_REWARD, showAds);
  Close();
}

void DialogLevelUp::OnClickTripleReward() {
  if (isRewarding) return;
  offer_.Show(node(),
              {.toast =
                   [this](const std::string& msg) {
                     if (messageDialog) messageDialog->ShowMessage(msg);
                   },
               .onEarned = [this] { isRewarding = true; },
               .onPaid =
                   [this] {
                     if (game)
                       game->GiveCoinBonus({0.f, 0.f}, UtilsMerged::LEVELUP_REWARD_RV, false);
                     Close();
                   }});
}

void DialogLevelUp::Close() {
  // Copied before the node goes, so the closing callback does not read this dialog.
  IGameCallback* cb = game;
  DialogCommon::DetachAndDestroy(node(), [cb] {
    if (cb) cb->OnDialogClosed();
  });
}
