// The drop numbers screen: creation, the turn cycle, scoring, the pause, the contract and saving.
#include "games/drop/drop2048_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/common_utils.h"
#include "app/game_config.h"
#include "app/game_utils.h"
#include "app/layout_utils.h"
#include "app/scene_controller.h"
#include "app/score_add_text.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/json.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "games/drop/data_drop2048_utils.h"
#include "games/drop/dialog_collection2048.h"
#include "games/drop/drop_board_sc.h"
#include "games/drop/game_drop2048_layout.h"
#include "games/drop/number_drop.h"
#include "games/drop/rules/drop2048_config.h"
#include "games/drop/rules/drop2048_utils.h"
#include "games/drop/rules/guide2048.h"
#include "games/drop/touch_listener2048.h"
#include "rewards/shine_sweep.h"
#include "rewards/tutorial_hand.h"
#include "services/ads_manager.h"
#include "services/audio_manager.h"
#include "services/event_log_manager.h"
#include "services/language_manager.h"
#include "services/level_event_manager.h"
#include "services/sound.h"
#include "services/text_keys.h"

namespace {

using C = Drop2048Config;

int NewPower() {
  eng::Random& random = eng::Engine::Get().random();
  return Drop2048Utils::GeneratePower(
      [&random](int min, int max) { return random.Range(min, max); });
}

// The combo texts by the combo sound's level, 1 to 4.
constexpr const char* kComboKeys[] = {TextKeys::DROP_COMBO_GOOD, TextKeys::DROP_COMBO_NICE,
                                      TextKeys::DROP_COMBO_WOW, TextKeys::DROP_COMBO_INCREDIBLE};

constexpr ShineSweepParams SHOW_NEXT_SHINE{{-220.f, 130.f, 0.9f, 1.2f},
                                           {-190.f, 160.f, 0.9f, 1.2f}};

ScreenConfig DropScreenConfig() {
  ScreenConfig config;
  config.optionsDialogName = Drop2048Controller::OPTIONS_DIALOG;
  config.optionsOpenSound = true;
  return config;
}

}  // namespace

Drop2048Controller::Drop2048Controller() : GameScreen(DropScreenConfig()) {}

eng::Scheduler& Drop2048Controller::Schedule() {
  return eng::Engine::Get().scheduler();
}

eng::Vec2 Drop2048Controller::CellPos(int row, int col) {
  const Point2048 p = Drop2048Utils::GetBlockPos(row, col);
  return {p.x, p.y};
}

void Drop2048Controller::ShowInterstitial() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
}

// ---- the scene ----

void Drop2048Controller::Build(eng::Node& root) {
  GameDrop2048Layout::Build(root);
  eng::Node::New(&root, "GameController")->AddBehaviour<Drop2048Controller>();
}

// ---- creation ----

void Drop2048Controller::Awake() {
  GAME_NAME = std::string(GameConfig::GAME_DROP2048);
  UserData::InitUserData();
  DataDrop2048Utils::InitUserData();
  LayoutUtils::FitCanvas();
  InitScreen({{"OnClickShowNext", [this] { OnClickShowNext(); }},
              {"OnClickCollection", [this] { OnClickCollection(); }},
              {"OnTapPauseLayer", [this] { OnTapPauseLayer(); }}});
  FindParts();
  nextBlockCol = 2;
  mergeCombo = 1;
  guideMode = false;
  guideStep = 0;
  redLine_->SetColor(eng::Color::Hex(0xFF0000, 0.f));
  comboText_->SetText("");
  HideHandAnimation();
  nextBuffTimeLeft = std::max<int64_t>(
      0, DataDrop2048Utils::GetShowNextBuffEndTime() - GameUtils::CurrentTimeStampSec());
}

void Drop2048Controller::FindParts() {
  boardNode_ = Part("Board");
  spawnLayer_ = Part("spawnLayer");
  blockLayer_ = Part("blockLayer");
  scoreLayer_ = Part("scoreLayer");
  goodsLayer_ = Part("goodsLayer");
  redLine_ = Part<eng::Image>("redLine");
  speedBar_ = Part<eng::Image>("speedBar");
  scoreText_ = Part<eng::Text>("scoreText");
  bestText_ = Part<eng::Text>("bestText");
  comboText_ = Part<eng::Text>("comboText");
  pauseLayer_ = Part("pauseLayer");
  tapToPlayText_ = Part<eng::Text>("tapToPlayText");
  nextContainer_ = Part("nextContainer");
  nextFrameUnknown_ = Part("nextFrameUnknown");
  showNextButton_ = Part("BtnShowNext");
  nextBuffTimeText_ = Part<eng::Text>("nextBuffTimeText");
  nextBlockEffect_ = Part<eng::ParticleEffect>("nextBlockEffect");
  columnGuide_ = Part("columnGuide");
  boardView_ = PartBehaviour<DropBoardSc>("Board");
  hand_.emplace(Part("handCursor"), HAND_TWEEN_ID, Part("clickCircle"));
  if (auto* touch = PartBehaviour<TouchListener2048>("TouchArea")) {
    touch->onColumnTouched = [this](int col) { OnChangeCol(col); };
    touch->onReleased = [this](int col) { DoDropNumber(col); };
  }
}

void Drop2048Controller::Start() {
  ShowBanner();
  nextBuffTimeText_->SetText(Drop2048Utils::GetTimeText(nextBuffTimeLeft));
  ShineSweep::Start(showNextButton_, SHOW_NEXT_SHINE);
  ShowOfferButton(!HasShowNextBuff());
  if (LevelEventManager::Instance()) LevelEventManager::Instance()->LevelStart(LEVEL_NAME);
  const std::vector<int32_t> stored = DataDrop2048Utils::GetBoardInfo();
  const std::optional<DropBoard> saved = DropBoard::FromStoredList(stored);
  const bool resumable = DataDrop2048Utils::restoreGame && !DataDrop2048Utils::IsGameOver() &&
                         saved && !saved->Empty() && saved->GetMaxRowOnBoard() <= 4;
  if (resumable) {
    board_ = *saved;
    ResumeGame();
  } else {
    StartNewGame();
  }
}

void Drop2048Controller::RefreshScreen() {
  RefreshCoinAmount();
  RefreshDailyProgress();
  scoreText_->SetText(std::to_string(currentScore));
  bestText_->SetText(std::to_string(bestScore));
  speedBar_->SetFillAmount(Drop2048Utils::GetSpeedFill(currentSpeed));
  UpdateRedLine();
}

void Drop2048Controller::ResumeGame() {
  EventLogManager::StartPlay2048();
  maxPowerOnBoard = std::max(1, board_.GetMaxPowerOnBoard());
  boardView_->Rebuild(board_);
  std::vector<int32_t> next = DataDrop2048Utils::GetNextInfo();
  const bool nextValid = next.size() == 3 && next[0] >= 1 && next[0] <= DropBoard::MAX_POWER &&
                         next[1] >= 0 && next[1] < C::COL_COUNT && next[2] >= 1 &&
                         next[2] <= DropBoard::MAX_POWER;
  if (!nextValid) next = {NewPower(), nextBlockCol, NewPower()};
  currentPower = next[0];
  nextBlockCol = next[1];
  nextPower = next[2];
  bestScore = DataDrop2048Utils::GetBestScore();
  currentScore = DataDrop2048Utils::GetCurrentScore();
  reviveTimeAd = DataDrop2048Utils::GetReviveTimeAd();
  reviveTimeCoin = DataDrop2048Utils::GetReviveTimeCoin();
  playedTime = DataDrop2048Utils::GetPlaySeconds();
  statsListOfGame = DataDrop2048Utils::GetBlockStatsOfSavedGame();
  currentSpeed = Drop2048Utils::GetSpeed(playedTime);
  CreateCurrentBlock(currentPower, false);
  if (HasShowNextBuff()) ShowNextBlock();
  RefreshScreen();
  ShowTap2PlayPanel(true);
}

void Drop2048Controller::StartNewGame() {
  EventLogManager::StartPlay2048New();
  DataDrop2048Utils::ClearGameData();
  board_.Clear();
  boardView_->Rebuild(board_);
  currentSpeed = C::SPEED_BASE;
  playedTime = 0.f;
  maxPowerOnBoard = 0;
  reviveTimeAd = reviveTimeCoin = 0;
  nextPower = -1;
  bestScore = DataDrop2048Utils::GetBestScore();
  currentScore = DataDrop2048Utils::GetCurrentScore();
  statsListOfGame.clear();
  RefreshScreen();
  if (DataDrop2048Utils::IsGuideComplete()) {
    DataDrop2048Utils::AddPlayTimes();
    HideHandAnimation();
    if (HasShowNextBuff() || DataDrop2048Utils::GetCompleteTime() <= 1)
      ShowTap2PlayPanel(true);
    else
      OnClickShowNext();
  } else {
    EnterGuide();
  }
  NextRound(0.f);
}

// ---- every frame ----

void Drop2048Controller::Update(float dt) {
  if (guideMode) return;
  UpdateNextTimer(eng::Engine::Get().time().unscaledDeltaTime);
  if (gamePaused) return;
  playedTime += dt;
  currentSpeed = Drop2048Utils::GetSpeed(playedTime);
  speedBar_->SetFillAmount(Drop2048Utils::GetSpeedFill(currentSpeed));
  if (!currentBlock || currentBlock->blockStatus != BlockStatus::DROPPING) return;
  eng::Node* block = currentBlock->node();
  const float y = block->position().y - dt * currentSpeed;
  if (y <= currentBlockTargetPos.y) {
    block->SetPosition(currentBlockTargetPos);
    OnBlockDropComplete();
  } else {
    block->SetPosition(block->position().x, y);
  }
}

// ---- the turn ----

eng::Vec2 Drop2048Controller::SpawnPos(int col) const {
  return {Drop2048Utils::GetBlockPosX(col), spawnLayer_->position().y - blockLayer_->position().y};
}

void Drop2048Controller::SpawnBlock() {
  Schedule().EndOfFrame(node(), [this] {
    int power = nextPower == -1 ? NewPower() : nextPower;
    // Nothing of the scripted game is saved, its last spawn included.
    const bool guided = guideMode;
    if (guideMode) {
      if (guideStep < static_cast<int>(Guide2048::DROPS.size())) {
        const Guide2048::Drop& drop = Guide2048::DROPS[static_cast<size_t>(guideStep)];
        nextBlockCol = guideCol = drop.col;
        power = drop.power;
        ShowHandAnimation(drop.col);
        ++guideStep;
      } else {
        guideMode = false;
        Pause();
        DataDrop2048Utils::SetGuideComplete(true);
        ShowGuideDoneDialog();
      }
    }
    CreateCurrentBlock(power, true);
    nextPower = NewPower();
    if (HasShowNextBuff())
      ShowNextBlock();
    else
      HideNextBlock();
    if (!guided) Schedule().EndOfFrame(node(), [this] { SaveBoardInfo(); });
  });
}

void Drop2048Controller::CreateCurrentBlock(int power, bool scaleIn) {
  currentBlock = NumberDrop::Create(blockLayer_, "CurrentBlock");
  currentBlock->InitBlock(power, nextBlockCol, -1, BlockStatus::DROPPING);
  currentBlock->node()->SetPosition(SpawnPos(nextBlockCol));
  currentBlockDropCol = nextBlockCol;
  if (scaleIn) {
    currentBlock->node()->SetScale(0.f);
    eng::tw::Scale(currentBlock->node(), 1.f, SPAWN_SCALE_TIME)
        .SetEase(eng::Ease::OutBack)
        .SetTarget(currentBlock->node());
  }
  CalculateNumberTargetPos();
}

void Drop2048Controller::CalculateNumberTargetPos() {
  currentBlockTargetRow = board_.GetTargetRowOfCol(currentBlockDropCol);
  currentBlockTargetPos = CellPos(currentBlockTargetRow, currentBlockDropCol);
}

void Drop2048Controller::OnChangeCol(int col) {
  if (gamePaused || !currentBlock || currentBlock->blockStatus != BlockStatus::DROPPING) return;
  if ((guideMode && col != guideCol) || col == currentBlockDropCol) return;
  const int row = board_.GetTargetRowOfCol(col);
  eng::Node* block = currentBlock->node();
  if (row > C::TOP_ROW || block->position().y < Drop2048Utils::GetBlockPosY(row)) return;
  currentBlock->col = col;
  block->SetPosition(Drop2048Utils::GetBlockPosX(col), block->position().y);
  currentBlockDropCol = col;
  CalculateNumberTargetPos();
}

void Drop2048Controller::DoDropNumber(int touchedCol) {
  if (gamePaused || !currentBlock || currentBlock->blockStatus != BlockStatus::DROPPING) return;
  if (guideMode && touchedCol != guideCol) return;
  currentBlock->blockStatus = BlockStatus::TOUCHED_MOVING;
  eng::Node* block = currentBlock->node();
  eng::tw::KillTarget(block);
  block->SetScale(1.f);
  eng::tw::Move(block, currentBlockTargetPos, DROP_TIME)
      .SetEase(eng::Ease::Linear)
      .SetTarget(block)
      .OnComplete([this] { OnBlockDropComplete(); });
}

void Drop2048Controller::OnBlockDropComplete() {
  if (guideMode) HideHandAnimation();
  NumberDrop* landed = currentBlock;
  currentBlock = nullptr;
  if (!landed) return;
  landed->row = currentBlockTargetRow;
  landed->OnDropComplete();
  nextBlockCol = landed->col;
  const std::optional<int> id = board_.AddBlock(currentBlockTargetRow, landed->col,
                                                landed->powerOf2, CombinePriority::DROP_BY_USER);
  if (!id) {
    // The column had no room left (a damaged save): the block goes and the game ends.
    landed->node()->Destroy();
    OnNoMove();
    return;
  }
  landed->node()->SetName("Block");
  boardView_->Adopt(landed, *id);
  boardView_->HighlightCol(landed->col, landed->node()->position().y, landed->powerOf2);
  if (board_.GetMatchListBy2(*id).size() == 1) {
    sound::Play(&AudioManager::PlayDropHit);
    landed->ShowDropDoneEffect();
  }
  turn_.emplace(board_, *id);
  CheckNextAction(0.f);
}

void Drop2048Controller::CheckNextAction(float delay) {
  if (delay <= 0.f)
    resolveHandle_ = Schedule().NextFrame(node(), [this] { RunStep(); });
  else
    resolveHandle_ = Schedule().After(node(), delay, [this] { RunStep(); });
}

void Drop2048Controller::RunStep() {
  if (!turn_) return;
  const DropStep step = turn_->Next();
  boardView_->Animate(step);
  switch (step.kind) {
    case DropStepKind::Merge: {
      const eng::Vec2 at = CellPos(step.merge.row, step.merge.col);
      const int power = step.merge.power;
      Schedule().After(node(), DropTurn::MERGE_SLIDE_SECONDS,
                       [this, at, power] { UpgradeBlock(at, power); });
      CheckNextAction(step.delay);
      break;
    }
    case DropStepKind::Stable:
      turn_.reset();
      if (step.noMove)
        OnNoMove();
      else
        NextRound(guideMode ? GUIDE_NEXT_ROUND_DELAY : NEXT_ROUND_DELAY);
      break;
    default:
      CheckNextAction(step.delay);
  }
}

void Drop2048Controller::UpgradeBlock(eng::Vec2 at, int power) {
  AddScore(at, power);
  sound::Play(&AudioManager::PlayDropMerge);
  ++mergeCombo;
  CommonUtils::VibrateShort();
  DataDrop2048Utils::AddNumberStats(power, 1);
  ++statsListOfGame[power];
}

void Drop2048Controller::AddScore(eng::Vec2 at, int power) {
  const int gained = Drop2048Utils::GetScoreOfPower(power);
  currentScore = currentScore > std::numeric_limits<int>::max() - gained
                     ? std::numeric_limits<int>::max()
                     : currentScore + gained;
  if (currentScore > bestScore) {
    DataDrop2048Utils::SetBestScore(currentScore);
    bestScore = currentScore;
  }
  ScoreAddText::Create(scoreLayer_)->ShowScore({at.x, at.y + SCORE_TEXT_RISE}, gained);
  CountLabel(scoreText_, currentScore);
  CountLabel(bestText_, bestScore);
}

void Drop2048Controller::CountLabel(eng::Text* label, int to) {
  const int from = GameUtils::ParseInt(label->text()).value_or(0);
  eng::tw::KillTarget(label);
  eng::tw::Count(from, to, LABEL_COUNT_TIME,
                 [label](int value) { label->SetText(std::to_string(value)); })
      .SetEase(eng::Ease::Linear)
      .SetTarget(label);
}

void Drop2048Controller::NextRound(float delay) {
  Schedule().After(node(), delay, [this] {
    board_.ResetPriorities();
    const int m = board_.GetMaxPowerOnBoard();
    if (m > C::SCORE_REWARD_POWER - 1 && m > maxPowerOnBoard)
      ShowScoreBonusDialog(m);
    else if (mergeCombo > 4)
      ShowMergeComboMessage(mergeCombo);
    mergeCombo = 1;
    maxPowerOnBoard = m;
    UpdateRedLine();
    SpawnBlock();
  });
}

void Drop2048Controller::ShowMergeComboMessage(int combo) {
  const ComboMessage2048 message = Drop2048Utils::GetComboMessage(combo);
  if (!message.text) return;
  if (AudioManager::Instance()) AudioManager::Instance()->PlayDropCombo(message.bonus);
  comboText_->SetText(GetLocaleString(kComboKeys[message.bonus - 1]));
  eng::tw::KillTarget(comboText_);
  comboText_->SetPosition(COMBO_FROM);
  comboText_->SetScale(0.f);
  comboText_->SetAlpha(1.f);
  eng::tw::NewSequence()
      .Append(eng::tw::Scale(comboText_, 1.f, 0.5f).SetEase(eng::Ease::OutBack))
      .AppendInterval(0.5f)
      .Append(eng::tw::Fade(comboText_, 0.f, 0.5f))
      .Insert(1.f, eng::tw::Move(comboText_, COMBO_TO, 0.5f))
      .SetTarget(comboText_);
}

void Drop2048Controller::UpdateRedLine() {
  redLine_->SetColor(eng::Color::Hex(0xFF0000, Drop2048Utils::GetRedLineAlpha(GetMaxRowOnBoard())));
}

// ---- buttons and the pause ----

// The shared buttons open their dialogs only while the game runs; the game then waits under them.
void Drop2048Controller::OnClickOptions() {
  if (!SharedDialogsAllowed()) return;
  GameScreen::OnClickOptions();
  Pause();
}

void Drop2048Controller::OnClickDailyTask() {
  if (!SharedDialogsAllowed()) return;
  GameScreen::OnClickDailyTask();
  Pause();
}

void Drop2048Controller::OnClickCollection() {
  if (!SharedDialogsAllowed()) return;
  Pause();
  sound::Play(&AudioManager::PlayDialogOpen);
  DialogCollection2048::Create(dialogLayer, COLLECTION_DIALOG, [this] { OnDialogClosed(); });
}

void Drop2048Controller::OnTapPauseLayer() {
  eng::tw::KillTarget(tapToPlayText_);
  tapToPlayText_->SetScale(1.f);
  tapToPlayText_->SetActive(false);
  pauseLayer_->SetActive(false);
  gamePaused = false;
}

void Drop2048Controller::ShowTap2PlayPanel(bool showLabel) {
  Pause();
  pauseLayer_->SetActive(true);
  tapToPlayText_->SetActive(showLabel);
  eng::tw::KillTarget(tapToPlayText_);
  tapToPlayText_->SetScale(1.f);
  if (!showLabel) return;
  eng::tw::NewSequence()
      .Append(eng::tw::Scale(tapToPlayText_, 1.1f, 0.5f))
      .Append(eng::tw::Scale(tapToPlayText_, 1.f, 0.5f))
      .SetLoops(-1)
      .SetTarget(tapToPlayText_);
}

void Drop2048Controller::OnRealReturn() {
  if (GetMaxRowOnBoard() <= 4 && OpenDialogCount() == 0) OnClickOptions();
}

// ---- IGameCallback ----

void Drop2048Controller::OnDialogClosed() {
  if (OpenDialogCount() == 0) ShowTap2PlayPanel(true);
}

void Drop2048Controller::OnRestart() {
  SceneController::GotoGameDrop2048(false);
}

void Drop2048Controller::OnCoinBonusComplete(bool showAds) {
  if (showAds) ShowInterstitial();
  Schedule().NextFrame(node(), [this] { ShowTap2PlayPanel(true); });
}

// ---- saving ----

void Drop2048Controller::SaveBoardInfo() {
  DataDrop2048Utils::SaveBoardInfo(board_.ToStoredList());
  DataDrop2048Utils::SaveNextInfo(
      {currentBlock ? currentBlock->powerOf2 : 1, currentBlockDropCol, nextPower});
  DataDrop2048Utils::SetCurrentScore(currentScore);
  DataDrop2048Utils::SetPlaySeconds(playedTime);
  DataDrop2048Utils::SetReviveTimeAd(reviveTimeAd);
  DataDrop2048Utils::SetReviveTimeCoin(reviveTimeCoin);
  DataDrop2048Utils::SaveBlockStatsOfGame(statsListOfGame);
  DataDrop2048Utils::FlushAllBlockStats();
}

void Drop2048Controller::WriteScreenState(eng::JsonObject& out) const {
  std::vector<std::string> boardList, tray;
  for (int32_t v : board_.ToStoredList()) boardList.push_back(std::to_string(v));
  for (int v : {currentBlock ? currentBlock->powerOf2 : -1, currentBlockDropCol, nextPower})
    tray.push_back(std::to_string(v));
  out.Add("gamePaused", gamePaused)
      .Add("currentScore", currentScore)
      .Add("bestScore", bestScore)
      .Add("guideMode", guideMode)
      .Add("guideStep", guideStep)
      .Add("reviveTimeAd", reviveTimeAd)
      .Add("reviveTimeCoin", reviveTimeCoin)
      .Add("playedTime", playedTime)
      .Add("currentSpeed", currentSpeed)
      .Add("nextBuffTimeLeft", nextBuffTimeLeft)
      .AddRaw("board", eng::JsonArray(boardList))
      .AddRaw("tray", eng::JsonArray(tray))
      .Add("maxPowerOnBoard", maxPowerOnBoard)
      .Add("mergeCombo", mergeCombo)
      .Add("guideCol", guideCol)
      .Add("resolving", turn_.has_value())
      .Add("currentBlockStatus", currentBlock ? static_cast<int>(currentBlock->blockStatus) : 0)
      .Add("currentBlockTargetRow", currentBlockTargetRow);
}
