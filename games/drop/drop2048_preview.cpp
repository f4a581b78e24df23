// The next-number preview of drop numbers: its offer, its timer (which runs while the game is
// paused), and the next number shown while it lasts.
#include "games/drop/drop2048_controller.h"

#include <algorithm>

#include "app/game_utils.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/schedule.h"
#include "engine/text.h"
#include "games/drop/data_drop2048_utils.h"
#include "games/drop/dialog_next_buff2048.h"
#include "games/drop/game_drop2048_layout.h"
#include "games/drop/number_drop.h"
#include "games/drop/rules/drop2048_utils.h"
#include "services/audio_manager.h"
#include "services/sound.h"

// Runs the next-number preview as a countdown held in nextBuffTimeLeft. OnClickShowNext pauses the
// game and opens the offer's dialog. OnRefreshNextBuff sets the countdown from the stored end
// time, hides the offer and draws the number, and UpdateNextTimer then counts down until it brings
// the offer back.
void Drop2048Controller::UpdateNextTimer(float unscaledDt) {
  if (nextBuffTimeLeft <= 0.0) return;
  // Text is rebuilt just when the rounded-up second changes: 12.3 to 12.1 stays at 13 and costs
  // nothing, 12.1 to 11.9 goes from 13 to 12.
  const long before = Drop2048Utils::GetTimerSeconds(nextBuffTimeLeft);
  nextBuffTimeLeft = std::max(0.0, nextBuffTimeLeft - unscaledDt);
  if (nextBuffTimeLeft <= 0.0) {
    ShowOfferButton(true);
    nextBuffTimeText_->SetText("");
  } else if (Drop2048Utils::GetTimerSeconds(nextBuffTimeLeft) != before) {
    nextBuffTimeText_->SetText(Drop2048Utils::GetTimeText(nextBuffTimeLeft));
  }
}

void Drop2048Controller::ShowOfferButton(bool show) {
  showNextButton_->SetActive(show);
  nextFrameUnknown_->SetActive(show);
}

void Drop2048Controller::ShowNextBlock() {
  // The old preview goes first, so repeated calls don't stack blocks in the container.
  nextContainer_->DestroyChildren();
  NumberDrop* block = NumberDrop::Create(nextContainer_, "NextBlock");
  block->InitBlock(nextPower, 0, -1, BlockStatus::ON_BOARD);
  block->node()->SetScale(GameDrop2048Layout::NEXT_BLOCK_SCALE);
}

void Drop2048Controller::HideNextBlock() {
  nextBuffTimeText_->SetText("");
  ShowOfferButton(true);
  nextContainer_->DestroyChildren();
}

void Drop2048Controller::OnRefreshNextBuff(bool) {
  sound::Play(&AudioManager::PlayMagic);
  RefreshCoinAmount();
  nextBlockEffect_->SetActive(false);
  nextBlockEffect_->SetActive(true);
  nextBlockEffect_->Play();
  // An end time already passed would give a negative difference, so it is held at 0, for which
  // GetTimeText returns no text.
  nextBuffTimeLeft = std::max<int64_t>(
      0, DataDrop2048Utils::GetShowNextBuffEndTime() - GameUtils::CurrentTimeStampSec());
  nextBuffTimeText_->SetText(Drop2048Utils::GetTimeText(nextBuffTimeLeft));
  ShowOfferButton(false);
  if (nextPower > 0) ShowNextBlock();
  Schedule().After(node(), PREVIEW_PANEL_DELAY, [this] { ShowTap2PlayPanel(true); });
}

void Drop2048Controller::OnClickShowNext() {
  // The check comes before Pause, so a refused click leaves the game running.
  if (!SharedDialogsAllowed()) return;
  Pause();
  sound::Play(&AudioManager::PlayDialogOpen);
  DialogNextBuff2048::Create(dialogLayer, SHOW_NEXT_DIALOG, this, messageDialog);
}
