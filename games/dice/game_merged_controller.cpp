// The dice merge screen: creation, touches, drops and their merge rounds, scoring, levels,
// saving, the end of the game, revives and the refresh.
#include "games/dice/game_merged_controller.h"

#include <algorithm>
#include <cmath>

#include "app/common_utils.h"
#include "app/daily_task_utils.h"
#include "app/game_config.h"
#include "app/layout_utils.h"
#include "app/scene_controller.h"
#include "app/score_add_text.h"
#include "app/ui/kit.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/platform.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "games/dice/data_merged_utils.h"
#include "games/dice/dialog_dice_reward.h"
#include "games/dice/dialog_level_up.h"
#include "games/dice/dialog_merged_revive.h"
#include "games/dice/dialog_over_merged.h"
#include "games/dice/dice_screen_support.h"
#include "games/dice/game_merged_layout.h"
#include "games/dice/merged_block_sc.h"
#include "games/dice/merged_grid_sc.h"
#include "games/dice/merged_shape_sc.h"
#include "games/dice/merged_touch_listner.h"
#include "games/dice/number_explosion_sc.h"
#include "rewards/revive_flow.h"
#include "services/ads_manager.h"
#include "services/language_manager.h"
#include "services/level_event_manager.h"
#include "services/sound.h"
#include "services/text_keys.h"

using dice_screen::EngineRandom;
using dice_screen::Schedule;
using dice_screen::ToVec;

namespace {

// Turns touches into drops and plays back what the rules object game_ has decided. A drop changes
// board, tray, score and level in game_ at once; PlayRound then only shows the plan on timers,
// through merges, upgrades and explosions, until NextRound closes the turn. During that time game_
// already holds the final state, while boardDice_, shownScore_ and shownLevel_ still follow the
// animation. canOperate goes off when a touch takes the shape, and a finished rotation or a shape
// sent back to the tray turns it on again.
constexpr float kMergeShrink = 0.8f;
constexpr float kLevelFillTime = 0.3f;
constexpr float kLevelTextFade = 0.3f;
constexpr float kLevelBarAfterRise = 0.2f;
constexpr float kLevelBarTime = 0.5f;

}  // namespace

// ---- the scene ----

void GameMergedController::Build(eng::Node& root) {
  // The nodes must exist first, because the controller looks its parts up by name in Awake.
  GameMergedLayout::Build(root);
  auto* controller = eng::Node::New(&root, "GameController")->AddBehaviour<GameMergedController>();
  if (eng::Node* touch = root.FindDescendant("TouchArea"))
    touch->AddBehaviour<MergedTouchListner>(MergedTouchListner::Handlers{
        .canOperate = [controller] { return controller->CanOperate(); },
        .touchBegan = [controller](eng::Vec2 at) { controller->OnTouchBegan(at); },
        .touchMoved = [controller](eng::Vec2 at, eng::Vec2 delta,
                                   eng::Vec2 all) { controller->OnTouchMoved(at, delta, all); },
        .touchEnded = [controller](eng::Vec2 delta) { controller->OnTouchEnded(delta); },
    });
}

// ---- creation ----

void GameMergedController::Awake() {
  GAME_NAME = std::string(DataMergedUtils::GAME_NAME);
  LayoutUtils::FitCanvas();
  UserData::InitUserData();
  DataMergedUtils::InitUserData();
  currentMatchGrids.clear();
  guideMode = false;
  isNewRecord = false;
  shouldShowBonusAfterRoundEnd = false;
  InitScreen(
      {{"OnClickTrash", [this] { OnClickTrash(); }}, {"OnClickGift", [this] { OnClickGift(); }}});
  FindParts();
}

// Looks the views up by node name and keeps the pointers for the life of the screen. The names
// have to match those the layout gives, since later code uses the pointers directly.
void GameMergedController::FindParts() {
  auto text = [this](std::string_view name) { return Part<eng::Text>(name); };
  boardNode_ = Part("Board");
  blockLayer_ = Part("blockLayer");
  mergeLayer_ = Part("mergeLayer");
  effectLayer_ = Part("effectLayer");
  scoreLayer_ = Part("scoreLayer");
  trayNode_ = Part("Tray");
  shapeLayer_ = Part("shapeLayer");
  headerSection_ = Part("headerSection");
  buttonSection_ = Part("buttonSection");
  refreshBtn_ = Part<ui::KitButton>("refreshBtn");
  refreshPrice_ = text("refreshPrice");
  textBest_ = text("textBest");
  textCurrent_ = text("textCurrent");
  textCurrentLevel_ = text("textCurrentLevel");
  textNextLevel_ = text("textNextLevel");
  levelExpProgressBar_ = Part<eng::Image>("Fill");
  explosionEffect_ = Part("explosionEffect");
  explosionEffect2_ = Part("explosionEffect2");
  guidePanel_ = Part("guidePanel");
  guideTextBg_ = Part("guideTextBg");
  guideTitle_ = text("guideTitle");
  guideDesc_ = text("guideDesc");
  guideCursor_ = Part<eng::Image>("guideCursor");
  // Grid() finds a cell at row * COLS + col, so the children of gridBgLayer must stand row by row,
  // in column order.
  for (const auto& child : Part("gridBgLayer")->children())
    if (auto* grid = child->GetBehaviour<MergedGridSc>()) grids_.push_back(grid);
}

void GameMergedController::Start() {
  if (!DataMergedUtils::IsGuideComplete()) {
    guideMode = true;
    guideStep = 0;
    guideHighlightGrids.clear();
    buttonSection_->SetActive(false);
    refreshBtn_->SetActive(false);
    headerSection_->SetActive(false);
  }
  // The rules get the mode before InitGame deals a shape, so the guide is in force from the first
  // deal.
  game_.guideMode = guideMode;
  DataMergedUtils::AddPlayTimes();
  ShowBanner();
  currentShape = nullptr;
  // A stored game is kept only when a restore was asked for and that game had not ended. The
  // clearing must come before the reads below, which would otherwise pick up the old game's score
  // and counts.
  if (!DataMergedUtils::restoreGame || DataMergedUtils::IsGameOver())
    DataMergedUtils::ClearGameData();
  game_.currentScore = DataMergedUtils::GetCurrentScore();
  // Both scores start at the stored value, so a restored game shows its total at once instead of
  // counting up from 0.
  shownScore_ = displayScore = game_.currentScore;
  scoreStep = 1;
  game_.adReviveTime = DataMergedUtils::GetReviveTimeAd();
  game_.coinReviveTime = DataMergedUtils::GetReviveTimeCoin();
  game_.refreshTime = DataMergedUtils::GetRefreshTime();
  refreshPrice_->SetText("\u00d7" + std::to_string(UtilsMerged::TRASH_PRICE));
  UpdateLabels();
  InitGame();
  // Cleared only now, because the test above still needed the flag of the previous game.
  DataMergedUtils::SetGameOver(false);
  RefreshCoinAmount();
  RefreshDailyProgress();
  InitLevelInfo();
  if (LevelEventManager* events = LevelEventManager::Instance()) events->LevelStart(1);
}

// Fills game_ first and then builds the views from it. The guide starts from its fixed board, a
// normal game from the stored one.
void GameMergedController::InitGame() {
  if (guideMode) {
    game_.board = GuideMergedUtils::GetStartBoard();
  } else {
    game_.board = DataMergedUtils::GetBoard();
    game_.board.SortDiceLayout();
    // SaveShapeInfo writes a list of one shape or none. With an empty list game_.tray stays unset,
    // and FillShapes below is left to deal.
    const std::vector<TrayShapeMerged> tray = DataMergedUtils::GetTray();
    if (!tray.empty()) game_.tray = tray.front();
  }
  for (const DiceOnBoard& d : game_.board.dice()) AddBoardDice(d.cell, d.face);
  if (game_.tray) CreateShape(*game_.tray, false);
  FillShapes();
  Schedule().EndOfFrame(node(), [this] {
    SolutionCheckForShapes();
    SaveShapeInfo();
    if (guideMode) {
      canOperate = true;
      StartGuide();
    } else {
      // A game left between a drop and its end test takes the test now.
      CheckGameOver();
    }
  });
}

// ---- board and tray views ----

MergedBlockSc* GameMergedController::AddBoardDice(DiceCell cell, int face) {
  // The die is entered in boardDice_ under its cell. Every later step of a round finds its view
  // through that map, so a die missing from it would stay on screen untouched.
  MergedBlockSc* die = MergedBlockSc::Create(blockLayer_, UtilsMerged::GetGridName(cell));
  die->InitBlock(cell.row, cell.col, face);
  die->node()->SetPosition(ToVec(UtilsMerged::GetBlockPos(cell)));
  boardDice_[cell] = die;
  return die;
}

// Puts the dice in sibling order from the highest row to row 0: dice in rows 0, 2, 1 end up as 2,
// 1, 0, with row 0 last. The pointers are copied out first because SetAsLastSibling changes the
// child list being read, and the stable sort keeps the order within a row.
void GameMergedController::SortDiceLayout() {
  std::vector<MergedBlockSc*> order;
  for (const auto& child : blockLayer_->children())
    if (auto* die = child->GetBehaviour<MergedBlockSc>()) order.push_back(die);
  std::stable_sort(order.begin(), order.end(),
                   [](MergedBlockSc* a, MergedBlockSc* b) { return a->Row > b->Row; });
  for (MergedBlockSc* die : order) die->node()->SetAsLastSibling();
}

// Returns null for a cell off the board, which PlayExplosion relies on at the edges. The index
// alone is not enough: cell (0, COLS) would give COLS, the first grid of row 1, so the cell itself
// is tested too.
MergedGridSc* GameMergedController::Grid(DiceCell cell) const {
  const size_t index = static_cast<size_t>(cell.row * UtilsMerged::COLS + cell.col);
  return UtilsMerged::IsGridValid(cell) && index < grids_.size() ? grids_[index] : nullptr;
}

// Null means no die is shown there, even if game_.board, which is ahead during a round, says
// otherwise.
MergedBlockSc* GameMergedController::BoardDice(DiceCell cell) const {
  const auto it = boardDice_.find(cell);
  return it == boardDice_.end() ? nullptr : it->second;
}

MergedShapeSc* GameMergedController::CreateShape(const TrayShapeMerged& shape, bool showAnimation) {
  // The tray shows one shape at a time, so the old view goes before the new one is made. DropShape
  // clears trayShape_ after destroying its shape, so that node is not destroyed a second time
  // here.
  if (trayShape_) trayShape_->node()->Destroy();
  trayShape_ = MergedShapeSc::Create(shapeLayer_, "Shape_" + std::to_string(shape.slot));
  trayShape_->node()->SetPosition(ToVec(UtilsMerged::GetShapeByIndex(shape.slot)));
  trayShape_->InitShapeInfo(shape, showAnimation);
  return trayShape_;
}

void GameMergedController::FillShapes() {
  if (const std::optional<TrayShapeMerged> dealt = game_.FillShapes(EngineRandom()))
    CreateShape(*dealt, true);
}

eng::Vec2 GameMergedController::TrayPoint(eng::Vec2 world) const {
  return shapeLayer_->WorldToLocal(world);
}

// ---- touches ----

void GameMergedController::OnTouchBegan(eng::Vec2 worldPos) {
  if (!CanOperate() || !trayShape_) return;
  const eng::Vec2 at = TrayPoint(worldPos);
  MergedShapeSc* shape = trayShape_;
  // A shape that is not yet fully opaque cannot be taken.
  if (!shape->GetBounds().Contains(at) || shape->node()->DrawnAlpha() < 1.f) return;
  if (guideMode && currentGuideInfo.shapeIndex != shape->ShapePositionIndex) return;
  // A disabled shape can still be touched if it can rotate, so the player can turn it. One in the
  // middle of a turn is left alone.
  if ((!shape->IsEnabled() && !shape->CanRotate()) || shape->IsRotating()) return;
  canOperate = false;
  currentShape = shape;
  touchStartTray_ = at;
  // A shape that cannot rotate is lifted at once. One that can stays unselected until the finger
  // has moved far enough, which is how OnTouchEnded tells a tap from a drag.
  if (!shape->CanRotate()) SelectShape(shape, at);
  CommonUtils::VibrateShort();
}

// Running tweens are stopped before the shape is lifted, or they would go on moving it against the
// finger.
void GameMergedController::SelectShape(MergedShapeSc* shape, eng::Vec2 trayPos) {
  shape->node()->SetAsLastSibling();
  shape->StopAllTweens();
  shape->OnSelectShape(trayPos);
}

void GameMergedController::OnTouchMoved(eng::Vec2 currentWorldPos, eng::Vec2 deltaPos, eng::Vec2) {
  if (!currentShape) return;
  const eng::Vec2 now = TrayPoint(currentWorldPos);
  if (!currentShape->IsSelected) {
    // The distance is measured from where the touch began and not from the last move, so a slow
    // drag still reaches the threshold.
    if (currentShape->CanRotate() &&
        (now - touchStartTray_).Length() >= UtilsMerged::ROTATE_DRAG_THRESHOLD)
      SelectShape(currentShape, now);
    return;
  }
  // Both ends of the move are converted to tray space and subtracted. The layer's offset cancels
  // out while its scale still counts, which converting deltaPos alone as a point would get wrong.
  currentShape->MoveBy(now - TrayPoint(currentWorldPos - deltaPos));
  UpdateMatches();
}

// Reads currentShape, which must be set. The board is asked about the shape's lifted position, not
// the finger's. The answer is either empty or one cell for each die, in the order of the shape's
// dice, and callers index it that way.
std::vector<DiceCell> GameMergedController::GetMatchedCoords() const {
  const eng::Vec2 centre =
      boardNode_->WorldToLocal(shapeLayer_->LocalToWorldPoint(currentShape->LiftedPosition()));
  return game_.board.GetMatchedCoords(currentShape->GetShapeInfo(), {centre.x, centre.y});
}

void GameMergedController::UpdateMatches() {
  const std::vector<DiceCell> cells = GetMatchedCoords();
  const auto& dice = currentShape->dice();
  std::vector<CoordsMatch> matches;
  for (size_t i = 0; i < dice.size(); ++i) {
    dice[i]->MatchedRow = cells.empty() ? -1 : cells[i].row;
    dice[i]->MatchedCol = cells.empty() ? -1 : cells[i].col;
    if (!cells.empty()) matches.push_back({cells[i].row, cells[i].col, dice[i]->GetNumber()});
  }
  if (matches.empty()) {
    ClearMatches();
    return;
  }
  // Sorted copies are compared so that the order of the dice does not matter. While the shape
  // hovers over the same cells with the same numbers, the marks stay as they are and the work
  // below is skipped.
  std::vector<CoordsMatch> sortedNew = matches;
  std::vector<CoordsMatch> sortedOld = currentMatchGrids;
  std::sort(sortedNew.begin(), sortedNew.end());
  std::sort(sortedOld.begin(), sortedOld.end());
  if (sortedNew == sortedOld) return;
  currentMatchGrids = matches;
  // In the guide the grids are left alone, since the guide has its own highlight on them.
  if (!guideMode)
    for (MergedGridSc* grid : grids_) {
      const auto m = std::find_if(matches.begin(), matches.end(), [&](const CoordsMatch& c) {
        return c.IsSameCoords(grid->GetCoords());
      });
      if (m != matches.end())
        grid->ShowMatch(m->number);
      else
        grid->HideMatch();
    }
  // All marks go off first, because a die that matched at the last position may not match at this
  // one.
  for (const auto& [cell, die] : boardDice_) die->HideMatching();
  for (const CoordsMatch& m : matches) {
    const std::vector<DiceCell> joined = game_.board.GetMatchedNumberFrom({m.row, m.col}, m.number);
    // The held die is not on the board yet, so its group needs one die fewer there: if MIN_GROUP
    // were 3, two joined dice would be enough. Each held die is tested by itself against the
    // board.
    if (static_cast<int>(joined.size()) < MergeRound::MIN_GROUP - 1) continue;
    for (DiceCell c : joined)
      if (MergedBlockSc* die = BoardDice(c)) die->ShowMatching();
  }
}

void GameMergedController::ClearMatches() {
  currentMatchGrids.clear();
  for (const auto& [cell, die] : boardDice_) die->HideMatching();
  for (MergedGridSc* grid : grids_) grid->HideMatch();
}

void GameMergedController::OnTouchEnded(eng::Vec2) {
  // Taken out of currentShape first, so a late move event finds nothing to drag.
  MergedShapeSc* shape = currentShape;
  currentShape = nullptr;
  if (!shape) return;
  if (!shape->IsSelected) {
    // A tap on a pair turns it; input waits for the turned shape.
    sound::Play(&AudioManager::PlayDiceRotate);
    shape->DoShapeRotate([this](int) { OnRotateComplete(); });
    return;
  }
  ClearMatches();
  // Set again just for this call, because GetMatchedCoords works on currentShape.
  currentShape = shape;
  std::vector<DiceCell> cells = GetMatchedCoords();
  currentShape = nullptr;
  // In the guide a drop anywhere but on the target counts as a miss, and the shape goes back.
  if (guideMode && !currentGuideInfo.IsTarget(cells)) cells.clear();
  if (!cells.empty()) {
    DropShape(shape, cells);
    return;
  }
  shape->BackToPos();
  canOperate = true;
  SaveBoardAndShape();
}

void GameMergedController::OnRotateComplete() {
  // The rules turn the shape only when the view has finished turning. Input is off until then, so
  // no drop can fall between the two.
  game_.Rotate();
  canOperate = true;
  SaveBoardAndShape();
}

void GameMergedController::DropShape(MergedShapeSc* shape, const std::vector<DiceCell>& cells) {
  shape->StopAllTweens();
  // Drop settles the whole turn in game_ and returns the plan to play. If it refuses the cells,
  // the shape goes back and input returns.
  std::optional<DropResult> result = game_.Drop(cells, EngineRandom());
  if (!result) {
    shape->BackToPos();
    canOperate = true;
    return;
  }
  const auto& dice = shape->dice();
  for (size_t i = 0; i < dice.size() && i < cells.size(); ++i) {
    MergedBlockSc* die = dice[i];
    eng::Node* n = die->node();
    eng::tw::KillTarget(n);
    // The dice move to the board layer before the shape's node is destroyed below; as its children
    // they would go with it. Position, scale and rotation are then set afresh, because the shape
    // may have been lifted or turned.
    n->SetParent(blockLayer_);
    n->SetPosition(ToVec(UtilsMerged::GetBlockPos(cells[i])));
    n->SetScale(1.f);
    n->SetRotation(0.f);
    n->SetName(UtilsMerged::GetGridName(cells[i]));
    die->SetCoords(cells[i]);
    die->MatchedRow = die->MatchedCol = -1;
    die->SetEnabled(true);
    boardDice_[cells[i]] = die;
  }
  CommonUtils::VibrateShort();
  SortDiceLayout();
  shape->node()->Destroy();
  trayShape_ = nullptr;
  if (result->dealt) CreateShape(*result->dealt, true);
  // The check and the save wait for the end of the frame, after the old shape is destroyed and the
  // new one is set up.
  Schedule().EndOfFrame(node(), [this] {
    SolutionCheckForShapes();
    SaveShapeInfo();
  });
  sound::Play(&AudioManager::PlayDicePut);
  if (guideMode) {
    HideGridHighlight();
    StopCursorTween();
    guidePanel_->SetActive(false);
  }
  // The game is stored as the turn will settle, so leaving mid-turn loses nothing.
  SaveBoardInfo();
  SaveScoreAndLevel();
  PlayRound(*result);
}

// ---- the merge round ----

void GameMergedController::PlayRound(const DropResult& result) {
  // All steps are put on timers at once, at the times the plan gives. Each lambda copies its step,
  // because result is gone before the timers fire. A drop that merges nothing has no steps but
  // still reaches NextRound at endTime.
  for (const MergeStep& step : result.plan.steps) {
    Schedule().After(node(), step.time, [this, step] { PlayMerge(step); });
    Schedule().After(node(), step.upgradeTime, [this, step] { PlayUpgrade(step); });
    if (step.explodes)
      Schedule().After(node(), step.explodeTime,
                       [this, step] { PlayExplosion(step.cell, step.removed); });
  }
  const std::optional<int> newLevel = result.newLevel;
  const bool exploded = result.plan.HasExplosion();
  Schedule().After(node(), result.plan.endTime,
                   [this, newLevel, exploded] { NextRound(newLevel, exploded); });
}

void GameMergedController::PlayMerge(const MergeStep& step) {
  const eng::Vec2 target = ToVec(UtilsMerged::GetBlockPos(step.cell));
  for (DiceCell cell : step.absorbed) {
    MergedBlockSc* die = BoardDice(cell);
    if (!die) continue;
    // The cell is given up before the flight starts, so later steps of the round do not find a die
    // that is on its way out.
    boardDice_.erase(cell);
    eng::Node* n = die->node();
    n->SetAsFirstSibling();
    eng::Node* layer = mergeLayer_;
    eng::tw::NewSequence()
        .Append(eng::tw::Scale(n, kMergeShrink, MergeRound::SHRINK_TIME))
        .Append(eng::tw::Move(n, target, MergeRound::FLY_TIME).SetEase(eng::Ease::InExpo))
        .AppendCallback([n, layer] {
          // Leaves blockLayer_ before it is destroyed, so SortDiceLayout, which walks that layer's
          // children, does not meet it.
          n->SetParent(layer);
          n->Destroy();
        })
        .SetTarget(n);
  }
}

void GameMergedController::PlayUpgrade(const MergeStep& step) {
  MergedBlockSc* die = BoardDice(step.cell);
  if (!die) return;
  die->UpgradeNumber();
  // The sound is picked by the face before the upgrade, which the step carries; the die already
  // shows the new one.
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayDiceMergeCombo(step.fromFace);
  AddScore(die->node()->position(), step.score);
  if (step.explodes) {
    const DiceCell cell = step.cell;
    Schedule().NextFrame(node(), [this, cell] { PlayExplosionWarning(cell); });
  }
}

// Runs one frame after the upgrade. Both effects are switched off, moved to the cell and switched
// on again, so they are not seen jumping from the last explosion's place. The die shakes for the
// preparation time.
void GameMergedController::PlayExplosionWarning(DiceCell cell) {
  const eng::Vec2 at = ToVec(UtilsMerged::GetBlockPos(cell));
  for (eng::Node* effect : {explosionEffect_, explosionEffect2_}) {
    effect->SetActive(false);
    effect->SetPosition(at);
    effect->SetActive(true);
    effect->SetAsLastSibling();
  }
  CommonUtils::VibrateLong();
  if (MergedBlockSc* die = BoardDice(cell))
    eng::tw::ShakePosition(die->node(), MergeRound::EXPLOSION_PREPARE_TIME, EXPLOSION_SHAKE,
                           EXPLOSION_VIBRATO, 90.f);
  sound::Play(&AudioManager::PlayDiceExplosionPrepare);
}

void GameMergedController::PlayExplosion(DiceCell centre, const std::vector<DiceCell>& removed) {
  CommonUtils::VibrateShort();
  sound::Play(&AudioManager::PlayDiceExplosion);
  const DicePoint at = UtilsMerged::GetBlockPos(centre);
  NumberExplosionSc::Create(effectLayer_, at.x, at.y)->ShowAnimation();
  // The plan lists the cells to clear, so nothing is worked out here. A cell without a view is
  // skipped, and erasing a missing key does nothing.
  for (DiceCell cell : removed) {
    if (MergedBlockSc* die = BoardDice(cell)) die->node()->Destroy();
    boardDice_.erase(cell);
  }
  // Lights the centre and its eight neighbours. Grid() gives null off the board, so an explosion
  // at (0, 0) lights just the four cells in rows 0 and 1, columns 0 and 1.
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc)
      if (MergedGridSc* grid = Grid({centre.row + dr, centre.col + dc})) grid->ShowHighlight();
  explosionEffect_->SetActive(false);
  explosionEffect2_->SetActive(false);
}

void GameMergedController::NextRound(std::optional<int> newLevel, bool exploded) {
  if (newLevel)
    ShowLevelUp(*newLevel);
  else
    ShowLevelBar(game_.level.Progress(), kLevelBarTime);
  // The guide goes on to its next step here, without the gift or the end-of-game test.
  if (guideMode) {
    OnGuideStepComplete(GUIDE_STEP_DELAY);
    return;
  }
  RefreshDailyProgress();
  SolutionCheckForShapes();
  if (exploded) shouldShowBonusAfterRoundEnd = true;
  // The gift waits while a level-up is being shown or the tray shape does not fit. The flag is a
  // member, so an explosion in this round can still bring the gift after a later one.
  if (shouldShowBonusAfterRoundEnd && !newLevel && game_.TrayFits()) {
    shouldShowBonusAfterRoundEnd = false;
    sound::Play(&AudioManager::PlayDiceJarFull);
    OnClickGift();
  }
  CheckGameOver();
}

void GameMergedController::AddScore(eng::Vec2 pos, int add) {
  // Adds to the shown score only; game_.currentScore has held the whole turn's points since the
  // drop.
  shownScore_ += add;
  ScoreAddText::Create(scoreLayer_)->ShowScore({pos.x, pos.y + SCORE_TEXT_RISE}, add);
  // The counter covers the gap in about 60 updates. A gap of 150 gives 2.5, rounded up to 3 per
  // update and done in 50; a gap of 40 gives 1. The minimum of 1 keeps the count moving.
  scoreStep = std::max(
      1, static_cast<int>(std::ceil(static_cast<float>(shownScore_ - displayScore) / 60.f)));
  if (!guideMode && shownScore_ > DataMergedUtils::GetBestScore()) {
    isNewRecord = true;
    DataMergedUtils::SetBestScore(shownScore_);
  }
  UpdateLabels();
}

void GameMergedController::Update(float) {
  if (displayScore == shownScore_) return;
  // The last step is cut to the target: at 149 of 150 with a step of 3 it stops at 150, and the
  // test above then ends the updates.
  displayScore = std::min(displayScore + scoreStep, shownScore_);
  UpdateLabels();
}

void GameMergedController::UpdateLabels() {
  textCurrent_->SetText(std::to_string(displayScore));
  // A negative stored best score is shown as 0.
  textBest_->SetText(std::to_string(std::max(0, DataMergedUtils::GetBestScore())));
}

// ---- levels ----

void GameMergedController::InitLevelInfo() {
  // Loads the level into the rules as well as the labels, so the points of the next drop build on
  // the stored progress.
  game_.level = DataMergedUtils::GetLevelState();
  shownLevel_ = game_.level.level;
  textCurrentLevel_->SetText(std::to_string(shownLevel_));
  textNextLevel_->SetText(std::to_string(shownLevel_ + 1));
  levelExpProgressBar_->SetFillAmount(game_.level.Progress());
}

void GameMergedController::ShowLevelBar(float progress, float time) {
  eng::Image* bar = levelExpProgressBar_;
  // An earlier tween on the bar is stopped first, or two would set the fill in turn. The new one
  // starts from the fill now shown.
  eng::tw::KillTarget(bar);
  eng::tw::Float([bar] { return bar->fillAmount(); }, [bar](float v) { bar->SetFillAmount(v); },
                 progress, time)
      .SetTarget(bar);
}

// Opens the dialog and fills the bar to its end. Only then do the labels change: on reaching level
// 4 they turn to 4 and 5, the bar drops to 0 and rises to the progress already made in the new
// level.
void GameMergedController::ShowLevelUp(int newLevel) {
  DialogLevelUp::Create(dialogLayer, messageDialog)->OnShow(this, newLevel);
  eng::Image* bar = levelExpProgressBar_;
  eng::tw::KillTarget(bar);
  eng::tw::Float([bar] { return bar->fillAmount(); }, [bar](float v) { bar->SetFillAmount(v); },
                 1.f, kLevelFillTime)
      .SetTarget(bar)
      .OnComplete([this, newLevel] {
        shownLevel_ = newLevel;
        for (eng::Text* text : {textCurrentLevel_, textNextLevel_}) {
          text->SetText(std::to_string(text == textCurrentLevel_ ? newLevel : newLevel + 1));
          text->SetAlpha(0.f);
          eng::tw::Fade(text, 1.f, kLevelTextFade);
        }
        levelExpProgressBar_->SetFillAmount(0.f);
        ShowLevelBar(game_.level.Progress(), kLevelBarAfterRise);
      });
}

// ---- saving ----

void GameMergedController::SaveBoardInfo() {
  // The guide's practice board must not replace the stored game, and an ended game is not written
  // back.
  if (guideMode || gameEnded_) return;
  DataMergedUtils::SaveBoard(game_.board);
}

void GameMergedController::SaveShapeInfo() {
  if (gameEnded_) return;
  // The list holds one shape or none, the form InitGame reads back.
  std::vector<TrayShapeMerged> tray;
  if (game_.tray) tray.push_back(*game_.tray);
  DataMergedUtils::SaveTray(tray);
}

// Stores both revive counts along with the refresh count, so a change to any of the three is kept
// by this one call.
void GameMergedController::SaveRefreshTime() {
  DataMergedUtils::SetReviveTimeAd(game_.adReviveTime);
  DataMergedUtils::SetReviveTimeCoin(game_.coinReviveTime);
  DataMergedUtils::SetRefreshTime(game_.refreshTime);
}

void GameMergedController::SaveScoreAndLevel() {
  if (guideMode || gameEnded_) return;
  DataMergedUtils::SetCurrentScore(game_.currentScore);
  DataMergedUtils::SetLevel(game_.level.level);
  DataMergedUtils::SetExp(game_.level.exp);
}

void GameMergedController::SaveBoardAndShape() {
  // The lambda reads game_ when it runs, so what is stored is the state at the end of the frame.
  Schedule().EndOfFrame(node(), [this] {
    SaveBoardInfo();
    SaveShapeInfo();
  });
}

bool GameMergedController::SharedDialogsAllowed() const {
  return CanOperate() && !guideMode;
}

// ---- IGameCallback ----

void GameMergedController::RefreshCoinAmount() {
  GameScreen::RefreshCoinAmount();
  // The end-of-game dialog shows coins of its own, so it is refreshed too when it is open.
  if (eng::Node* over = FindDialog(GAME_OVER_DIALOG))
    if (auto* dialog = over->GetBehaviour<DialogOverMerged>()) dialog->RefreshCoinAmount();
}

void GameMergedController::OnRestart() {
  sound::Play(&AudioManager::PlayClick);
  SceneController::GotoGameDiceMerge(false);
}

void GameMergedController::OnCoinBonusComplete(bool showAds) {
  if (showAds)
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
}

// ---- the driver's view ----

void GameMergedController::WriteScreenState(eng::JsonObject& out) const {
  // The tray is written as slot, shape id and then the faces: slot 0, shape 1 with faces 2 and 5
  // gives 0, 1, 2, 5. With no shape the list is empty.
  std::vector<int> tray;
  if (game_.tray) {
    tray = {game_.tray->slot, game_.tray->shapeID};
    tray.insert(tray.end(), game_.tray->numbers.begin(), game_.tray->numbers.end());
  }
  // During a round currentScore already has the final total, while displayScore is still counting
  // up to it.
  out.Add("canOperate", canOperate)
      .Add("currentScore", game_.currentScore)
      .Add("displayScore", displayScore)
      .Add("bestScore", DataMergedUtils::GetBestScore())
      .Add("isNewRecord", isNewRecord)
      .Add("currentLevel", game_.level.level)
      .Add("currentExp", game_.level.exp)
      .Add("expNeed", game_.level.Need())
      .Add("guideMode", guideMode)
      .Add("guideStep", guideStep)
      .Add("adReviveTime", game_.adReviveTime)
      .Add("coinReviveTime", game_.coinReviveTime)
      .Add("refreshTime", game_.refreshTime)
      .Add("reviveLeft", game_.GetReviveTimeLeft())
      .Add("revivePrice", game_.RevivePrice())
      .Add("trayEnabled", trayShape_ ? trayShape_->IsEnabled() : false)
      .Add("gameOver", gameEnded_)
      .Add("board", game_.board.ToStoredList())
      .Add("tray", tray);
}
