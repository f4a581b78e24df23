// The block puzzle's knocks (a shape smashed to one block for coins or an advert, with the
// hammer's swing) and the end of its game.
#include "games/block/game1010_controller.h"

#include <vector>

#include "app/daily_task_utils.h"
#include "app/game_config.h"
#include "engine/ease.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/schedule.h"
#include "engine/tween.h"
#include "games/block/data1010_utils.h"
#include "games/block/dialog_knock_sc.h"
#include "games/block/dialog_over1010.h"
#include "games/block/quest1010_utils.h"
#include "games/block/rules/rules1010.h"
#include "games/block/shape1010_sc.h"
#include "services/ads_manager.h"
#include "services/language_manager.h"
#include "services/level_event_manager.h"
#include "services/sound.h"
#include "services/text_keys.h"

namespace {

// The hammer's moves over the shape it knocks.
constexpr eng::Vec2 kHammerStart{100.5f, 7.5f};
// Both points are offsets from the centre of the knocked shape, in tray units.
constexpr eng::Vec2 kHammerStrikeAt{150.f, -100.f};
constexpr float kHammerGrowTime = 0.5f;
constexpr float kHammerMoveTime = 1.f;
constexpr float kHammerWindUp = -12.f;
constexpr float kHammerWindUpTime = 0.5f;
constexpr float kHammerPause = 0.3f;
constexpr float kHammerStrike = 24.f;
constexpr float kHammerStrikeTime = 0.3f;

}  // namespace

// Opens the knock dialog as the player's own choice, not as the game over offer. It applies the
// same test as CanOperate.
void Game1010Controller::OnClickHammer(int shapeID, int color, int shapeIndex) {
  if (knockingShape || !canOperate) return;
  sound::Play(&AudioManager::PlayKnock);
  ShowKnockDialog(false, shapeID, color, shapeIndex);
}

// Serves both the hammer button and the end of the game, told apart by gameOver. Price and
// remaining knocks are worked out at opening, from the counters as they stand before this knock.
void Game1010Controller::ShowKnockDialog(bool gameOver, int shapeID, int color, int shapeIndex) {
  if (!dialogLayer) return;
  DialogKnockSc* dialog = DialogKnockSc::Create(dialogLayer);
  dialog->onKnockChosen = [this](bool fromStar, int slot) { DoKnock(fromStar, slot); };
  dialog->onGaveUp = [this] { OnGiveUp(); };
  dialog->messageDialog = messageDialog;
  dialog->OnShow(gameOver, shapeID, color, shapeIndex, GetKnockPrice(), GetHammerLeft());
}

// Counts and stores the knock first, then plays the swing; the tray on screen changes in
// OnKnocked. An empty slot, a knock under way or an ended game leaves everything untouched.
void Game1010Controller::DoKnock(bool fromStar, int shapeIndex) {
  Shape1010Sc* shape = GetShapeByIndex(shapeIndex);
  if (!shape || knockingShape || gameEnded_) return;
  RefreshCoinAmount();
  // Holds off touches and a second knock until OnKnocked lowers it.
  knockingShape = true;
  // The two counters feed the quota, the knocks left and the price, so they must go up before
  // SaveRefreshTime stores them.
  if (fromStar)
    ++starRefreshTime;
  else
    ++adRefreshTime;
  // The hammer's callback passes no slot, so OnKnocked finds it here.
  currentKnockIndex = shapeIndex;
  // The tray is stored as the knock leaves it, so a game left during the hammer's swing keeps
  // what was paid for.
  std::vector<TrayShape1010> tray = CurrentTray();
  // Only the copy changes: a shape of id 7 in slot 1 is stored as id 1 with its colour kept, while
  // the view still shows the old shape.
  for (TrayShape1010& entry : tray)
    if (entry.slot == shapeIndex) entry.shapeId = 1;
  Data1010Utils::SaveTray(tray);
  SaveBoardInfo();
  SaveRefreshTime();
  Data1010Utils::SetGameOver(false);
  shape->ShowHammer(false);
  PlayHammer(shape);
}

// Swings the hammer over the shape and ends in OnKnocked. Without a hammer node the knock
// completes at once, otherwise knockingShape would stay set and block input.
void Game1010Controller::PlayHammer(Shape1010Sc* shape) {
  if (!hammerAnim_) {
    OnKnocked();
    return;
  }
  // Hammer and shapes share the tray as parent, so the shape's local position serves the hammer
  // unchanged.
  const eng::Vec2 centre = shape->node()->position();
  hammerAnim_->SetActive(true);
  // The hammer is created before the shapes, so it has to be moved to the end to be drawn over
  // them.
  hammerAnim_->SetAsLastSibling();
  hammerAnim_->SetPosition(centre + kHammerStart);
  hammerAnim_->SetRotation(0.f);
  hammerAnim_->SetScale(0.f);
  eng::Node* hammer = hammerAnim_;
  // Growing and travelling run together, then come wind-up, pause and strike: 1 + 0.5 + 0.3 + 0.3
  // gives about 2.1 seconds before the shape breaks.
  eng::tw::NewSequence()
      .Append(eng::tw::Scale(hammer, 1.f, kHammerGrowTime).SetEase(eng::Ease::OutBack))
      .Join(eng::tw::Move(hammer, centre + kHammerStrikeAt, kHammerMoveTime))
      .Append(eng::tw::Rotate(hammer, kHammerWindUp, kHammerWindUpTime))
      .AppendInterval(kHammerPause)
      .Append(eng::tw::Rotate(hammer, kHammerStrike, kHammerStrikeTime).SetEase(eng::Ease::InBack))
      .AppendCallback([this, hammer] {
        hammer->SetActive(false);
        OnKnocked();
      })
      .SetTarget(hammer);
}

// Swaps the shape for a single block of the same colour, then reopens input. The colour is read
// before the old node is destroyed, and the slot is emptied before the new shape is created.
void Game1010Controller::OnKnocked() {
  sound::Play(&AudioManager::PlayKnock);
  const int slot = currentKnockIndex;
  if (Shape1010Sc* old = GetShapeByIndex(slot)) {
    const int color = old->ShapeColor;
    old->node()->Destroy();
    trayShapes_[static_cast<size_t>(slot)] = nullptr;
    if (Shape1010Sc* single = CreateShape(slot, 1, color)) single->ShowKnockEffect();
  }
  knockingShape = false;
  currentKnockIndex = -1;
  // The check for shapes that fit and the tray save wait for the end of the frame, when the new
  // block is in its slot and the knock flags are reset.
  eng::Engine::Get().scheduler().EndOfFrame(node(), [this] {
    SolutionCheckForShapes();
    SaveShapeInfo();
  });
  Data1010Utils::AddHammerUseTime();
  AnnounceQuest(Quest1010Utils::GetCompletedQuestAfterHammerUse(), true);
  canOperate = true;
  SaveAtEndOfFrame();
}

bool Game1010Controller::HasReviveQuota() const {
  return Rules1010::HasReviveQuota(starRefreshTime, adRefreshTime);
}

int Game1010Controller::GetHammerLeft() const {
  return Rules1010::GetHammerLeft(starRefreshTime, adRefreshTime);
}

int Game1010Controller::GetKnockPrice() const {
  return Rules1010::KnockPrice(starRefreshTime, adRefreshTime);
}

// Ends the game: input stops, a held shape goes back, the stored game is cleared with the coin
// bonus recorded as owed, and the closing dialog follows on a timer. A second call does nothing,
// so the bonus is not owed twice.
void Game1010Controller::OnGiveUp() {
  if (gameEnded_) return;
  canOperate = false;
  touchClaimed_ = false;
  for (Shape1010Sc* shape : trayShapes_)
    if (shape) shape->ShowHammer(false);
  if (currentShape && currentShape->IsSelected) {
    UnHighlightAllGrids();
    currentShape->BackToPos();
  }
  currentShape = nullptr;
  // The stored score becomes 0, but currentScore keeps its value in memory for the best score and
  // the dialog.
  EndGameOwingCoins(DialogOver1010::GetCoinBonus(currentScore), [] {
    Data1010Utils::ClearBoardInfo();
    Data1010Utils::ClearShapeInfo();
    Data1010Utils::SaveCurrentScore(0);
    Data1010Utils::SetGameOver(true);
  });
  gameEnded_ = true;

  sound::Play(&AudioManager::PlayNoMove);
  sound::Play(&AudioManager::PlayNoMove);
  ShowMessage(GetLocaleString(TextKeys::TOAST_NO_MOVE));
  // The inner delays start when this one ends: the advert is asked for 0.5 + 1.5 = 2 seconds after
  // giving up, and the dialog opens at 0.5 + 1.8 = 2.3 seconds.
  eng::Engine::Get().scheduler().After(node(), GAME_END_DELAY, [this] {
    // Stored ahead of the dialog, which reads the best score back when it opens.
    Data1010Utils::SetBestScore(currentScore);
    DailyTaskUtils::AddDailyPlayedTime(GameConfig::GAME_DEFAULT);
    if (LevelEventManager::Instance()) LevelEventManager::Instance()->LevelDone(3);
    eng::Engine::Get().scheduler().After(node(), GAME_END_INTERSTITIAL, [] {
      if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
    });
    eng::Engine::Get().scheduler().After(node(), GAME_END_DIALOG, [this] { OpenGameOverDialog(); });
  });
}

void Game1010Controller::OpenGameOverDialog() {
  if (!dialogLayer) return;
  Data1010Utils::OnGameComplete();
  DialogOver1010* dialog = DialogOver1010::Create(dialogLayer);
  dialog->gameCallback = this;
  // The owed coins are handed to the dialog before OnShow, so they are known when it appears.
  dialog->coinsOwed = TakeGameCoinsOwed();
  dialog->OnShow(currentScore, Data1010Utils::GetBestScore());
  MoveCoinItemInto(dialog->node());
  eng::Engine::Get().scheduler().After(node(), PLAYED_QUEST_DELAY, [this] {
    AnnounceQuest(Quest1010Utils::GetCompletedQustAfterGamePlayed(), false);
  });
}
