// The block puzzle screen: creation, touches, drops and clears, scoring, saving, knocks, the end
// of the game, quest announcements and the tutorial.
#include "games/block/game1010_controller.h"

#include <algorithm>
#include <utility>

#include "app/common_utils.h"
#include "app/game_config.h"
#include "app/game_index.h"
#include "app/layout_utils.h"
#include "app/scene_controller.h"
#include "app/ui/kit.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/json.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "games/block/block1010_sc.h"
#include "games/block/crush_effect_sc.h"
#include "games/block/data1010_utils.h"
#include "games/block/dialog_first_shape_sc.h"
#include "games/block/dialog_knock_sc.h"
#include "games/block/dialog_over1010.h"
#include "games/block/dialog_quest1010_sc.h"
#include "games/block/dialog_score_bonus_sc.h"
#include "games/block/game1010_layout.h"
#include "games/block/grid_sc.h"
#include "games/block/quest1010_complete.h"
#include "games/block/quest1010_utils.h"
#include "games/block/rules/rules1010.h"
#include "games/block/shape1010_sc.h"
#include "games/block/shape_touch_listner.h"
#include "rewards/daily_task_utils.h"
#include "rewards/dialog_options.h"
#include "services/ads_manager.h"
#include "services/audio_manager.h"
#include "services/event_log_manager.h"
#include "services/language_manager.h"
#include "services/level_event_manager.h"
#include "services/sound.h"
#include "services/text_keys.h"

namespace {

eng::Scheduler& Schedule() {
  return eng::Engine::Get().scheduler();
}

RandomRange EngineRandom() {
  return [](int min, int max) { return eng::Engine::Get().random().Range(min, max); };
}

eng::Vec2 ToVec(Point1010 p) {
  return {p.x, p.y};
}

// Texts of the tutorial's steps.
struct GuideTexts {
  const char* title;
  const char* desc;
};
constexpr GuideTexts kGuideTexts[Guide1010Utils::STEP_COUNT] = {
    {TextKeys::GUIDE_1010_TITLE_0, TextKeys::GUIDE_1010_DESC_0},
    {TextKeys::GUIDE_1010_TITLE_1, TextKeys::GUIDE_1010_DESC_1},
    {TextKeys::GUIDE_1010_TITLE_2, TextKeys::GUIDE_1010_DESC_2}};

// The hammer's moves over the shape it knocks.
constexpr eng::Vec2 kHammerStart{100.5f, 7.5f};
constexpr eng::Vec2 kHammerStrikeAt{150.f, -100.f};
constexpr float kHammerGrowTime = 0.5f;
constexpr float kHammerMoveTime = 1.f;
constexpr float kHammerWindUp = -12.f;
constexpr float kHammerWindUpTime = 0.5f;
constexpr float kHammerPause = 0.3f;
constexpr float kHammerStrike = 24.f;
constexpr float kHammerStrikeTime = 0.3f;

// The combo banner.
constexpr eng::Vec2 kComboFrom{0.f, 150.f};
constexpr eng::Vec2 kComboTo{0.f, 250.f};
constexpr float kComboGrowTime = 0.5f;
constexpr float kComboHold = 0.5f;
constexpr float kComboFadeTime = 0.5f;
constexpr float kComboRiseAt = 1.f;
constexpr float kComboRiseTime = 0.5f;

// The tutorial pointer's loop.
constexpr float kPointerFadeIn = 0.1f;
constexpr float kPointerWait = 0.3f;
constexpr float kPointerGlide = 1.5f;
constexpr float kPointerHold = 0.2f;
constexpr float kPointerFadeOut = 0.2f;

}  // namespace

// ---- the scene ----

void Game1010Controller::Build(eng::Node& root) {
  Game1010Layout::Build(root);
  auto* controller = eng::Node::New(&root, "GameController")->AddBehaviour<Game1010Controller>();
  if (eng::Node* touch = root.FindDescendant("TouchArea"))
    touch->AddBehaviour<ShapeTouchListner>()->gameController = controller;
}

// ---- creation ----

void Game1010Controller::Awake() {
  GAME_NAME = std::string(GameConfig::GAME_1010);
  UserData::InitUserData();
  Data1010Utils::InitUserData();
  LayoutUtils::FitCanvas();
  currentMatchGrids.clear();
  InitScreen({{"OnClickQuest", [this] { OnClickQuest(); }}});
  FindParts();
  if (hammerAnim_) hammerAnim_->SetActive(false);
  if (comboBanner_) comboBanner_->SetActive(false);

  guideMode = !Data1010Utils::IsShapeCollected(Utils1010::GUIDE_SHAPE_ID);
  guideStep = 0;
  if (guideMode) {
    if (buttonSection_) buttonSection_->SetActive(false);
  } else if (Data1010Utils::restoreGame) {
    EventLogManager::StartPlay1010();
  } else {
    EventLogManager::StartPlay1010New();
  }
  Data1010Utils::AddPlayTimes();
  ShowBanner();

  if (!Data1010Utils::restoreGame || Data1010Utils::GetGameOver()) {
    Data1010Utils::ClearBoardInfo();
    Data1010Utils::ClearShapeInfo();
    Data1010Utils::ClearRefreshTime();
    Data1010Utils::SaveCurrentScore(0);
  }
  currentScore = Data1010Utils::GetCurrentScore();
  adRefreshTime = Data1010Utils::GetAdReviveTime();
  starRefreshTime = Data1010Utils::GetStarReviveTime();
  UpdateLabels();
}

void Game1010Controller::Start() {
  InitGame();
  Data1010Utils::SetGameOver(false);
  canOperate = true;
  RefreshCoinAmount();
  RefreshQuestCorner();
  Schedule().After(node(), LOGIN_QUEST_DELAY,
                   [this] { AnnounceQuest(Quest1010Utils::GetCompletedQuestAfterLogin(), false); });
  if (LevelEventManager::instance) LevelEventManager::instance->LevelStart("Game1010");
}

void Game1010Controller::FindParts() {
  auto text = [this](std::string_view name) { return Part<eng::Text>(name); };
  boardNode_ = Part("Board");
  blockLayer_ = Part("BlockLayer");
  effectLayer_ = Part("EffectLayer");
  trayNode_ = Part("Tray");
  hammerAnim_ = Part("HammerAnim");
  comboBanner_ = Part("ComboBanner");
  comboText_ = text("comboText");
  comboShadow_ = text("ComboShadow");
  scoreText_ = text("currentScoreText");
  bestText_ = text("bestScoreText");
  buttonSection_ = Part("ButtonSection");
  if (eng::Node* quest = Part("BtnQuest")) {
    questCorner_ = quest->FindDescendant("Corner");
    questCount_ = dynamic_cast<eng::Text*>(quest->FindDescendant("Count"));
  }
  popupLayer_ = Part("popupLayer");
  guidePanel_ = Part("GuidePanel");
  guideTextBox_ = Part("GuideTextBox");
  guideTitle_ = text("GuideTitle");
  guideText_ = text("GuideText");
  guidePointer_ = Part<eng::Image>("GuidePointer");

  if (eng::Node* grids = Part("GridLayer"))
    for (const auto& child : grids->children())
      if (auto* grid = child->GetBehaviour<GridSc>()) grids_.push_back(grid);
}

void Game1010Controller::InitGame() {
  std::vector<TrayShape1010> tray;
  if (guideMode) {
    board_ = Guide1010Utils::GetGuideBoard();
    tray = Guide1010Utils::GetGuideTray();
  } else {
    board_ = Data1010Utils::GetBoard();
    tray = Data1010Utils::GetTray();
  }
  for (const Block1010& block : board_.blocks()) AddBoardBlock(block.cell, block.colorIndex);
  for (const TrayShape1010& entry : tray) CreateShape(entry.slot, entry.shapeId, entry.colorIndex);
  FillShapes();
  Schedule().EndOfFrame(node(), [this] {
    SolutionCheckForShapes();
    SaveShapeInfo();
    if (guideMode) {
      EnableUserOp();
      Schedule().NextFrame(node(), [this] { ShowNextGuide(); });
    } else {
      // A game left between a drop and its end test takes the test now.
      CheckGameOver();
    }
  });
}

Shape1010Sc* Game1010Controller::CreateShape(int slot, int shapeId, int color) {
  if (!trayNode_ || slot < 0 || slot >= Utils1010::SLOT_COUNT) return nullptr;
  Shape1010Sc* shape = Shape1010Sc::Create(trayNode_, "Shape_" + std::to_string(slot));
  shape->node()->SetPosition(ToVec(Utils1010::GetShapeByIndex(slot)));
  shape->InitShapeInfo(shapeId, color, slot);
  if (shape->hammer)
    shape->hammer->onClick = [this, shape] {
      OnClickHammer(shape->shapeInfo.shapeID, shape->ShapeColor, shape->ShapePositionIndex);
    };
  trayShapes_[static_cast<size_t>(slot)] = shape;
  return shape;
}

void Game1010Controller::FillShapes() {
  if (std::any_of(trayShapes_.begin(), trayShapes_.end(), [](Shape1010Sc* s) { return s; })) return;
  for (const TrayShape1010& entry :
       Tray1010::Deal(Data1010Utils::GetUnlockedGroups(), EngineRandom())) {
    Shape1010Sc* shape = CreateShape(entry.slot, entry.shapeId, entry.colorIndex);
    if (!shape) continue;
    const eng::Vec2 slot = shape->SlotPosition();
    shape->node()->SetPosition(slot.x, slot.y - DEAL_DROP);
    eng::tw::Move(shape->node(), slot, DEAL_TIME);
  }
}

// ---- board views ----

void Game1010Controller::AddBoardBlock(Coords cell, int color) {
  Block1010Sc* view =
      Block1010Sc::Create(blockLayer_, Utils1010::GetGridName(cell.row(), cell.col()), color);
  view->Row = cell.row();
  view->Col = cell.col();
  view->node()->SetPosition(ToVec(Utils1010::GetBlockPos(cell)));
  boardBlocks_[cell] = view;
}

void Game1010Controller::RemoveBoardBlock(Coords cell) {
  board_.RemoveBlock(cell);
  if (auto it = boardBlocks_.find(cell); it != boardBlocks_.end()) {
    it->second->node()->Destroy();
    boardBlocks_.erase(it);
  }
}

void Game1010Controller::SyncBoardOrder() {
  int index = 0;
  for (const Block1010& block : board_.blocks())
    if (auto it = boardBlocks_.find(block.cell); it != boardBlocks_.end())
      it->second->node()->SetSiblingIndex(index++);
}

GridSc* Game1010Controller::Grid(Coords cell) const {
  const size_t index = static_cast<size_t>(cell.row() * Utils1010::COLS + cell.col());
  return Utils1010::IsGridValid(cell) && index < grids_.size() ? grids_[index] : nullptr;
}

Shape1010Sc* Game1010Controller::GetShapeByIndex(int slot) const {
  return slot >= 0 && slot < Utils1010::SLOT_COUNT ? trayShapes_[static_cast<size_t>(slot)]
                                                   : nullptr;
}

std::vector<TrayShape1010> Game1010Controller::CurrentTray() const {
  std::vector<TrayShape1010> tray;
  for (Shape1010Sc* shape : trayShapes_)
    if (shape)
      tray.push_back({shape->ShapePositionIndex, shape->shapeInfo.shapeID, shape->ShapeColor});
  return tray;
}

// ---- touches ----

eng::Vec2 Game1010Controller::TrayPoint(eng::Vec2 world) const {
  return trayNode_ ? trayNode_->WorldToLocal(world) : world;
}

void Game1010Controller::OnTouchBegan(eng::Vec2 worldPos) {
  if (!CanOperate()) return;
  const eng::Vec2 at = TrayPoint(worldPos);
  Shape1010Sc* shape = nullptr;
  for (Shape1010Sc* s : trayShapes_)
    if (s && s->GetBounds().Contains(at)) shape = s;
  if (!shape) return;
  if (guideMode && (!currentGuideInfo || currentGuideInfo->shapeIndex != shape->ShapePositionIndex))
    return;
  if ((!shape->isEnabled && !shape->shapeInfo.rotatable) || shape->isRotating) return;

  canOperate = false;
  touchClaimed_ = true;
  currentShape = shape;
  touchStartTray_ = at;
  if (!shape->shapeInfo.rotatable) SelectShape(shape, at);
}

void Game1010Controller::SelectShape(Shape1010Sc* shape, eng::Vec2 trayPos) {
  shape->node()->SetAsLastSibling();
  shape->OnSelectShape(trayPos);
  sound::Play(&AudioManager::PlayPick);
}

void Game1010Controller::OnTouchMoved(eng::Vec2 worldPos, eng::Vec2 deltaPos, eng::Vec2) {
  if (!currentShape) return;
  const eng::Vec2 now = TrayPoint(worldPos);
  if (!currentShape->IsSelected) {
    const eng::Vec2 fromStart = now - touchStartTray_;
    if (currentShape->shapeInfo.rotatable && fromStart.Length() >= Utils1010::ROTATE_DRAG_THRESHOLD)
      SelectShape(currentShape, now);
    return;
  }
  currentShape->MoveBy(now - TrayPoint(worldPos - deltaPos));
  const bool fits = IsShapeMatch();
  if (guideMode) return;
  if (fits)
    HighlightGridForMatch(currentShape->ShapeColor);
  else
    UnHighlightAllGrids();
}

void Game1010Controller::OnTouchEnded(eng::Vec2) {
  if (!touchClaimed_) return;
  touchClaimed_ = false;
  Shape1010Sc* shape = currentShape;
  currentShape = nullptr;
  if (!shape) {
    // The shape was sent back while held (a score bonus opened).
    canOperate = true;
    return;
  }
  if (!shape->IsSelected) {
    // A tap on a rotatable shape turns it; input waits for the turned shape.
    sound::Play(&AudioManager::PlayPick);
    const int slot = shape->ShapePositionIndex;
    const int color = shape->ShapeColor;
    shape->DoShapeRotate([this, slot, color](int next) { OnRotateComplete(slot, next, color); });
    return;
  }
  if (!guideMode) UnHighlightAllGrids();
  currentShape = shape;
  const bool fits = IsShapeMatch();
  currentShape = nullptr;
  if (fits)
    DropShape(shape);
  else
    shape->BackToPos();
  canOperate = true;
  SaveAtEndOfFrame();
}

bool Game1010Controller::IsShapeMatch() {
  if (!currentShape || !boardNode_ || !trayNode_) return false;
  const eng::Vec2 anchor =
      boardNode_->WorldToLocal(trayNode_->LocalToWorldPoint(currentShape->AnchorPosition()));
  const std::vector<Coords>* required =
      guideMode && currentGuideInfo ? &currentGuideInfo->targetPositionOnBoard : nullptr;
  currentMatchGrids = board_.MatchShape(currentShape->shapeInfo, {anchor.x, anchor.y}, required);
  const auto& blocks = currentShape->blocks();
  const bool fits = !currentMatchGrids.empty() && currentMatchGrids.size() == blocks.size();
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (fits) {
      blocks[i]->MatchedRow = currentMatchGrids[i].row();
      blocks[i]->MatchedCol = currentMatchGrids[i].col();
    } else {
      blocks[i]->ResetMatch();
    }
  }
  if (!fits) currentMatchGrids.clear();
  return fits;
}

void Game1010Controller::HighlightGridForMatch(int color) {
  for (GridSc* grid : grids_) {
    const Coords cell(grid->Row, grid->Col);
    if (std::find(currentMatchGrids.begin(), currentMatchGrids.end(), cell) !=
        currentMatchGrids.end())
      grid->ShowMatch(color);
    else
      grid->HideMatch();
  }
}

void Game1010Controller::UnHighlightAllGrids() {
  for (GridSc* grid : grids_) grid->HideMatch();
}

void Game1010Controller::DropShape(Shape1010Sc* shape) {
  CancelPendingRound();
  shape->KillTweens();
  const std::vector<Coords> cells = currentMatchGrids;
  if (!board_.PlaceShape(cells, shape->ShapeColor)) {
    shape->BackToPos();
    return;
  }
  const auto& blocks = shape->blocks();
  for (size_t i = 0; i < blocks.size() && i < cells.size(); ++i) {
    Block1010Sc* block = blocks[i];
    eng::Node* n = block->node();
    eng::tw::KillTarget(n);
    n->SetParent(blockLayer_);
    n->SetPosition(ToVec(Utils1010::GetBlockPos(cells[i])));
    n->SetScale(1.f);
    n->SetRotation(0.f);
    n->SetName(Utils1010::GetGridName(cells[i].row(), cells[i].col()));
    block->Row = cells[i].row();
    block->Col = cells[i].col();
    block->ResetMatch();
    block->SetEnabled(true);
    boardBlocks_[cells[i]] = block;
  }
  SyncBoardOrder();
  trayShapes_[static_cast<size_t>(shape->ShapePositionIndex)] = nullptr;
  shape->node()->Destroy();
  FillShapes();
  Schedule().EndOfFrame(node(), [this] {
    SolutionCheckForShapes();
    SaveShapeInfo();
  });
  sound::Play(&AudioManager::PlayDropHit);
  pendingLineChecks_.push_back(cells);
  Schedule().After(node(), Utils1010::LINE_CHECK_DELAY, [this] {
    if (pendingLineChecks_.empty()) return;
    const std::vector<Coords> grids = pendingLineChecks_.front();
    pendingLineChecks_.erase(pendingLineChecks_.begin());
    CheckMatchLine(grids);
  });
}

void Game1010Controller::OnRotateComplete(int shapeIndex, int shapeId, int color) {
  if (Shape1010Sc* old = GetShapeByIndex(shapeIndex)) old->node()->Destroy();
  trayShapes_[static_cast<size_t>(shapeIndex)] = nullptr;
  CreateShape(shapeIndex, shapeId, color);
  SolutionCheckForShapes();
  canOperate = true;
  SaveAtEndOfFrame();
}

// ---- the line check and scoring ----

void Game1010Controller::CancelPendingRound() {
  Schedule().Cancel(nextRoundHandle_);
  Schedule().Cancel(checkGameOverHandle_);
  nextRoundHandle_ = {};
  checkGameOverHandle_ = {};
}

void Game1010Controller::CheckMatchLine(const std::vector<Coords>& matchGrids) {
  needCheckGameOverAfterBonusDialogClose = false;
  const ClearPlan1010 plan = board_.CheckMatchLine(matchGrids);
  if (!plan.HasClear()) {
    SaveBoardInfo();
    NextRound();
    return;
  }
  pendingPoints_ += plan.TotalScore();
  SaveBoardInfo();
  for (const CrushEffect1010& effect : plan.effects)
    Schedule().After(node(), effect.delay, [this, effect] {
      pendingPoints_ -= effect.score;
      ShowCrushEffect(effect.cell, effect.colorIndex, effect.score);
      AddScore(effect.score);
    });
  for (const CrushRemoval1010& removal : plan.removals)
    Schedule().After(node(), removal.delay, [this, cell = removal.cell] {
      RemoveBoardBlock(cell);
      SaveBoardInfo();
      SolutionCheckForShapes();
      // A drop during the clearing cancelled this turn's end, and its own end found the board
      // still clearing: the turn ends with the last removal.
      if (turnEndWaiting_ && !board_.HasCrushingBlocks() && pendingLineChecks_.empty() &&
          !Schedule().IsPending(nextRoundHandle_))
        NextRound();
    });
  sound::Play(&AudioManager::Play1010Pop);
  CommonUtils::VibrateShort();
  const int combo = plan.combo;
  if (combo > 1)
    Schedule().After(node(), plan.crushDelay, [this, combo] {
      if (AudioManager::Instance) AudioManager::Instance->Play1010Combo(combo - 1);
      ShowCombo(combo);
    });
  const float delay = plan.crushDelay + Utils1010::NEXT_ROUND_DELAY;
  if (guideMode) {
    canOperate = false;
    OnGuideStepComplete(delay);
  } else {
    nextRoundHandle_ = Schedule().After(node(), delay, [this] { NextRound(); });
  }
}

void Game1010Controller::ShowCrushEffect(Coords cell, int color, int score) {
  if (!effectLayer_) return;
  CrushEffectSc::Create(effectLayer_, ToVec(Utils1010::GetBlockPos(cell)))->SetScore(color, score);
}

void Game1010Controller::ShowCombo(int combo) {
  if (!comboBanner_) return;
  const std::string text = GetLocaleString(TextKeys::BLOCK_COMBO, combo);
  if (comboText_) comboText_->SetText(text);
  if (comboShadow_) comboShadow_->SetText(text);
  eng::tw::Kill(std::string(COMBO_TWEEN_ID));
  comboBanner_->SetActive(true);
  comboBanner_->SetAlpha(1.f);
  comboBanner_->SetPosition(kComboFrom);
  comboBanner_->SetScale(0.f);
  eng::tw::NewSequence()
      .Append(eng::tw::Scale(comboBanner_, 1.f, kComboGrowTime).SetEase(eng::Ease::OutBack))
      .AppendInterval(kComboHold)
      .Append(eng::tw::Fade(comboBanner_, 0.f, kComboFadeTime))
      .Insert(kComboRiseAt, eng::tw::Move(comboBanner_, kComboTo, kComboRiseTime))
      .SetId(std::string(COMBO_TWEEN_ID))
      .SetTarget(comboBanner_);
}

void Game1010Controller::AddScore(int add) {
  const int old = currentScore;
  currentScore = old + add;
  if (const int milestone = Rules1010::CrossedMilestone(old, currentScore); milestone > 0) {
    if (dialogLayer) {
      DialogScoreBonusSc* bonus = DialogScoreBonusSc::Create(dialogLayer);
      bonus->gameCallback = this;
      bonus->messageDialog = messageDialog;
      bonus->OnShow(milestone);
    }
    if (currentShape && currentShape->IsSelected) {
      UnHighlightAllGrids();
      currentShape->BackToPos();
      currentShape = nullptr;
    }
  }
  const int prevBest = Data1010Utils::GetBestScore();
  if (currentScore > prevBest) {
    Data1010Utils::SetBestScore(currentScore);
    AnnounceQuest(Quest1010Utils::GetCompletedQuestAfterBestScore(prevBest, currentScore), true);
  }
  UpdateLabels();
}

void Game1010Controller::UpdateLabels() {
  auto count = [](eng::Text* label, int from, int to, int& shown) {
    if (!label) return;
    eng::tw::KillTarget(label);
    eng::tw::Count(from, to, LABEL_COUNT_TIME,
                   [label, &shown](int v) {
                     shown = v;
                     label->SetText(std::to_string(v));
                   })
        .SetEase(eng::Ease::Linear)
        .SetTarget(label);
  };
  count(scoreText_, shownScore_, currentScore, shownScore_);
  count(bestText_, shownBest_, Data1010Utils::GetBestScore(), shownBest_);
}

// ---- end of a move ----

void Game1010Controller::SolutionCheckForShapes() {
  const int hammerLeft = GetHammerLeft();
  for (Shape1010Sc* shape : trayShapes_) {
    if (!shape) continue;
    const ShapeEnableState state = Tray1010::SolutionCheck(board_, shape->shapeInfo);
    shape->SetEnable(state.enabled, state.HammerShown(hammerLeft) && !gameEnded_);
  }
}

void Game1010Controller::NextRound() {
  nextRoundHandle_ = {};
  turnEndWaiting_ = board_.HasCrushingBlocks();
  if (turnEndWaiting_) return;
  SaveBoardInfo();
  SolutionCheckForShapes();
  CheckGameOver();
}

void Game1010Controller::CheckGameOver() {
  checkGameOverHandle_ = {};
  if (gameEnded_) return;
  const bool anyEnabled = std::any_of(trayShapes_.begin(), trayShapes_.end(),
                                      [](Shape1010Sc* s) { return s && s->isEnabled; });
  const EndTestOutcome outcome = Rules1010::EndTest(anyEnabled, IsDialogOpen(BONUS_DIALOG),
                                                    GetHammerLeft(), IsDialogOpen(KNOCK_DIALOG));
  if (outcome == EndTestOutcome::CONTINUE) {
    canOperate = true;
    SaveAtEndOfFrame();
    return;
  }
  Data1010Utils::SetGameOver(true);
  switch (outcome) {
    case EndTestOutcome::WAIT_FOR_BONUS_DIALOG:
      needCheckGameOverAfterBonusDialogClose = true;
      break;
    case EndTestOutcome::GIVE_UP:
      OnGiveUp();
      break;
    case EndTestOutcome::OPEN_KNOCK_DIALOG:
      for (Shape1010Sc* shape : trayShapes_)
        if (shape) {
          ShowKnockDialog(true, shape->shapeInfo.shapeID, shape->ShapeColor,
                          shape->ShapePositionIndex);
          break;
        }
      break;
    case EndTestOutcome::KNOCK_DIALOG_IS_OPEN:
    case EndTestOutcome::CONTINUE:
      break;
  }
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

void Game1010Controller::EnableUserOp() {
  canOperate = true;
  SaveBoardInfo();
  SaveShapeInfo();
}

// ---- saving ----

bool Game1010Controller::InTutorial() const {
  return !Data1010Utils::IsShapeCollected(Utils1010::GUIDE_SHAPE_ID);
}

void Game1010Controller::SaveBoardInfo() {
  // The tutorial's board is fixed, and an ended game's store stays cleared.
  if (InTutorial() || gameEnded_) return;
  Board1010 settled = board_;
  int points = pendingPoints_;
  for (const std::vector<Coords>& cells : pendingLineChecks_)
    points += settled.CheckMatchLine(cells).TotalScore();
  Data1010Utils::SaveBoard(settled);
  Data1010Utils::SaveCurrentScore(currentScore + points);
}

void Game1010Controller::SaveShapeInfo() {
  if (gameEnded_) return;
  Data1010Utils::SaveTray(CurrentTray());
}

void Game1010Controller::SaveRefreshTime() {
  Data1010Utils::SetStarReviveTime(starRefreshTime);
  Data1010Utils::SetAdReviveTime(adRefreshTime);
}

void Game1010Controller::SaveAtEndOfFrame() {
  Schedule().EndOfFrame(node(), [this] {
    SaveBoardInfo();
    SaveShapeInfo();
  });
}

// ---- buttons ----

bool Game1010Controller::SharedDialogsAllowed() const {
  return !knockingShape && canOperate && !guideMode;
}

void Game1010Controller::OnClickQuest() {
  if (knockingShape || !canOperate || guideMode) return;
  sound::Play(&AudioManager::PlayClick);
  if (dialogLayer) DialogQuest1010Sc::Create(dialogLayer)->gameController = this;
}

void Game1010Controller::OnClickHammer(int shapeID, int color, int shapeIndex) {
  if (knockingShape || !canOperate) return;
  sound::Play(&AudioManager::PlayKnock);
  ShowKnockDialog(false, shapeID, color, shapeIndex);
}

// ---- knocks ----

void Game1010Controller::ShowKnockDialog(bool gameOver, int shapeID, int color, int shapeIndex) {
  if (!dialogLayer) return;
  DialogKnockSc* dialog = DialogKnockSc::Create(dialogLayer);
  dialog->gameController = this;
  dialog->messageDialog = messageDialog;
  dialog->OnShow(gameOver, shapeID, color, shapeIndex, GetKnockPrice(), GetHammerLeft());
}

void Game1010Controller::DoKnock(bool fromStar, int shapeIndex) {
  Shape1010Sc* shape = GetShapeByIndex(shapeIndex);
  if (!shape || knockingShape || gameEnded_) return;
  RefreshCoinAmount();
  knockingShape = true;
  if (fromStar)
    ++starRefreshTime;
  else
    ++adRefreshTime;
  currentKnockIndex = shapeIndex;
  // The tray is stored as the knock leaves it, so a game left during the hammer's swing keeps
  // what was paid for.
  std::vector<TrayShape1010> tray = CurrentTray();
  for (TrayShape1010& entry : tray)
    if (entry.slot == shapeIndex) entry.shapeId = 1;
  Data1010Utils::SaveTray(tray);
  SaveBoardInfo();
  SaveRefreshTime();
  Data1010Utils::SetGameOver(false);
  shape->ShowHammer(false);
  PlayHammer(shape);
}

void Game1010Controller::PlayHammer(Shape1010Sc* shape) {
  if (!hammerAnim_) {
    OnKnocked();
    return;
  }
  const eng::Vec2 centre = shape->node()->position();
  hammerAnim_->SetActive(true);
  hammerAnim_->SetAsLastSibling();
  hammerAnim_->SetPosition(centre + kHammerStart);
  hammerAnim_->SetRotation(0.f);
  hammerAnim_->SetScale(0.f);
  eng::Node* hammer = hammerAnim_;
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
  Schedule().EndOfFrame(node(), [this] {
    SolutionCheckForShapes();
    SaveShapeInfo();
  });
  Data1010Utils::AddHammerUseTime();
  AnnounceQuest(Quest1010Utils::GetCompletedQuestAfterHammerUse(), true);
  canOperate = true;
  SaveAtEndOfFrame();
}

// ---- the end of the game ----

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
  // The game's coins are owed from its end, with the end itself: a kill before they land loses
  // none.
  coinsOwed_ = DialogOver1010::GetCoinBonus(currentScore);
  eng::Engine::Get().prefs().Transaction([this] {
    Data1010Utils::ClearBoardInfo();
    Data1010Utils::ClearShapeInfo();
    Data1010Utils::SaveCurrentScore(0);
    Data1010Utils::SetGameOver(true);
    UserData::OweCoins(coinsOwed_);
  });
  gameEnded_ = true;

  sound::Play(&AudioManager::PlayNoMove);
  sound::Play(&AudioManager::PlayNoMove);
  ShowMessage(GetLocaleString(TextKeys::TOAST_NO_MOVE));
  Schedule().After(node(), GAME_END_DELAY, [this] {
    Data1010Utils::SetBestScore(currentScore);
    DailyTaskUtils::AddDailyPlayedTime(GameConfig::GAME_DEFAULT);
    if (LevelEventManager::instance) LevelEventManager::instance->LevelDone(3);
    Schedule().After(node(), GAME_END_INTERSTITIAL, [] {
      if (AdsManager* ads = AdsManager::GetInstance()) ads->ShowInterstitial();
    });
    Schedule().After(node(), GAME_END_DIALOG, [this] { OpenGameOverDialog(); });
  });
}

void Game1010Controller::OpenGameOverDialog() {
  if (!dialogLayer) return;
  Data1010Utils::OnGameComplete();
  DialogOver1010* dialog = DialogOver1010::Create(dialogLayer);
  dialog->gameCallback = this;
  dialog->coinsOwed = std::exchange(coinsOwed_, 0);
  dialog->OnShow(currentScore, Data1010Utils::GetBestScore());
  MoveCoinItemInto(dialog->node());
  Schedule().After(node(), PLAYED_QUEST_DELAY, [this] {
    AnnounceQuest(Quest1010Utils::GetCompletedQustAfterGamePlayed(), false);
  });
}

// ---- IGameCallback ----

void Game1010Controller::RefreshCoinAmount() {
  GameScreen::RefreshCoinAmount();
  if (eng::Node* over = FindDialog(GAME_OVER_DIALOG))
    if (auto* dialog = over->GetBehaviour<DialogOver1010>()) dialog->RefreshCoinAmount();
}

void Game1010Controller::OnRestart() {
  sound::Play(&AudioManager::PlayClick);
  SceneController::GotoGame1010(false);
}

void Game1010Controller::OnCoinBonusComplete(bool showAds) {
  if (!Data1010Utils::GetGameOver() && showAds)
    if (AdsManager* ads = AdsManager::GetInstance()) ads->ShowInterstitial();
  if (needCheckGameOverAfterBonusDialogClose) {
    DisableUserOp();
    needCheckGameOverAfterBonusDialogClose = false;
    checkGameOverHandle_ =
        Schedule().After(node(), Utils1010::GAME_OVER_RECHECK_DELAY, [this] { CheckGameOver(); });
  }
}

// ---- quests ----

void Game1010Controller::RefreshQuestCorner() {
  const int ready = Quest1010Utils::GetReadyQuestCount();
  if (questCorner_) questCorner_->SetActive(ready > 0);
  if (questCount_) questCount_->SetText(ready > 0 ? std::to_string(ready) : std::string());
}

void Game1010Controller::AnnounceQuest(int gid, bool refreshBadge) {
  if (gid <= 0 || Data1010Utils::IsQuestNotified(gid)) return;
  if (popupLayer_) Quest1010Complete::Create(popupLayer_)->OnShow(gid);
  Data1010Utils::OnQuestNotified(gid);
  if (refreshBadge) RefreshQuestCorner();
}

// ---- tutorial ----

void Game1010Controller::ShowNextGuide() {
  Schedule().NextFrame(node(), [this] { ShowGuideStep(); });
}

void Game1010Controller::ShowGuideStep() {
  currentGuideInfo = &Guide1010Utils::GetGuideInfo(guideStep);
  const GuideTexts& texts = kGuideTexts[currentGuideInfo->step];
  if (guidePanel_) guidePanel_->SetActive(true);
  if (guideTextBox_) {
    eng::tw::KillTarget(guideTextBox_);
    guideTextBox_->SetAlpha(1.f);
    guideTextBox_->SetPosition(0.f, currentGuideInfo->textY);
  }
  if (guideTitle_) guideTitle_->SetText(GetLocaleString(texts.title));
  if (guideText_) guideText_->SetText(GetLocaleString(texts.desc));
  eng::tw::Kill(CURSOR_TWEEN_ID);

  Shape1010Sc* shape = GetShapeByIndex(currentGuideInfo->shapeIndex);
  if (shape && guidePointer_ && guidePanel_ && trayNode_) {
    for (Coords cell : currentGuideInfo->targetPositionOnBoard) {
      guideHighlightGrids.push_back(cell);
      if (GridSc* grid = Grid(cell)) grid->ShowMatch(shape->ShapeColor);
    }
    const eng::Vec2 onShape =
        guidePanel_->WorldToLocal(trayNode_->LocalToWorldPoint(shape->SlotPosition()));
    const eng::Vec2 target = ToVec(Utils1010::GetBlockPos(currentGuideInfo->cursorDestination));
    eng::Image* pointer = guidePointer_;
    pointer->SetActive(true);
    pointer->SetAlpha(0.f);
    eng::tw::NewSequence()
        .AppendCallback([pointer, onShape] {
          pointer->SetPosition(onShape);
          pointer->SetAlpha(0.f);
        })
        .Append(eng::tw::Fade(pointer, 1.f, kPointerFadeIn))
        .AppendInterval(kPointerWait)
        .Append(eng::tw::Move(pointer, target, kPointerGlide))
        .AppendInterval(kPointerHold)
        .Append(eng::tw::Fade(pointer, 0.f, kPointerFadeOut))
        .SetLoops(-1)
        .SetId(CURSOR_TWEEN_ID)
        .SetTarget(pointer);
    return;
  }
  // The closing step: no pointer; the first quest shape follows.
  if (guidePointer_) guidePointer_->SetActive(false);
  Schedule().After(node(), FIRST_SHAPE_DELAY, [this] {
    if (guideTextBox_) eng::tw::Fade(guideTextBox_, 0.f, GUIDE_TEXT_FADE);
    ShowGetFirstShape();
    if (buttonSection_) buttonSection_->SetActive(true);
  });
}

void Game1010Controller::OnGuideStepComplete(float delay) {
  eng::tw::Kill(CURSOR_TWEEN_ID);
  if (guidePointer_) guidePointer_->SetActive(false);
  canOperate = false;
  if (guidePanel_) guidePanel_->SetActive(false);
  for (Coords cell : guideHighlightGrids)
    if (GridSc* grid = Grid(cell)) grid->HideMatch();
  guideHighlightGrids.clear();
  currentGuideInfo = nullptr;

  if (guideStep < Guide1010Utils::LAST_MOVE_STEP) {
    ++guideStep;
    Schedule().After(node(), delay, [this] {
      ShowNextGuide();
      canOperate = true;
      SaveAtEndOfFrame();
    });
  } else {
    guideMode = false;
    guideStep = Guide1010Utils::LAST_MOVE_STEP + 1;
    Schedule().After(node(), delay, [this] { ShowNextGuide(); });
  }
}

void Game1010Controller::ShowGetFirstShape() {
  sound::Play(&AudioManager::PlayComplete);
  if (!dialogLayer) return;
  DialogFirstShapeSc* dialog = DialogFirstShapeSc::Create(dialogLayer);
  dialog->gameController = this;
  dialog->OnShow(Guide1010Utils::FIRST_SHAPE_ID, Guide1010Utils::FIRST_SHAPE_COLOR);
}

void Game1010Controller::CollectFirstShape(Shape1010Sc* shape) {
  sound::Play(&AudioManager::PlayClick);
  Data1010Utils::UnlockShape(Utils1010::GUIDE_SHAPE_ID);
  sound::Play(&AudioManager::PlayComplete);
  if (shape && trayNode_) {
    constexpr int slot = 0;
    if (Shape1010Sc* old = GetShapeByIndex(slot)) old->node()->Destroy();
    eng::Node* n = shape->node();
    const eng::Vec2 world = n->WorldPosition();
    const float worldScale = n->WorldScale().x;
    n->SetParent(trayNode_);
    n->SetName("Shape_" + std::to_string(slot));
    n->SetWorldPosition(world);
    n->SetScale(worldScale / trayNode_->WorldScale().x);
    shape->ShapePositionIndex = slot;
    trayShapes_[slot] = shape;
    if (shape->hammer)
      shape->hammer->onClick = [this, shape] {
        OnClickHammer(shape->shapeInfo.shapeID, shape->ShapeColor, shape->ShapePositionIndex);
      };
    eng::tw::KillTarget(n);
    eng::tw::Move(n, shape->SlotPosition(), FIRST_SHAPE_GLIDE);
    eng::tw::Scale(n, 1.f, FIRST_SHAPE_GLIDE).OnComplete([this] {
      EnableUserOp();
      SolutionCheckForShapes();
    });
    shape->ShowRotateIcon(true);
  }
  SaveAtEndOfFrame();
  RefreshQuestCorner();
}

// ---- the driver's view ----

void Game1010Controller::WriteScreenState(eng::JsonObject& out) const {
  std::vector<int> boardList;
  for (int32_t v : board_.ToStoredList()) boardList.push_back(v);
  std::vector<int> trayList;
  for (int32_t v : Tray1010::ToStoredList(CurrentTray())) trayList.push_back(v);
  std::vector<int> enabled;
  for (Shape1010Sc* shape : trayShapes_)
    if (shape) enabled.push_back(shape->isEnabled ? 1 : 0);
  int crushing = 0;
  for (const Block1010& block : board_.blocks()) crushing += block.crushed ? 1 : 0;
  out.Add("canOperate", canOperate)
      .Add("knockingShape", knockingShape)
      .Add("currentScore", currentScore)
      .Add("bestScore", Data1010Utils::GetBestScore())
      .Add("guideMode", guideMode)
      .Add("guideStep", guideStep)
      .Add("starRefreshTime", starRefreshTime)
      .Add("adRefreshTime", adRefreshTime)
      .Add("hammerLeft", GetHammerLeft())
      .Add("knockPrice", GetKnockPrice())
      .Add("currentKnockIndex", currentKnockIndex)
      .Add("needCheckGameOverAfterBonusDialogClose", needCheckGameOverAfterBonusDialogClose)
      .Add("gameOver", gameEnded_)
      .Add("board", boardList)
      .Add("crushing", crushing)
      .Add("tray", trayList)
      .Add("enabled", enabled);
}
