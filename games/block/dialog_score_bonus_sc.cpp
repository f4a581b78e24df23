// The score-milestone bonus: its texts, amounts and effect.
#include "games/block/dialog_score_bonus_sc.h"

#include <string>

#include "engine/engine.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/schedule.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "games/block/rules/rules1010.h"
#include "services/audio_manager.h"
#include "services/language_change_listner.h"
#include "services/sound.h"
#include "services/text_keys.h"
#include "shell/game_screen.h"

// Expects the milestone that was passed, not the running score: AddScore passes the milestone.
// Both amounts are stored before the texts are written, so the labels show the same numbers the
// dialog keeps.
void DialogScoreBonusSc::OnShow(int score) {
  bonusDefault = Rules1010::ScoreBonusDefault(score);
  bonusAds = Rules1010::ScoreBonusAds(score);
  auto localize = [](eng::Text* text, const char* key, int arg) {
    if (!text) return;
    auto* label = text->GetBehaviour<LanguageChangeListner>();
    // Reuses a listener already on the text, so showing again changes its key instead of adding a
    // second one.
    if (!label) label = text->AddBehaviour<LanguageChangeListner>();
    label->SetKey(key, {arg});
  };
  localize(titleText, TextKeys::SCORE_BONUS_TITLE, score);
  localize(descText, TextKeys::SCORE_BONUS_DESC, score);
  if (defaultText) defaultText->SetText("+" + std::to_string(bonusDefault));
  if (adsText) adsText->SetText("+" + std::to_string(bonusAds));
  eng::Engine::Get().scheduler().After(node(), EFFECT_DELAY, [this] { StartEffect(); });
}

void DialogScoreBonusSc::StartEffect() {
  sound::Play(&AudioManager::PlayScoreBonus);
  if (bonusEffect) {
    bonusEffect->SetActive(true);
    // Starts from nothing, so the OutBack ease makes the burst pop slightly past full size and
    // settle.
    bonusEffect->SetScale(0.f);
    eng::tw::Scale(bonusEffect, 1.f, 0.4f).SetEase(eng::Ease::OutBack);
    // Each one-second loop adds another -30 degrees to where the last one ended, so a full turn
    // takes 12 seconds. The linear ease keeps the speed even where the loops join.
    eng::tw::Rotate(bonusEffect, -30.f, 1.f)
        .SetRelative()
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Incremental);
  }
  if (sparkles) sparkles->Play();
}
