// The new-maximum bonus: its layout, amounts and effect.
#include "games/drop/dialog_score_bonus2048.h"

#include <string>

#include "app/i_game_callback.h"
#include "app/layout_utils.h"
#include "app/ui/kit.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/schedule.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "games/drop/number_drop.h"
#include "games/drop/rules/drop2048_utils.h"
#include "rewards/dialog_common.h"
#include "rewards/shine_sweep.h"
#include "services/audio_manager.h"
#include "services/language_manager.h"
#include "services/sound.h"
#include "services/text_keys.h"

namespace {

// Presents a newly reached number with two coin amounts, one on the plain button and one on the
// advert button. Create builds the dialog with placeholder texts, connects the handlers and starts
// the slide; OnShow has to follow to set the title, the block and the amounts. StartEffect comes
// later from the scheduler with the sound and the turning burst. Giving up locks the dialog
// through canClick and reports OnDialogClosed.
constexpr eng::Vec2 kScoreBonus2048Panel{860.f, 980.f};
constexpr eng::Vec2 kBlockAt{0.f, 150.f};
constexpr ShineSweepParams kScoreBonus2048Shine{
    {-415.f, 345.f, 0.6f, 0.5f}, {-365.f, 395.f, 0.6f, 0.5f}, 0.f};

}  // namespace

DialogScoreBonus2048* DialogScoreBonus2048::Create(eng::Node* dialogLayer, const char* name,
                                                   IGameCallback* callback, MessageDialog* toast) {
  ui::DialogParts frame =
      ui::DialogFrame(dialogLayer, name, kScoreBonus2048Panel,
                      {.title = " ", .closeButton = true, .closeHandler = "OnGiveUp"});
  eng::Node* content = eng::Node::New(frame.panel, "contentLayer");
  content->SetSize(0, 0);
  content->SetPosition(kBlockAt);
  auto* burst = eng::Node::New<eng::Image>(content, "bonusEffect", std::string(ui::sprite::kBurst));
  burst->SetSize(480, 480);
  burst->SetColor(eng::Color::Hex(0xFFD34D, 0.6f));
  // The burst stays hidden until StartEffect, which also resets its scale.
  burst->SetActive(false);

  ui::KitButton* get =
      ui::Button(frame.panel, "BtnDefault", "OnClickDefault", {ui::sprite::kCoin, "+0"},
                 ui::ButtonStyle::Green, {360, 150}, {.shine = true}, {-195, -330});
  ui::KitButton* watch =
      ui::Button(frame.panel, "BtnWatch", "OnClickWatch", {ui::sprite::kAdvert, "+0"},
                 ui::ButtonStyle::Advert, {380, 150}, {.shine = true}, {195, -330});

  auto* dialog = frame.root->AddBehaviour<DialogScoreBonus2048>();
  dialog->gameCallback = callback;
  dialog->messageDialog = toast;
  dialog->dialogTransform = frame.panel;
  dialog->contentLayer = content;
  dialog->bonusEffect = burst;
  dialog->titleText = frame.title;
  dialog->coinAddTextDefault = get->label();
  dialog->coinAddTextBonus = watch->label();
  get->onClick = [dialog] { dialog->OnClickDefault(); };
  watch->onClick = [dialog] { dialog->OnClickWatch(); };
  frame.close->onClick = [dialog] { dialog->OnGiveUp(); };
  ShineSweep::Start(get, kScoreBonus2048Shine);
  ShineSweep::Start(watch, kScoreBonus2048Shine);

  // In from the left edge of the screen, on unscaled time.
  frame.panel->SetPosition(-LayoutUtils::RealWidth() / 2.f - kScoreBonus2048Panel.x / 2.f, 0.f);
  // On a canvas 1080 wide the panel starts at -540 - 430 = -970, wholly outside, and ends at the
  // middle. Unscaled time keeps it moving while the game's time scale is 0.
  eng::tw::MoveX(frame.panel, 0.f, SLIDE_TIME)
      .SetEase(eng::Ease::OutBack)
      .SetUnscaledTime()
      .SetTarget(frame.panel);
  // The lambda holds a bare dialog pointer, so the call is given frame.root, the node that the
  // dialog belongs to.
  eng::Engine::Get().scheduler().After(
      frame.root, EFFECT_DELAY, [dialog] { dialog->StartEffect(); }, true);
  return dialog;
}

// Meant for one call per dialog: each call adds another block to contentLayer and removes none.
void DialogScoreBonus2048::OnShow(int power) {
  powerGet = power;
  titleText->SetText(
      GetLocaleString(TextKeys::DROP_SCORE_BONUS_TITLE, Drop2048Utils::GetNumberText(power)));
  NumberDrop* block = NumberDrop::Create(contentLayer, "Block");
  block->InitBlock(power, 1, 1, BlockStatus::ON_BOARD);
  block->node()->SetScale(1.3f);
  // The amounts are kept in fields as well as in the labels, both from a single calculation, so
  // code that needs the number does not have to read it back from the text.
  bonusAds = Drop2048Utils::GetScoreBonusWatch(power);
  bonusDefault = Drop2048Utils::GetScoreBonusDefault(power);
  coinAddTextDefault->SetText("+" + std::to_string(bonusDefault));
  coinAddTextBonus->SetText("+" + std::to_string(bonusAds));
}

void DialogScoreBonus2048::StartEffect() {
  sound::Play(&AudioManager::PlayScoreBonus);
  bonusEffect->SetActive(true);
  bonusEffect->SetScale(0.f);
  eng::tw::Scale(bonusEffect, 1.f, 0.4f).SetEase(eng::Ease::OutBack).SetTarget(bonusEffect);
  // Relative and incremental together make each loop go on from where the last one ended: -30,
  // -60, -90 degrees, a full turn in 12 s. A plain restart would jump back each second, and any
  // ease but linear would make the speed pulse. With -1 loops it has no end of its own, so it is
  // tied to the burst as its target.
  eng::tw::Rotate(bonusEffect, -30.f, 1.f)
      .SetRelative()
      .SetEase(eng::Ease::Linear)
      .SetLoops(-1, eng::LoopType::Incremental)
      .SetTarget(bonusEffect);
}

// Leaves the dialog without adding either amount of coins.
void DialogScoreBonus2048::OnGiveUp() {
  if (!canClick) return;
  // The lock comes before the teardown, so a repeated tap cannot report the close twice.
  canClick = false;
  sound::Play(&AudioManager::PlayClick);
  // The callback pointer is copied because the lambda may not rely on the dialog still being
  // there.
  IGameCallback* cb = gameCallback;
  DialogCommon::DetachAndDestroy(node(), [cb] {
    if (cb) cb->OnDialogClosed();
  });
}
