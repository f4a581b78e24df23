// The dice merge screen's end of a turn without a move: the fit check, the revive offer and the
// revive's explosion, the give-up and the game-over dialog, and the refresh of the tray.
#include <string>
#include <vector>

#include "app/common_utils.h"
#include "app/daily_task_utils.h"
#include "app/game_config.h"
#include "app/ui/kit.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/tween.h"
#include "games/dice/data_merged_utils.h"
#include "games/dice/dialog_dice_reward.h"
#include "games/dice/dialog_merged_revive.h"
#include "games/dice/dialog_over_merged.h"
#include "games/dice/dice_screen_support.h"
#include "games/dice/game_merged_controller.h"
#include "games/dice/merged_shape_sc.h"
#include "games/dice/number_explosion_sc.h"
#include "games/dice/rules/utils_merged.h"
#include "services/ads_manager.h"
#include "services/language_manager.h"
#include "services/level_event_manager.h"
#include "services/sound.h"
#include "services/text_keys.h"

// ---- the end test, the end of the game and revives ----

using dice_screen::EngineRandom;
using dice_screen::Schedule;
using dice_screen::ToVec;

void GameMergedController::SolutionCheckForShapes() {
  // Passes the rules' verdict on whether the tray fits the board to the shape's view. It ends
  // nothing: a shape that fits nowhere leads to the end flow only through CheckGameOver.
  if (trayShape_) trayShape_->SetEnable(game_.TrayFits());
}

// Closes a turn in one of three ways. With a move left, input comes back and the game is stored.
// With no move and no revive quota, the game is given up at once. Otherwise the revive dialog is
// offered after 1.5 seconds with input locked.
void GameMergedController::CheckGameOver() {
  if (gameEnded_) return;
  if (!game_.IsGameOver()) {
    canOperate = true;
    SaveBoardAndShape();
    return;
  }
  // Stored before the offer, so the flag is already set if the player leaves during the wait or
  // the dialog. OnRevived takes it back.
  DataMergedUtils::SetGameOver(true);
  if (!game_.HasReviveQuota()) {
    OnGiveUp();
    return;
  }
  if (IsDialogOpen(REVIVE_DIALOG)) return;
  canOperate = false;
  sound::Play(&AudioManager::PlayNoMove);
  ShowMessage(GetLocaleString(TextKeys::TOAST_NO_MOVE));
  Schedule().After(node(), REVIVE_OFFER_DELAY, [this] { OpenReviveDialog(); });
}

// Tests its conditions again because it runs 1.5 seconds after it was scheduled; by then the game
// may have ended or the dialog may be open.
void GameMergedController::OpenReviveDialog() {
  if (gameEnded_ || IsDialogOpen(REVIVE_DIALOG)) return;
  DialogMergedRevive::Open(dialogLayer, this, game_.adReviveTime, game_.coinReviveTime);
}

// Reached from CheckGameOver when no revive is left, and as a game callback. The gameEnded_ test
// lets the coins, the daily count and the closing flow happen once per game.
void GameMergedController::OnGiveUp() {
  if (gameEnded_) return;
  canOperate = false;
  // A shape still in the player's hand goes back first; once currentShape is null, nothing here
  // could return it.
  if (currentShape && currentShape->IsSelected) currentShape->BackToPos();
  ClearMatches();
  currentShape = nullptr;
  // The bonus comes from the final score, and the stored game is cleared through the callback.
  // game_ in memory stays as it is, so ShowNoMove and the dialog can still read the score.
  EndGameOwingCoins(UtilsMerged::GetCoinBonus(game_.currentScore),
                    [] { DataMergedUtils::ClearGameData(); });
  // From here on CheckGameOver, OpenReviveDialog and OnRevived return at once, so a callback still
  // waiting cannot bring the game back.
  gameEnded_ = true;
  DailyTaskUtils::AddDailyPlayedTime(GameConfig::GAME_DEFAULT);
  ShowNoMove();
}

// Runs the closing timeline. Counted from this call, the best score is settled at 0.2 seconds, the
// interstitial is asked for at 1.4 (0.2 + 1.2) and the dialog opens at 1.9 (0.2 + 1.7).
void GameMergedController::ShowNoMove() {
  sound::Play(&AudioManager::PlayDiceGameOver);
  ShowMessage(GetLocaleString(TextKeys::TOAST_GAME_OVER));
  Schedule().After(node(), GAME_OVER_DELAY, [this] {
    // Equalling the best score is no record. The new best is stored before the dialog opens, so
    // OpenGameOverDialog passes on the updated value.
    if (game_.currentScore > DataMergedUtils::GetBestScore()) {
      isNewRecord = true;
      DataMergedUtils::SetBestScore(game_.currentScore);
    }
    RefreshDailyProgress();
    Schedule().After(node(), GAME_OVER_INTERSTITIAL, [] {
      if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
    });
    Schedule().After(node(), GAME_OVER_DIALOG_DELAY, [this] { OpenGameOverDialog(); });
    if (LevelEventManager* events = LevelEventManager::Instance()) events->LevelDone("GameDice");
  });
}

void GameMergedController::OpenGameOverDialog() {
  DataMergedUtils::AddCompleteTime();
  DialogOverMerged* dialog = DialogOverMerged::Create(dialogLayer);
  // The callback and the owed coins are set before OnShow, so the dialog has both when it is
  // shown.
  dialog->gameCallback = this;
  dialog->coinsOwed = TakeGameCoinsOwed();
  dialog->OnShow(game_.currentScore, DataMergedUtils::GetBestScore());
  MoveCoinItemInto(dialog->node());
}

void GameMergedController::OnRevived(bool useCoin) {
  if (gameEnded_) return;
  canOperate = false;
  // The rules remove the dice at once and the animation follows later. The callbacks take their
  // own copy of the removed cells, since they run after this method has returned.
  const std::vector<DiceCell> removed = game_.Revive(useCoin);
  // Stored as it will settle: the paid-for revive survives leaving during its explosion.
  SaveRefreshTime();
  SaveBoardInfo();
  DataMergedUtils::SetGameOver(false);
  const DiceCell centre = DiceGame::REVIVE_CENTRE;
  Schedule().NextFrame(node(), [this, centre] {
    // The glows are children of the board, so the cell's position in board units is used without
    // conversion.
    const eng::Vec2 at = ToVec(UtilsMerged::GetBlockPos(centre));
    for (eng::Node* effect : {explosionEffect_, explosionEffect2_}) {
      effect->SetPosition(at);
      effect->SetActive(true);
      // Moves each glow to the end of the board's children, above the dice and effect layers; the
      // second ends up over the first.
      effect->SetAsLastSibling();
    }
    CommonUtils::VibrateLong();
    sound::Play(&AudioManager::PlayDiceExplosionPrepare);
  });
  Schedule().After(node(), MergeRound::EXPLOSION_PREPARE_TIME, [this, centre, removed] {
    PlayExplosion(centre, removed);
    // This wait counts from the start of the explosion, not from the revive. The tray is tested
    // against the emptied board before input returns.
    Schedule().After(node(), NumberExplosionSc::BOARD_WAIT, [this] {
      SolutionCheckForShapes();
      RefreshCoinAmount();
      canOperate = true;
    });
  });
}

// ---- the refresh ----

void GameMergedController::OnClickTrash() {
  // The tutorial's dice are scripted, so a refresh there would replace the die its step expects.
  if (!CanOperate() || guideMode) return;
  // When the price cannot be paid, the press acts as a click on the coin item and the tray stays
  // as it is.
  if (!UserData::UseCoin(UtilsMerged::TRASH_PRICE)) {
    OnClickCoinItem();
    return;
  }
  DoRefresh(REFRESH_DELAY);
  RefreshCoinAmount();
  // DoRefresh switches the button on again. With its 0.1 second delay that is 2.1 seconds after
  // the press (0.1 + 1 + 1).
  refreshBtn_->SetInteractable(false);
}

// With a delay of 0.1 the old shape shrinks from 0.1 to 0.6 seconds, and the new one appears at
// 1.1 and is full size at 1.6. Input stays locked until CheckGameOver decides.
void GameMergedController::DoRefresh(float delay) {
  canOperate = false;
  // The new die is stored at once, with the coins it cost.
  const TrayShapeMerged next = game_.Refresh(false, EngineRandom());
  SaveShapeInfo();
  Schedule().After(node(), delay, [this] {
    sound::Play(&AudioManager::PlayMagic);
    if (trayShape_)
      eng::tw::Scale(trayShape_->node(), 0.f, REFRESH_SHRINK).SetEase(eng::Ease::InBack);
  });
  Schedule().After(node(), delay + REFRESH_DEAL, [this, next] {
    MergedShapeSc* shape = CreateShape(next, true);
    // Set to zero before the tween, so the new shape grows from nothing instead of showing at full
    // size first.
    shape->node()->SetScale(0.f);
    eng::tw::Scale(shape->node(), 1.f, REFRESH_GROW).SetEase(eng::Ease::OutBack);
    SolutionCheckForShapes();
    SaveShapeInfo();
    // The new die may fit nowhere either. This call gives input back when a move exists and starts
    // the end flow when none does.
    CheckGameOver();
  });
  Schedule().After(node(), delay + REFRESH_DEAL + REFRESH_BUTTON_WAIT,
                   [this] { refreshBtn_->SetInteractable(true); });
}

void GameMergedController::OnClickGift() {
  sound::Play(&AudioManager::PlayDialogOpen);
  DialogDiceReward::Create(dialogLayer, messageDialog)->OnShow(this);
}
