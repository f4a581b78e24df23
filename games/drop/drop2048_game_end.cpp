// The end of a drop numbers game: no move left, the revive offer and a revive, giving up, the
// game-over dialog, and the score bonus of a new maximum.
#include "games/drop/drop2048_controller.h"

#include "app/daily_task_utils.h"
#include "app/game_config.h"
#include "engine/schedule.h"
#include "games/drop/data_drop2048_utils.h"
#include "games/drop/dialog_over2048.h"
#include "games/drop/dialog_revive2048.h"
#include "games/drop/dialog_score_bonus2048.h"
#include "games/drop/drop_board_sc.h"
#include "games/drop/rules/drop2048_config.h"
#include "services/audio_manager.h"
#include "services/language_manager.h"
#include "services/level_event_manager.h"
#include "services/sound.h"
#include "services/text_keys.h"

using C = Drop2048Config;

void Drop2048Controller::OnNoMove() {
  DataDrop2048Utils::SetGameOver(true);
  DataDrop2048Utils::FlushAllBlockStats();
  if (reviveTimeAd + reviveTimeCoin >= C::REVIVE_TIME) {
    OnGiveUp();
    return;
  }
  Pause();
  Schedule().After(node(), NO_MOVE_DELAY, [this] {
    sound::Play(&AudioManager::PlayNoMove);
    ShowReviveDialog();
  });
}

void Drop2048Controller::ShowReviveDialog() {
  DialogRevive2048::Open(dialogLayer, this, reviveTimeAd, reviveTimeCoin);
}

void Drop2048Controller::OnGiveUp() {
  EndGameOwingCoins(DialogOver2048::GetCoinBonus(currentScore),
                    [] { DataDrop2048Utils::SetGameOver(true); });
  // A resumed score can stand above the stored best (a store restored from elsewhere): the end of
  // the game settles it.
  DataDrop2048Utils::SetBestScore(currentScore);
  ShowMessage(GetLocaleString(TextKeys::TOAST_GAME_OVER));
  sound::Play(&AudioManager::PlayDiceGameOver);
  DataDrop2048Utils::AddCompleteTime();
  DailyTaskUtils::AddDailyPlayedTime(GameConfig::GAME_DEFAULT);
  Pause();
  if (LevelEventManager::Instance()) LevelEventManager::Instance()->LevelDone(LEVEL_NAME);
  Schedule().After(node(), GAME_OVER_INTERSTITIAL_DELAY, ShowInterstitial);
  Schedule().After(node(), GAME_OVER_DIALOG_DELAY, [this] { ShowGameOverDialog(); });
}

void Drop2048Controller::ShowGameOverDialog() {
  DialogOver2048* dialog = DialogOver2048::Create(dialogLayer, this);
  dialog->coinsOwed = TakeGameCoinsOwed();
  MoveCoinItemInto(dialog->node());
  dialog->OnShow(currentScore, DataDrop2048Utils::GetBestScore(), statsListOfGame);
}

void Drop2048Controller::OnRevived(bool useCoin) {
  (useCoin ? reviveTimeCoin : reviveTimeAd) += 1;
  DataDrop2048Utils::SetReviveTimeAd(reviveTimeAd);
  DataDrop2048Utils::SetReviveTimeCoin(reviveTimeCoin);
  RefreshCoinAmount();
  sound::Play(&AudioManager::PlayMagic);
  boardView_->Crush(board_.RemoveRowsFrom(C::REVIVE_CLEAR_FROM_ROW));
  DataDrop2048Utils::SetGameOver(false);
  Pause();
  NextRound(REVIVE_RESUME_DELAY);
  Schedule().After(node(), REVIVE_RESUME_DELAY, [this] { ShowTap2PlayPanel(true); });
}

void Drop2048Controller::ShowScoreBonusDialog(int power) {
  Pause();
  DialogScoreBonus2048::Create(dialogLayer, BONUS_DIALOG, this, messageDialog)->OnShow(power);
}
