// The block puzzle screen: creation, the tray, drops and clears, scoring, saving and the driver's
// view. Touches, knocks and the game's end, quests and the tutorial have files of their own.
#include "games/block/game1010_controller.h"

#include <algorithm>

#include "app/common_utils.h"
#include "app/daily_task_utils.h"
#include "app/game_config.h"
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
#include "rewards/dialog_options.h"
#include "services/ads_manager.h"
#include "services/audio_manager.h"
#include "services/event_log_manager.h"
#include "services/language_manager.h"
#include "services/level_event_manager.h"
#include "services/sound.h"
#include "services/text_keys.h"
#include "shell/game_index.h"

namespace {

eng::Scheduler& Schedule() {
  return eng::Engine::Get().scheduler();
}

// Wraps the engine's generator in the function type that Tray1010::Deal takes, so the dealing
// itself needs no access to the engine.
RandomRange EngineRandom() {
  return [](int min, int max) { return eng::Engine::Get().random().Range(min, max); };
}

// The combo banner.
constexpr eng::Vec2 kComboFrom{0.f, 150.f};
constexpr eng::Vec2 kComboTo{0.f, 250.f};
constexpr float kComboGrowTime = 0.5f;
constexpr float kComboHold = 0.5f;
constexpr float kComboFadeTime = 0.5f;
// Equals the grow time plus the hold (0.5 + 0.5), so the rise starts together with the fade.
// Change it along with either of them.
constexpr float kComboRiseAt = 1.f;
constexpr float kComboRiseTime = 0.5f;

}  // namespace

// ---- the scene ----

void Game1010Controller::Build(eng::Node& root) {
  // The nodes must exist before the controller is added: the touch area is looked up just below,
  // and FindParts looks up the rest by name.
  Game1010Layout::Build(root);
  auto* controller = eng::Node::New(&root, "GameController")->AddBehaviour<Game1010Controller>();
  // The touch area only forwards events. Whether a touch may start is asked of the controller each
  // time, so turning canOperate off needs no change here.
  if (eng::Node* touch = root.FindDescendant("TouchArea"))
    touch->AddBehaviour<ShapeTouchListner>()->handlers = {
        .canStart = [controller] { return controller->CanOperate(); },
        .began = [controller](eng::Vec2 at) { controller->OnTouchBegan(at); },
        .moved = [controller](eng::Vec2 at, eng::Vec2 delta,
                              eng::Vec2 all) { controller->OnTouchMoved(at, delta, all); },
        .ended = [controller](eng::Vec2 all) { controller->OnTouchEnded(all); }};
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

  // The tutorial runs until its shape has been collected, whatever game may be stored.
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

  // A stored game is continued only when a restore was asked for and that game had not ended.
  // Otherwise the board, tray, refresh times and score are cleared here, before the reads below
  // and in InitGame, which then find a new game.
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
  // InitGame leaves its end test to the end of the frame, so this reset comes first and can't wipe
  // out a game over found by that test.
  Data1010Utils::SetGameOver(false);
  canOperate = true;
  RefreshCoinAmount();
  RefreshQuestCorner();
  Schedule().After(node(), LOGIN_QUEST_DELAY,
                   [this] { AnnounceQuest(Quest1010Utils::GetCompletedQuestAfterLogin(), false); });
  if (LevelEventManager::Instance()) LevelEventManager::Instance()->LevelStart("Game1010");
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
  guideHand_ = TutorialHand(Part<eng::Image>("GuidePointer"), CURSOR_TWEEN_ID);

  // The cells are kept in child order, and Grid() finds them by row × COLS + column, so the layer
  // must hold them row by row.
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
  // board_ already holds these blocks, so only their views are made.
  for (const Block1010& block : board_.blocks()) AddBoardBlock(block.cell, block.colorIndex);
  for (const TrayShape1010& entry : tray) CreateShape(entry.slot, entry.shapeId, entry.colorIndex);
  // Deals only if the tray came back empty, as in a new game; a partly used tray stays as it was
  // stored.
  FillShapes();
  // Waits until the whole tray is in place, whether restored or just dealt, before testing which
  // shapes fit and saving it.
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
  // A slot out of range would index past trayShapes_, so it gives null, as does a missing tray.
  // Callers must allow for that.
  if (!trayNode_ || slot < 0 || slot >= Utils1010::SLOT_COUNT) return nullptr;
  Shape1010Sc* shape = Shape1010Sc::Create(trayNode_, "Shape_" + std::to_string(slot));
  shape->node()->SetPosition(ToVec(Utils1010::GetShapeByIndex(slot)));
  shape->InitShapeInfo(shapeId, color, slot);
  if (shape->hammer)
    shape->hammer->onClick = [this, shape] {
      OnClickHammer(shape->shapeInfo.shapeID, shape->ShapeColor, shape->ShapePositionIndex);
    };
  // Only overwrites the pointer and destroys nothing, so a caller replacing a shape must remove
  // the old one first, as OnRotateComplete does.
  trayShapes_[static_cast<size_t>(slot)] = shape;
  return shape;
}

void Game1010Controller::FillShapes() {
  // A new set is dealt only when every slot is empty; one shape left over is enough to hold it
  // back.
  if (std::any_of(trayShapes_.begin(), trayShapes_.end(), [](Shape1010Sc* s) { return s; })) return;
  for (const TrayShape1010& entry :
       Tray1010::Deal(Data1010Utils::GetUnlockedGroups(), EngineRandom())) {
    Shape1010Sc* shape = CreateShape(entry.slot, entry.shapeId, entry.colorIndex);
    if (!shape) continue;
    const eng::Vec2 slot = shape->SlotPosition();
    // Each new shape starts DEAL_DROP below its slot and slides up into it.
    shape->node()->SetPosition(slot.x, slot.y - DEAL_DROP);
    eng::tw::Move(shape->node(), slot, DEAL_TIME);
  }
}

// ---- board views ----

void Game1010Controller::AddBoardBlock(Coords cell, int color) {
  // Makes the view alone; the block must already be in board_. The view is filed under its cell so
  // that a later removal can find it.
  Block1010Sc* view =
      Block1010Sc::Create(blockLayer_, Utils1010::GetGridName(cell.row(), cell.col()), color);
  view->Row = cell.row();
  view->Col = cell.col();
  view->node()->SetPosition(ToVec(Utils1010::GetBlockPos(cell)));
  boardBlocks_[cell] = view;
}

// Takes the block out of the rules' board and the view map together, so the two stay in step. A
// cell without a view still leaves the board.
void Game1010Controller::RemoveBoardBlock(Coords cell) {
  board_.RemoveBlock(cell);
  if (auto it = boardBlocks_.find(cell); it != boardBlocks_.end()) {
    it->second->node()->Destroy();
    boardBlocks_.erase(it);
  }
}

// Gives the views the same order as the board's blocks. The index moves on only for a block that
// has a view, so the sibling positions have no gaps.
void Game1010Controller::SyncBoardOrder() {
  int index = 0;
  for (const Block1010& block : board_.blocks())
    if (auto it = boardBlocks_.find(block.cell); it != boardBlocks_.end())
      it->second->node()->SetSiblingIndex(index++);
}

GridSc* Game1010Controller::Grid(Coords cell) const {
  const size_t index = static_cast<size_t>(cell.row() * Utils1010::COLS + cell.col());
  // The validity test comes before the index is used, so a cell off the board gives null even
  // though its index was already worked out.
  return Utils1010::IsGridValid(cell) && index < grids_.size() ? grids_[index] : nullptr;
}

Shape1010Sc* Game1010Controller::GetShapeByIndex(int slot) const {
  return slot >= 0 && slot < Utils1010::SLOT_COUNT ? trayShapes_[static_cast<size_t>(slot)]
                                                   : nullptr;
}

// Lists only the slots in use, each with its slot number, so a gap in the tray survives saving and
// restoring.
std::vector<TrayShape1010> Game1010Controller::CurrentTray() const {
  std::vector<TrayShape1010> tray;
  for (Shape1010Sc* shape : trayShapes_)
    if (shape)
      tray.push_back({shape->ShapePositionIndex, shape->shapeInfo.shapeID, shape->ShapeColor});
  return tray;
}

// ---- touches ----

void Game1010Controller::DropShape(Shape1010Sc* shape) {
  // This drop takes over the end of the turn. Left running, the previous turn's end test could
  // judge the board before this drop's lines are cleared.
  CancelPendingRound();
  shape->KillTweens();
  // Copied because the cells are still needed by the delayed line check, after currentMatchGrids
  // may have changed for the next shape.
  const std::vector<Coords> cells = currentMatchGrids;
  if (!board_.PlaceShape(cells, shape->ShapeColor)) {
    shape->BackToPos();
    return;
  }
  const auto& blocks = shape->blocks();
  // Blocks and cells are paired by position, so currentMatchGrids must list its cells in the order
  // of the shape's blocks.
  for (size_t i = 0; i < blocks.size() && i < cells.size(); ++i) {
    Block1010Sc* block = blocks[i];
    eng::Node* n = block->node();
    eng::tw::KillTarget(n);
    // The shape's own blocks become the board's views. They must leave the shape before it is
    // destroyed below, or they would go with it.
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
  // The slot is emptied before FillShapes, which would otherwise still see a shape here and not
  // deal after the last one is placed.
  trayShapes_[static_cast<size_t>(shape->ShapePositionIndex)] = nullptr;
  shape->node()->Destroy();
  FillShapes();
  Schedule().EndOfFrame(node(), [this] {
    SolutionCheckForShapes();
    SaveShapeInfo();
  });
  sound::Play(&AudioManager::PlayDropHit);
  // Each drop queues its cells and starts one timer of the same length, and each timer takes the
  // oldest entry, so quick drops are checked in order. SaveBoardInfo also reads this queue to
  // count drops not yet checked.
  pendingLineChecks_.push_back(cells);
  Schedule().After(node(), Utils1010::LINE_CHECK_DELAY, [this] {
    if (pendingLineChecks_.empty()) return;
    const std::vector<Coords> grids = pendingLineChecks_.front();
    pendingLineChecks_.erase(pendingLineChecks_.begin());
    CheckMatchLine(grids);
  });
}

void Game1010Controller::OnRotateComplete(int shapeIndex, int shapeId, int color) {
  // A turned shape is a different shape id, so the old one is destroyed and a new one made in the
  // same slot. The slot must be a valid one, and it is emptied before CreateShape fills it.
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
  // The handles are reset too, so that an old one is not taken for a waiting turn end by the last
  // removal in CheckMatchLine.
  nextRoundHandle_ = {};
  checkGameOverHandle_ = {};
}

void Game1010Controller::CheckMatchLine(const std::vector<Coords>& matchGrids) {
  // This turn runs its own end test, so one still owed from a bonus dialog is dropped.
  needCheckGameOverAfterBonusDialogClose = false;
  // The plan only describes the clearing: the blocks stay on board_, marked as crushing, until
  // their timed removals run. HasCrushingBlocks tells the rest of the code that this is still
  // going on.
  const ClearPlan1010 plan = board_.CheckMatchLine(matchGrids);
  if (!plan.HasClear()) {
    SaveBoardInfo();
    NextRound();
    return;
  }
  // The whole gain counts as pending at once, and each effect then moves its part into
  // currentScore. With three effects of 10, a save after the first sees 10 more in the score and
  // 20 pending, so the stored total stays the same throughout.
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
      // Each freed cell may make room for a shape that didn't fit, so the tray is tested after
      // every removal.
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
  // A combo of 1 is an ordinary clear with no banner or combo sound. The sounds count from the
  // second, so a combo of 2 plays number 1.
  if (combo > 1)
    Schedule().After(node(), plan.crushDelay, [this, combo] {
      if (AudioManager::Instance()) AudioManager::Instance()->Play1010Combo(combo - 1);
      ShowCombo(combo);
    });
  const float delay = plan.crushDelay + Utils1010::NEXT_ROUND_DELAY;
  // The tutorial has no end test: touches stop and the guide's next step takes the place of
  // NextRound.
  if (guideMode) {
    canOperate = false;
    OnGuideStepComplete(delay);
  } else {
    // The handle is kept so that another drop can cancel this turn's end.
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
  // A banner still running is stopped first; otherwise its fade and move would act on the new one.
  eng::tw::Kill(std::string(COMBO_TWEEN_ID));
  comboBanner_->SetActive(true);
  comboBanner_->SetAlpha(1.f);
  comboBanner_->SetPosition(kComboFrom);
  comboBanner_->SetScale(0.f);
  // Grows from 0 to 0.5 seconds, holds to 1, then fades and rises together until 1.5. The Insert
  // places the rise by time, alongside the steps appended in a row.
  eng::tw::NewSequence()
      .Append(eng::tw::Scale(comboBanner_, 1.f, kComboGrowTime).SetEase(eng::Ease::OutBack))
      .AppendInterval(kComboHold)
      .Append(eng::tw::Fade(comboBanner_, 0.f, kComboFadeTime))
      .Insert(kComboRiseAt, eng::tw::Move(comboBanner_, kComboTo, kComboRiseTime))
      .SetId(std::string(COMBO_TWEEN_ID))
      .SetTarget(comboBanner_);
}

// Called once for each crush effect, so a single clear raises the score in several steps, and each
// step is tested for a milestone and a new best.
void Game1010Controller::AddScore(int add) {
  const int old = currentScore;
  currentScore = old + add;
  if (const int milestone = Rules1010::CrossedMilestone(old, currentScore); milestone > 0) {
    if (dialogLayer) {
      DialogScoreBonusSc* bonus = DialogScoreBonusSc::Create(dialogLayer);
      // Through this the dialog reports back to OnCoinBonusComplete, which runs any end test put
      // off while it was open.
      bonus->gameCallback = this;
      bonus->messageDialog = messageDialog;
      bonus->OnShow(milestone);
    }
    // A shape still held when the dialog opens goes back to its slot with its highlights cleared,
    // so it can't be dropped under the dialog.
    if (currentShape && currentShape->IsSelected) {
      UnHighlightAllGrids();
      currentShape->BackToPos();
      currentShape = nullptr;
    }
  }
  // Read before the new best is stored, because the quest lookup needs both the old and the new
  // value to see what was passed between them.
  const int prevBest = Data1010Utils::GetBestScore();
  if (currentScore > prevBest) {
    Data1010Utils::SetBestScore(currentScore);
    AnnounceQuest(Quest1010Utils::GetCompletedQuestAfterBestScore(prevBest, currentScore), true);
  }
  UpdateLabels();
}

void Game1010Controller::UpdateLabels() {
  // Counts from the number on screen, not from the last target. If a count from 0 to 50 is cut off
  // at 30 by a new total of 80, the next one runs from 30 to 80 without a jump. The reference to
  // shown must point to a member, as the tween outlives this call.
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
    // The hammer needs both a shape whose state calls for it and a knock left, and it stays hidden
    // once the game has ended.
    shape->SetEnable(state.enabled, state.HammerShown(hammerLeft) && !gameEnded_);
  }
}

void Game1010Controller::NextRound() {
  nextRoundHandle_ = {};
  // The turn can't end while blocks are still being cleared, as they would count as filled cells.
  // The flag makes the last removal call NextRound again.
  turnEndWaiting_ = board_.HasCrushingBlocks();
  if (turnEndWaiting_) return;
  SaveBoardInfo();
  SolutionCheckForShapes();
  CheckGameOver();
}

void Game1010Controller::CheckGameOver() {
  checkGameOverHandle_ = {};
  if (gameEnded_) return;
  // Relies on the isEnabled flags, so SolutionCheckForShapes must have run since the board or tray
  // last changed; an empty slot counts as not enabled.
  const bool anyEnabled = std::any_of(trayShapes_.begin(), trayShapes_.end(),
                                      [](Shape1010Sc* s) { return s && s->isEnabled; });
  const EndTestOutcome outcome = Rules1010::EndTest(anyEnabled, IsDialogOpen(BONUS_DIALOG),
                                                    GetHammerLeft(), IsDialogOpen(KNOCK_DIALOG));
  if (outcome == EndTestOutcome::CONTINUE) {
    canOperate = true;
    SaveAtEndOfFrame();
    return;
  }
  // Stored before any dialog opens, so a player who leaves at this point starts a new game next
  // time: Awake clears the stored board when this is set.
  Data1010Utils::SetGameOver(true);
  switch (outcome) {
    case EndTestOutcome::WAIT_FOR_BONUS_DIALOG:
      // The test is put off, not lost: OnCoinBonusComplete sees the flag and schedules it again.
      needCheckGameOverAfterBonusDialogClose = true;
      break;
    case EndTestOutcome::GIVE_UP:
      OnGiveUp();
      break;
    case EndTestOutcome::OPEN_KNOCK_DIALOG:
      // Offers the first shape in slot order; the inner break ends the search after one dialog.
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

void Game1010Controller::EnableUserOp() {
  canOperate = true;
  SaveBoardInfo();
  SaveShapeInfo();
}

// ---- saving ----

void Game1010Controller::SaveBoardInfo() {
  // The tutorial's board is fixed, and an ended game's store stays cleared.
  if (InTutorial() || gameEnded_) return;
  // Saves the board as it will be once the waiting drops are checked, using a copy so that the
  // live board and its animations are untouched. With a score of 100, 20 points pending and a
  // queued drop worth 10, it stores 130, so leaving in the middle of a clear loses no points.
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
  // Waits for the frame's other changes, so the board and the tray are stored from the same
  // moment.
  Schedule().EndOfFrame(node(), [this] {
    SaveBoardInfo();
    SaveShapeInfo();
  });
}

// ---- buttons ----

bool Game1010Controller::SharedDialogsAllowed() const {
  // Keeps the shared dialogs away during a knock, while touches are off and in the tutorial.
  return !knockingShape && canOperate && !guideMode;
}

// ---- knocks ----

// ---- the end of the game ----

// ---- IGameCallback ----

void Game1010Controller::RefreshCoinAmount() {
  GameScreen::RefreshCoinAmount();
  // The game-over dialog shows a coin amount of its own, so it is refreshed as well when it is
  // open.
  if (eng::Node* over = FindDialog(GAME_OVER_DIALOG))
    if (auto* dialog = over->GetBehaviour<DialogOver1010>()) dialog->RefreshCoinAmount();
}

void Game1010Controller::OnRestart() {
  sound::Play(&AudioManager::PlayClick);
  SceneController::GotoGame1010(false);
}

void Game1010Controller::OnCoinBonusComplete(bool showAds) {
  // No interstitial is shown here once the game is stored as over.
  if (!Data1010Utils::GetGameOver() && showAds)
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
  if (needCheckGameOverAfterBonusDialogClose) {
    // Touches stay off until the repeated test has run; if a shape still fits, CheckGameOver turns
    // them on again.
    DisableUserOp();
    needCheckGameOverAfterBonusDialogClose = false;
    checkGameOverHandle_ =
        Schedule().After(node(), Utils1010::GAME_OVER_RECHECK_DELAY, [this] { CheckGameOver(); });
  }
}

// ---- quests ----

// ---- tutorial ----

// ---- the driver's view ----

void Game1010Controller::WriteScreenState(eng::JsonObject& out) const {
  std::vector<int> boardList;
  for (int32_t v : board_.ToStoredList()) boardList.push_back(v);
  std::vector<int> trayList;
  for (int32_t v : Tray1010::ToStoredList(CurrentTray())) trayList.push_back(v);
  std::vector<int> enabled;
  // One entry for each shape held, in slot order, not one for each slot: with the middle slot
  // empty, the second entry belongs to the third slot.
  for (Shape1010Sc* shape : trayShapes_)
    if (shape) enabled.push_back(shape->isEnabled ? 1 : 0);
  int crushing = 0;
  // Blocks being cleared are still on the board, so their number tells the driver whether a clear
  // is still running.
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
