// The sliding puzzle screen: creation, touches, turns, scoring, saving, the hint, the hammer, the
// end of the game and the tutorial's hooks.
#include "games/slide/game_slide_controller.h"

#include <algorithm>

#include "app/daily_task_utils.h"
#include "app/game_config.h"
#include "app/layout_utils.h"
#include "app/scene_controller.h"
#include "app/score_add_text.h"
#include "app/ui/surface.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/json.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "games/slide/data_slide_utils.h"
#include "games/slide/dialog_block_break.h"
#include "games/slide/dialog_slide_over.h"
#include "games/slide/dialog_slide_revive.h"
#include "games/slide/game_slide_layout.h"
#include "games/slide/rules/slide_hint.h"
#include "games/slide/rules/utils_slide.h"
#include "games/slide/slide_block_sc.h"
#include "games/slide/slide_board_view.h"
#include "games/slide/slide_guide_flow.h"
#include "games/slide/slide_touch_listner.h"
#include "games/slide/target_frame_sc.h"
#include "rewards/dialog_guide_done.h"
#include "services/ads_manager.h"
#include "services/event_log_manager.h"
#include "services/language_manager.h"
#include "services/level_event_manager.h"
#include "services/sound.h"
#include "services/text_keys.h"

namespace {

// Runs the sliding puzzle screen from the touch to the saved game. A drag chooses targetCol, the
// release settles the block, and ResolveTurn lets the rules bring board_ and turn_ to their final
// state at once. The view then plays the returned plan and reports an outcome, which leads to the
// next round, the end of the game or the next tutorial step. canOperate holds touches back while a
// turn plays. Until the animation has caught up, currentScore lags behind turn_.score.
eng::Scheduler& Schedule() {
  return eng::Engine::Get().scheduler();
}

SlideRandom EngineRandom() {
  return [](int min, int max) { return eng::Engine::Get().random().Range(min, max); };
}

// The column is a float so that ShowHint can ask for a point half a cell to the side.
eng::Vec2 BlockPosition(int row, float col) {
  const SlidePoint p = UtilsSlide::GetBlockPosition(static_cast<float>(row), col);
  return {p.x, p.y};
}

void ShowInterstitial() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
}

constexpr const char* kLevelName = "GameSlide";
constexpr int kFirstLevel = 1;

}  // namespace

// ---- the scene ----

void GameSlideController::Build(eng::Node& root) {
  // The layout comes first because the controller's Awake looks up its nodes by name.
  GameSlideLayout::Build(root);
  auto* controller = eng::Node::New(&root, "GameController")->AddBehaviour<GameSlideController>();
  if (eng::Node* touch = root.FindDescendant("TouchArea")) {
    auto* listener = touch->AddBehaviour<SlideTouchListner>();
    listener->events = {
        .canStart = [controller] { return controller->CanOperate(); },
        .began = [controller](eng::Vec2 p) { controller->OnTouchBegan(p); },
        .moved = [controller](eng::Vec2 p, eng::Vec2 step,
                              eng::Vec2 total) { controller->OnTouchMoved(p, step, total); },
        .ended = [controller](eng::Vec2 step,
                              float distance) { controller->OnTouchEnded(step, distance); },
    };
  }
}

// Defined here because the header only forward-declares SlideBoardView and SlideGuideFlow, and the
// unique_ptr members need the full types to delete them.
GameSlideController::GameSlideController() = default;
GameSlideController::~GameSlideController() = default;

// ---- creation ----

void GameSlideController::Awake() {
  GAME_NAME = DataSlideUtils::GAME_ID;
  UserData::InitUserData();
  DataSlideUtils::InitUserData();
  LayoutUtils::FitCanvas();
  InitScreen();
  FindParts();
  turn_ = TurnState{};
  guideMode = false;
  hintCol = -1;
  // Needs FindParts to have run, which fills ribbon_.
  ribbon_->SetActive(false);
}

void GameSlideController::FindParts() {
  boardNode_ = Part("Board");
  tempLayer_ = Part("TempLayer");
  hintLayer_ = Part("HintLayer");
  hintFrame_ = PartBehaviour<TargetFrameSc>("HintFrame");
  ribbon_ = Part<eng::Image>("Ribbon");
  scoreLayer_ = Part("ScoreLayer");
  buttonSection_ = Part("ButtonSection");
  headerSection_ = Part("HeaderSection");
  scoreText_ = Part<eng::Text>("currentScoreText");
  bestText_ = Part<eng::Text>("bestScoreText");

  SlideBoardView::Layers layers{.blocks = Part("BlockLayer"),
                                .crush = Part("CrushLayer"),
                                .rowEffect = Part("RowEffectLayer"),
                                .lightningIcon = Part("LightningIconLayer"),
                                .effect = Part("EffectLayer"),
                                .score = scoreLayer_,
                                .strip = Part("NextStrip")};
  boardView_ = std::make_unique<SlideBoardView>(
      layers, SlideBoardView::Events{
                  .scored = [this](eng::Vec2 at, int points) { AddScore(at, points); },
                  .hammerCrushed =
                      [this] {
                        // ShowHammer returns at once while this flag is set, so clearing it lets a
                        // later round pick another block.
                        showingHammer = false;
                        hammerOnBlock = -1;
                      },
              });

  SlideGuideFlow::Parts guideParts{.panel = Part("GuidePanel"),
                                   .textBg = Part("guideTextBg"),
                                   .title = Part<eng::Text>("guideTitle"),
                                   .desc = Part<eng::Text>("guideDesc"),
                                   .cursor = Part("guideCursor")};
  guide_ = std::make_unique<SlideGuideFlow>(
      guideParts, SlideGuideFlow::Events{
                      .rowRises =
                          [this](const std::vector<NextBlockInfo>& row,
                                 const std::vector<NextBlockInfo>& following) {
                            OnGuideRowRises(row, following);
                          },
                      .stepShown =
                          [this](SlideCell from, int destCol) {
                            if (const SlideBlock* block = board_.GetBlock(from.row, from.col))
                              ShowGuideTargetFrame(from.row, destCol, block->width);
                            // Input comes on even when the start cell holds no block; only the
                            // target frame depends on finding one, for its width.
                            EnableUserOp();
                          },
                      .inputOff = [this] { DisableUserOp(); },
                      .finished = [this] { OnGuideComplete(); },
                  });
}

void GameSlideController::Start() {
  guideMode = !DataSlideUtils::IsGuideComplete();
  // The flag is kept twice: guideMode steers this screen, and the copy in turn_ goes to the rules.
  // Change both together.
  turn_.guideMode = guideMode;
  if (guideMode) {
    buttonSection_->SetActive(false);
    headerSection_->SetActive(false);
  } else {
    headerSection_->SetActive(true);
    if (DataSlideUtils::restoreGame)
      EventLogManager::PlaySlide();
    else
      EventLogManager::PlaySlideNew();
  }
  DataSlideUtils::AddPlayTimes();
  ShowBanner();

  currentMoveBlock = -1;
  currentScore = 0;
  // Comes before the score, the revive counts and the board are read below, so a new game does not
  // pick up old values. A stored game that was already over counts as new even when a restore was
  // asked for.
  if (!DataSlideUtils::restoreGame || DataSlideUtils::IsGameOver()) DataSlideUtils::ClearGameData();
  currentScore = guideMode ? 0 : DataSlideUtils::GetCurrentScore();
  turn_.score = currentScore;
  adReviveTime = DataSlideUtils::GetReviveTimeAd();
  coinReviveTime = DataSlideUtils::GetReviveTimeCoin();
  roundTimeUse = idleTime = 0.f;
  CountLabel(scoreText_, 0, currentScore);
  CountLabel(bestText_, 0, DataSlideUtils::GetBestScore());

  HideHint();
  // Reset only after the test above has read it; done earlier, a finished game would look like one
  // to resume.
  DataSlideUtils::SetGameOver(false);
  RefreshCoinAmount();
  RefreshDailyProgress();
  if (LevelEventManager::Instance()) LevelEventManager::Instance()->LevelStart(kFirstLevel);
  InitGame();
}

void GameSlideController::InitGame() {
  board_.Clear();
  boardView_->Clear();
  if (guideMode) {
    DisableUserOp();
    // The tutorial skips the stored board altogether. Its rows arrive through OnGuideRowRises, and
    // input comes back with the stepShown event.
    guide_->Start();
    return;
  }
  Part("GuidePanel")->SetActive(false);
  board_ = DataSlideUtils::GetBoard();
  turn_.nextRow = DataSlideUtils::GetNextInfo(EngineRandom());
  // The strip always announces the coming row, also for a game stored without one.
  if (turn_.nextRow.empty()) turn_.nextRow = NextRowUtils::Generate(currentScore, EngineRandom());
  board_.SortBlockLayout();
  boardView_->Rebuild(board_);
  boardView_->ShowNextRow(turn_.nextRow);
  canOperate = true;
  SaveBoardAndNextRow();
  // An empty or nearly empty board gets its rows at once.
  RunTurn(SlideTurn::Start::SpawnCheck, 0.f);
}

void GameSlideController::CountLabel(eng::Text* label, int from, int to) {
  // The count is bound to its label so that AddScore can stop it with KillTarget.
  eng::tw::Count(from, to, SCORE_COUNT_TIME, [label](int v) {
    label->SetText(std::to_string(v));
  }).SetTarget(label);
}

// ---- every frame: the idle hint ----

void GameSlideController::Update(float dt) {
  if (guideMode) return;
  // Unlike idleTime, this clock runs on through drags and animations; it goes back to 0 when a
  // round or a tutorial step ends. The hint's threshold is worked out from it.
  roundTimeUse += dt;
  if (currentMoveBlock >= 0 || !canOperate) {
    idleTime = 0.f;
    return;
  }
  const float before = idleTime;
  idleTime += dt;
  const float threshold = UtilsSlide::HintIdleThreshold(roundTimeUse);
  // Testing both sides runs the search in the frame that crosses the threshold, not in each one
  // after it. With a threshold of 5 s, a step from 4.99 to 5.01 triggers it and a step from 5.01
  // to 5.03 does not.
  if (before < threshold && idleTime >= threshold) FindAndShowHint();
}

// ---- touches ----

int GameSlideController::BlockAt(eng::Vec2 p) const {
  // Blocks are measured from their left edge in x but from their centre in y. The bounds are
  // inclusive, so a point on an edge shared by two blocks goes to whichever comes first in the
  // list.
  for (const SlideBlock& b : board_.blocks()) {
    const float left = UtilsSlide::ColumnLeftX(b.col);
    const float y = UtilsSlide::GetPosY(b.row);
    if (p.x >= left && p.x <= left + UtilsSlide::BLOCK_WIDTH * static_cast<float>(b.width) &&
        p.y >= y - UtilsSlide::BLOCK_HEIGHT / 2.f && p.y <= y + UtilsSlide::BLOCK_HEIGHT / 2.f)
      return b.id;
  }
  return -1;
}

void GameSlideController::OnTouchBegan(eng::Vec2 position) {
  if (!canOperate) return;
  // The board stores its blocks in its own coordinates, so the touch is converted before the
  // lookup.
  const int id = BlockAt(boardNode_->WorldToLocal(position));
  if (id < 0) return;
  const SlideBlock& block = *board_.Find(id);
  if (guideMode) {
    // In the tutorial only the block of the current step can be picked up; a touch on another one
    // starts no drag.
    if (!guide_->IsGuideBlock(block.row, block.col)) return;
  } else {
    // Also stops a running nudge, which would otherwise go on moving a view that the finger is
    // about to drag.
    HideHint();
  }
  const float width = UtilsSlide::BLOCK_WIDTH * static_cast<float>(block.width);
  dragHomeX_ = UtilsSlide::ColumnLeftX(block.col);
  ribbon_->SetActive(true);
  ribbon_->SetSize(width, UtilsSlide::BLOCK_HEIGHT * UtilsSlide::ROW_COUNT);
  ribbon_->SetPosition(dragHomeX_, 0.f);
  // Starts as the block's own column, so a release before another column is chosen counts as no
  // move.
  targetCol = block.col;
  // A faint copy stays in the cell where the drag began while the real view follows the finger.
  // OnTouchEnded removes it by emptying the whole temp layer.
  SlideBlockSc* ghost =
      SlideBlockSc::Create(tempLayer_, 0, block.row, block.col, block.width, block.color);
  ghost->node()->SetPosition(BlockPosition(block.row, static_cast<float>(block.col)));
  ghost->node()->SetAlpha(GHOST_ALPHA);
  currentMoveBlock = id;
  // Worked out once for the whole drag: board_ does not change until SettleMovedBlock, so the
  // neighbours stay where they are.
  const DragBorders borders = board_.Borders(block);
  leftBorderX = borders.leftX;
  rightBorderX = borders.rightX;
}

void GameSlideController::OnTouchMoved(eng::Vec2, eng::Vec2, eng::Vec2 total) {
  if (currentMoveBlock < 0) return;
  const SlideBlock& block = *board_.Find(currentMoveBlock);
  // The finger's travel is turned into board units: 100 units at a board scale of 0.5 are 200
  // here. The lower limit of 0.001 prevents a division by zero. Using the total from the start of
  // the drag, not the last step, keeps rounding from adding up.
  const float dx = total.x / std::max(boardNode_->WorldScale().x, 1e-3f);
  const float x = SlideDrag::BlockX(dragHomeX_, dx, block.width, {leftBorderX, rightBorderX});
  if (SlideBlockSc* view = boardView_->View(block.id))
    view->node()->SetPosition(x, view->node()->position().y);
  // When x gives no column, targetCol and the ribbon stay with the last one found, so the ribbon
  // shows where a release would put the block.
  if (const std::optional<int> col = SlideDrag::SettleColumn(x)) {
    targetCol = *col;
    ribbon_->SetPosition(UtilsSlide::ColumnLeftX(*col), 0.f);
  }
}

void GameSlideController::OnTouchEnded(eng::Vec2, float distance) {
  // The ribbon and the ghost are cleared before the test for a dragged block, so they go away
  // whatever the release turns out to be.
  ribbon_->SetActive(false);
  tempLayer_->DestroyChildren();
  if (currentMoveBlock < 0) return;
  const int id = currentMoveBlock;
  currentMoveBlock = -1;
  SlideBlockSc* view = boardView_->View(id);
  const SlideBlock& block = *board_.Find(id);
  // A tap never starts a turn. On the block that carries the hammer it opens the break offer.
  if (distance <= TAP_DISTANCE) {
    if (view != nullptr && view->hasHammer) ShowBreakBlockDialog(id);
    return;
  }
  DisableUserOp();
  // The tutorial accepts only the step's own column. Any other release sends the block home, and
  // SettleMovedBlock then gives input back without a turn.
  if (guideMode && targetCol != guide_->DestCol()) targetCol = block.col;
  if (targetCol != block.col) sound::Play(&AudioManager::PlaySlideMove);
  turn_.owesRow = true;
  if (view == nullptr) return EnableUserOp();
  eng::Node* node = view->node();
  const float toX = UtilsSlide::ColumnLeftX(targetCol);
  const float time =
      guideMode ? GUIDE_SETTLE_TIME : SlideDrag::SettleSeconds(node->position().x, targetCol);
  // The id is captured instead of the block, which is looked up again in the board as it stands
  // when the slide ends.
  eng::tw::MoveX(node, toX, time).OnComplete([this, id] { SettleMovedBlock(id); });
}

void GameSlideController::SettleMovedBlock(int id) {
  const SlideBlock* block = board_.Find(id);
  // The board still holds the old column here, so equality means that the block went back to where
  // it came from. No turn is played, but input was turned off at the release and has to come on
  // again.
  if (block == nullptr || targetCol == block->col) return EnableUserOp();
  if (guideMode) {
    guide_->OnBlockMoved();
    HideTargetFrame();
  } else {
    HideHint();
  }
  // The rules see the move only from here on. The column must be set before RunTurn, which works
  // out falls and crushes from board_.
  board_.SetCol(id, targetCol);
  if (SlideBlockSc* view = boardView_->View(id)) view->UpdateName(block->row, targetCol);
  RunTurn(SlideTurn::Start::Fall, 0.f);
}

// ---- turns ----

TurnPlan GameSlideController::ResolveTurn(SlideTurn::Start start) {
  DisableUserOp();
  turn_.guideMode = guideMode;
  // Changes board_ and turn_ to the end of the turn before anything has moved on screen. Until the
  // plan has been played, the views lag behind the board.
  TurnPlan plan = SlideTurn::Resolve(board_, turn_, start, EngineRandom());
  if (!guideMode) {
    // Stored as it will settle: a game left during the animation resumes where it ends.
    SaveBoardAndNextRow();
    // turn_.score already includes the points of the whole turn, while currentScore grows as
    // AddScore is called during the animation. Storing the latter would lose points if the game
    // were left midway.
    DataSlideUtils::SetCurrentScore(turn_.score);
  }
  return plan;
}

// Kept apart from ResolveTurn so that SplitBlock can resolve first, show its own animation and
// only then play the plan.
void GameSlideController::PlayTurn(const TurnPlan& plan, float delay) {
  boardView_->Play(plan, delay, [this](TurnOutcome outcome) { OnTurnResolved(outcome); });
}

void GameSlideController::RunTurn(SlideTurn::Start start, float delay) {
  PlayTurn(ResolveTurn(start), delay);
}

// Input is off when this is called. NextRound turns it on, the tutorial does so when it shows its
// next step, and OnGameOver leaves it off for the revive offer or the end.
void GameSlideController::OnTurnResolved(TurnOutcome outcome) {
  switch (outcome) {
    case TurnOutcome::TurnEnded:
      return NextRound();
    case TurnOutcome::GameOver:
      return OnGameOver();
    case TurnOutcome::GuideStepDone:
      roundTimeUse = idleTime = 0.f;
      return guide_->OnGuideStepComplete();
  }
}

void GameSlideController::NextRound() {
  SaveBoardAndNextRow();
  RefreshDailyProgress();
  DataSlideUtils::SetCurrentScore(currentScore);
  // The hammer is offered only while the stack reaches HAMMER_ROW; once a turn has brought it
  // lower, the offer is withdrawn.
  if (board_.GetMaxRow() < UtilsSlide::HAMMER_ROW)
    HideHammer();
  else
    ShowHammer();
  roundTimeUse = idleTime = 0.f;
  EnableUserOp();
}

void GameSlideController::EnableUserOp() {
  canOperate = true;
  SaveBoardAndNextRow();
}

void GameSlideController::SaveBoardAndNextRow() {
  if (guideMode) return;
  // The write waits for the end of the frame and reads board_ and turn_ then, so a call made in
  // the middle of a change stores the finished state. guideMode is tested again because it can
  // change before the write runs.
  Schedule().EndOfFrame(node(), [this] {
    if (guideMode) return;
    DataSlideUtils::SaveBoardInfo(board_.ToStoredList());
    DataSlideUtils::SaveNextInfo(NextRowUtils::ToStoredList(turn_.nextRow));
  });
}

void GameSlideController::AddScore(eng::Vec2 boardPosition, int add) {
  const int from = currentScore;
  currentScore += add;
  auto* text = ScoreAddText::Create(scoreLayer_);
  text->ShowScore(
      scoreLayer_->LocalToWorldPoint({boardPosition.x, boardPosition.y + SCORE_TEXT_RAISE}), add);
  CountLabel(scoreText_, from, currentScore);
  // Points made in the tutorial never become the best score.
  if (!guideMode && currentScore > DataSlideUtils::GetBestScore()) {
    DataSlideUtils::SetBestScore(currentScore);
    // The count begun in Start may still be running and would write its own numbers over the new
    // best score.
    eng::tw::KillTarget(bestText_);
    bestText_->SetText(std::to_string(currentScore));
  }
}

void GameSlideController::OnGuideRowRises(const std::vector<NextBlockInfo>& row,
                                          const std::vector<NextBlockInfo>& following) {
  std::vector<SlideBlock> risen;
  // RaiseRow returns the ids of the new blocks. They are copied before SortBlockLayout runs, so
  // the view gets the row as it rose.
  for (int id : board_.RaiseRow(row)) risen.push_back(*board_.Find(id));
  boardView_->Rise(risen);
  board_.SortBlockLayout();
  boardView_->SyncOrder(board_);
  // A script that names no following row gets a generated one, so the strip has something to
  // announce.
  turn_.nextRow =
      following.empty() ? NextRowUtils::Generate(turn_.score, EngineRandom()) : following;
  boardView_->ShowNextRow(turn_.nextRow);
}

// ---- the hint ----

void GameSlideController::FindAndShowHint() {
  const std::optional<SlideHint> hint = SlideHintSearch::FindHint(board_);
  // Without a possible hint no state changes, and idleTime runs on.
  if (!hint) return;
  hasHint = true;
  hintBlock = hint->blockId;
  hintCol = hint->col;
  ShowHint();
}

void GameSlideController::ShowHint() {
  const SlideBlock* block = board_.Find(hintBlock);
  if (block == nullptr) return;
  ShowGuideTargetFrame(block->row, hintCol, block->width);
  // The nudge goes half a cell towards the target: a block in column 2 leans to 2.5 for target 5
  // and to 1.5 for target 0.
  const float half = hintCol > block->col ? 0.5f : -0.5f;
  if (SlideBlockSc* view = boardView_->View(hintBlock))
    view->StartNudge(UtilsSlide::ColumnLeftX(block->col),
                     BlockPosition(block->row, static_cast<float>(block->col) + half).x);
}

void GameSlideController::HideHint() {
  // The nudge is stopped before hintBlock is cleared, since the id is needed to find the view,
  // which returns to its own column. If the block has left the board, only the flags, the idle
  // clock and the frame are reset.
  if (const SlideBlock* block = board_.Find(hintBlock))
    if (SlideBlockSc* view = boardView_->View(hintBlock))
      view->StopNudge(UtilsSlide::ColumnLeftX(block->col));
  hasHint = false;
  hintBlock = -1;
  hintCol = -1;
  idleTime = 0.f;
  HideTargetFrame();
}

void GameSlideController::ShowGuideTargetFrame(int row, int col, int width) {
  hintLayer_->SetActive(true);
  const eng::Vec2 at = BlockPosition(row, static_cast<float>(col));
  if (hintFrame_)
    hintFrame_->Frame(
        at.x, at.y + GameSlideLayout::FRAME_RAISE,
        {UtilsSlide::BLOCK_WIDTH * static_cast<float>(width), GameSlideLayout::FRAME_HEIGHT});
}

void GameSlideController::HideTargetFrame() {
  hintLayer_->SetActive(false);
}

// ---- the hammer ----

void GameSlideController::ShowHammer() {
  // A hammer already on show stays on its block from round to round instead of being chosen anew.
  if (showingHammer) return;
  const std::optional<int> id = board_.FindHammerBlock();
  if (!id) return;
  SlideBlockSc* view = boardView_->View(*id);
  if (view == nullptr) return;
  // Set only once a block and its view are found, so a failed attempt is repeated after the next
  // round.
  showingHammer = true;
  hammerOnBlock = *id;
  view->ShowHammer();
}

void GameSlideController::HideHammer() {
  if (SlideBlockSc* view = boardView_->View(hammerOnBlock)) view->HideHammer();
  hammerOnBlock = -1;
  showingHammer = false;
}

void GameSlideController::ShowBreakBlockDialog(int blockId) {
  const SlideBlock* block = board_.Find(blockId);
  if (block == nullptr) return;
  sound::Play(&AudioManager::PlayClick);
  // The dialog gets the width and colour as values and the callback gets the id, so no pointer
  // into the board is held while the offer is open.
  DialogBlockBreak::Create(dialogLayer)
      ->OnShow(block->width, block->color,
               {.toast = [this](const std::string& msg) { ShowMessage(msg); },
                .broken = [this, blockId] { SplitBlock(blockId); }});
}

void GameSlideController::SplitBlock(int blockId) {
  DisableUserOp();
  showingHammer = false;
  hammerOnBlock = -1;
  std::vector<SlideBlock> cells;
  // The cells are copied as they lie right after the split. ResolveTurn below moves the board on
  // to its final state, but the view has to show them at their starting places first.
  for (int id : board_.SplitBlock(blockId)) cells.push_back(*board_.Find(id));
  const TurnPlan plan = ResolveTurn(SlideTurn::Start::Fall);
  // The plan is captured by value because this function has returned by the time the split
  // animation ends. The turn is already resolved and its save queued, so leaving during the split
  // loses nothing.
  boardView_->Split(blockId, cells, [this, plan] {
    boardView_->SyncOrder(board_);
    PlayTurn(plan, SlideBoardView::AFTER_SPLIT);
  });
}

// ---- the end of a game ----

int GameSlideController::GetReviveTimeLeft() const {
  // Coin and advert revives draw on one shared quota: with a REVIVE_TIME of 1, a single revive of
  // either kind leaves 1 - 1 - 0 = 0 and HasReviveQuota turns false.
  return UtilsSlide::REVIVE_TIME - coinReviveTime - adReviveTime;
}

void GameSlideController::SaveRefreshTime() {
  DataSlideUtils::SetReviveTimeAd(adReviveTime);
  DataSlideUtils::SetReviveTimeCoin(coinReviveTime);
}

void GameSlideController::OnGameOver() {
  DisableUserOp();
  if (HasReviveQuota()) return ShowReviveDialog();
  EndGame(NO_MOVE_AFTER_FULL_BOARD);
}

void GameSlideController::OnGiveUp() {
  DisableUserOp();
  EndGame(NO_MOVE_AFTER_GIVE_UP);
}

void GameSlideController::EndGame(float noMoveDelay) {
  // The reward is fixed from the final score here and noted as owed; ShowGameOverDialog takes it
  // over for its dialog after the wrap-up.
  EndGameOwingCoins(UtilsSlide::CoinRewardOfGame(currentScore),
                    [] { DataSlideUtils::ClearGameData(); });
  DailyTaskUtils::AddDailyPlayedTime(DataSlideUtils::GAME_ID);
  ShowNoMove(noMoveDelay);
}

void GameSlideController::OnRevived(bool useCoin) {
  if (useCoin)
    ++coinReviveTime;
  else
    ++adReviveTime;
  // Stored before the turn is played, so leaving during the animation does not give the revive
  // back: Start reads both counts again.
  SaveRefreshTime();
  RunTurn(SlideTurn::Start::Revive, SlideBoardView::REVIVE_CRUSH_DELAY);
}

void GameSlideController::ShowReviveDialog() {
  DisableUserOp();
  sound::Play(&AudioManager::PlayNoMove);
  ShowMessage(GetLocaleString(TextKeys::TOAST_NO_MOVE));
  // Input stays off through the delay. The counts are read when the offer opens, not when the wait
  // begins.
  Schedule().After(node(), REVIVE_DIALOG_DELAY, [this] {
    DialogSlideRevive::Open(dialogLayer, this, adReviveTime, coinReviveTime);
  });
}

void GameSlideController::ShowNoMove(float delay) {
  gameOver = true;
  sound::Play(&AudioManager::PlayDiceGameOver);
  eng::Node* self = node();
  // After a full board the dialog comes 1.2 + 1 + 1.7 = 3.9 s from here, and after giving up 0.2 +
  // 1 + 1.7 = 2.9 s. The interstitial is asked for 0.5 s before the dialog.
  eng::tw::NewSequence()
      .AppendInterval(delay)
      .AppendCallback([this] { ShowMessage(GetLocaleString(TextKeys::TOAST_GAME_OVER)); })
      .AppendInterval(GAME_OVER_WRAP_UP)
      .AppendCallback([this, self] {
        DataSlideUtils::SetBestScore(currentScore);
        bestText_->SetText(std::to_string(DataSlideUtils::GetBestScore()));
        RefreshDailyProgress();
        Schedule().After(self, INTERSTITIAL_DELAY, [] { ShowInterstitial(); });
        Schedule().After(self, GAME_OVER_DIALOG_DELAY, [this] { ShowGameOverDialog(); });
        if (LevelEventManager::Instance()) LevelEventManager::Instance()->LevelDone(kLevelName);
      })
      .SetTarget(self);
}

void GameSlideController::ShowGameOverDialog() {
  DataSlideUtils::AddCompleteTime();
  DialogSlideOver* dialog = DialogSlideOver::Create(dialogLayer);
  // Handed over before OnShow, so the flow has the owed coins when it starts.
  dialog->coinsOwed = TakeGameCoinsOwed();
  dialog->OnShow(currentScore, DataSlideUtils::GetBestScore());
  dialog->gameCallback = this;
  MoveCoinItemInto(dialog->node());
}

// ---- IGameCallback ----

void GameSlideController::OnRestart() {
  sound::Play(&AudioManager::PlayClick);
  // No field is reset here, not even gameOver: the restart relies on GotoGameSlide to bring the
  // game up anew.
  SceneController::GotoGameSlide(false);
}

void GameSlideController::OnCoinBonusComplete(bool showAds) {
  if (showAds) ShowInterstitial();
}

// ---- the tutorial's end ----

void GameSlideController::OnGuideComplete() {
  guideMode = false;
  turn_.guideMode = false;
  buttonSection_->SetActive(true);
  // Stored at once and not only on the play button, so closing the game while this dialog is open
  // does not bring the tutorial back.
  DataSlideUtils::SetGuideComplete(true);
  sound::Play(&AudioManager::PlayMagic);
  DialogGuideDone* dialog = DialogGuideDone::Create(dialogLayer, GUIDE_DONE_DIALOG);
  dialog->SetGame(DataSlideUtils::GAME_ID);
  dialog->onPlay = [](std::string_view) {
    DataSlideUtils::SetGuideComplete(true);
    SceneController::GotoGameSlide(false);
  };
}

int GameSlideController::guideStep() const {
  // guide_ is created in FindParts; before that the step reads as 0.
  return guide_ ? guide_->guideStep() : 0;
}

// ---- state ----

void GameSlideController::WriteScreenState(eng::JsonObject& out) const {
  // The board and the strip are reported in the same list form that SaveBoardAndNextRow stores.
  // During an animation they already show the end of the turn, while currentScore still follows
  // the screen.
  const std::vector<int32_t> stored = board_.ToStoredList();
  const std::vector<int32_t> next = NextRowUtils::ToStoredList(turn_.nextRow);
  out.Add("canOperate", canOperate)
      .Add("currentScore", currentScore)
      .Add("bestScore", DataSlideUtils::GetBestScore())
      .Add("guideMode", guideMode)
      .Add("guideStep", guideStep())
      .Add("adReviveTime", adReviveTime)
      .Add("coinReviveTime", coinReviveTime)
      .Add("hasHint", hasHint)
      .Add("hintCol", hintCol)
      .Add("hintBlock", hintBlock)
      .Add("showingHammer", showingHammer)
      .Add("hammerOnBlock", hammerOnBlock)
      .Add("needSpawnAfterMove", turn_.owesRow)
      .Add("crushCombo", turn_.crushCombo)
      .Add("comboOfRound", turn_.comboOfRound)
      .Add("idleTime", idleTime)
      .Add("roundTimeUse", roundTimeUse)
      .Add("gameOver", gameOver)
      .Add("maxRow", board_.GetMaxRow())
      .Add("board", std::vector<int>(stored.begin(), stored.end()))
      .Add("tray", std::vector<int>(next.begin(), next.end()));
}
