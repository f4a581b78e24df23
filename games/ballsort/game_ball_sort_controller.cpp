// The ball sort screen: building levels, moves, undo, the dead-end warning, the hint, the extra
// bottle, skipping, par and the level-done panel, and the guided first levels.
#include "games/ballsort/game_ball_sort_controller.h"

#include <algorithm>
#include <string>

#include "app/common_utils.h"
#include "app/daily_task_utils.h"
#include "app/game_config.h"
#include "app/global_manager.h"
#include "app/layout_utils.h"
#include "app/scene_controller.h"
#include "app/ui/surface.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "games/ballsort/ball_guide_sc.h"
#include "games/ballsort/ball_sc.h"
#include "games/ballsort/ball_vec.h"
#include "games/ballsort/bottle_sc.h"
#include "games/ballsort/data_ball_utils.h"
#include "games/ballsort/game_ball_sort_layout.h"
#include "games/ballsort/level_done_panel_sc.h"
#include "games/ballsort/rules/ball_par.h"
#include "games/ballsort/rules/bottle_layout.h"
#include "games/ballsort/rules/sort_level_config.h"
#include "rewards/dialog_common.h"
#include "rewards/dialog_daily_task.h"
#include "rewards/dialog_options.h"
#include "rewards/dialog_watch_ad.h"
#include "services/ads_manager.h"
#include "services/audio_manager.h"
#include "services/event_log_manager.h"
#include "services/language_change_listner.h"
#include "services/language_manager.h"
#include "services/level_event_manager.h"
#include "services/play_service_rank.h"
#include "services/sound.h"
#include "services/text_keys.h"
#include "shell/game_index.h"

namespace {

eng::Scheduler& Schedule() {
  return eng::Engine::Get().scheduler();
}

eng::Vec2 BottlePos(int capacity, int index, int count) {
  return ToVec(UtilsBall::GetBottlePos(capacity, index, count));
}

void ShowInterstitial() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
}

// The colour tags around the highlighted words of level 2's text.
constexpr const char* kGuideHighlightOpen = "<color=#ffff00>";
constexpr const char* kGuideHighlightClose = "</color>";

}  // namespace

// ---- the scene ----

void GameBallSortController::Build(eng::Node& root) {
  // The layout goes in first, because the controller looks its parts up by name in FindParts.
  GameBallSortLayout::Build(root);
  eng::Node::New(&root, "GameController")->AddBehaviour<GameBallSortController>();
}

// ---- creation ----

void GameBallSortController::Awake() {
  GAME_NAME = std::string(GameConfig::GAME_BALL_SORT);
  UserData::InitUserData();
  DataBallUtils::InitUserData();
  LayoutUtils::FitCanvas();
  InitScreen({{"OnClickUndo", [this] { OnClickUndo(); }},
              {"OnClickRestart", [this] { OnClickRestart(); }},
              {"OnClickAddBottle", [this] { OnClickAddBottle(); }},
              {"OnClickSkip", [this] { OnClickSkip(); }},
              {"OnClickHint", [this] { OnClickHint(); }},
              {"OnClickNextLevel", [this] { OnClickNextLevel(); }},
              {"OnClickShare", [this] { OnClickShare(); }}});
  FindParts();
  // The advice works on its own and answers through these callbacks. `solvable == false` holds
  // only for a known dead end: an empty optional, meaning undecided, is not equal to false and
  // does not pulse the undo button.
  advice_ = std::make_unique<BallAdviceFlow>(BallAdviceFlow::Callbacks{
      .deadEnd = [this] { OnDeadEnd(); },
      .solvabilityChanged = [this](std::optional<bool> solvable) { PulseUndo(solvable == false); },
      .hintFound = [this](const BallHint& hint) { OnHintFound(hint); }});
  levelComplete = gameOver = canOperate = initingLevel = givingReward = false;
  levelPlayedTime = 0.f;
  HideNoMoveHint();
  if (bonusIcon_) bonusIcon_->SetActive(false);
}

void GameBallSortController::Start() {
  // Counted when the screen starts, so RestartLevel does not add to it.
  DataBallUtils::AddPlayTimes();
  ShowBanner();
  RestartLevel();
  RefreshCoinAmount();
}

// Looks the parts up once; the methods that use them test the pointers for null first.
void GameBallSortController::FindParts() {
  auto text = [this](std::string_view name) { return Part<eng::Text>(name); };
  auto button = [this](std::string_view name) { return Part<ui::KitButton>(name); };
  boardFit_ = Part("BoardFit");
  boardNode_ = Part("Board");
  header_ = Part("GameHeader");
  levelText_ = text("LevelText");
  parText_ = text("ParText");
  bannerPar_ = text("BannerPar");
  bonusIcon_ = Part("BonusLevelIcon");
  banner_ = Part("LevelBanner");
  bannerText_ = text("BannerText");
  bannerShadow_ = text("BannerShadow");
  undoButton_ = button("BtnUndo");
  hintButton_ = button("BtnHint");
  addBottleButton_ = button("BtnAddBottle");
  addBottleCount_ = Part("Count");
  addBottleCountText_ = text("CountText");
  // Searched below its own button, so a badge of the same name elsewhere cannot be picked up.
  if (addBottleButton_) addBottleAdBadge_ = addBottleButton_->FindChild("AdBadge");
  skipButton_ = button("BtnSkip");
  noMoveHint_ = Part("NoMoveHint");
  hintHand_ = Part("HintHand");
  noMoveLabel_ = Part("NoMoveLabel");
  if (eng::Node* guide = Part("GuidePanel")) guide_ = guide->GetBehaviour<BallGuideSc>();
  if (eng::Node* panel = Part("LevelDonePanel"))
    levelDonePanel_ = panel->GetBehaviour<LevelDonePanelSc>();
}

// ---- building the level ----

void GameBallSortController::RestartLevel() {
  auto& scheduler = Schedule();
  // Steps still waiting belong to the old board. Left alone, they could open the done panel, let
  // taps in before the new bottles stand, or run the game-over check on the new level.
  for (eng::ScheduleHandle handle : {levelDoneHandle_, tubesReadyHandle_, gameOverCheckHandle_})
    scheduler.Cancel(handle);
  if (levelDonePanel_) levelDonePanel_->Hide();
  HideNoMoveHint();
  ShowHeader(true);
  ShowSkipButton(false, false);
  levelComplete = gameOver = canOperate = givingReward = false;
  levelPlayedTime = 0.f;
  nextLevelPending_ = false;
  guideStep_ = 0;
  if (guide_) guide_->StopCursor();

  // The level comes from the store, so this one method restarts, advances and skips: whoever moves
  // on raises the stored maximum before calling it.
  const int current = DataBallUtils::GetCurrentLevel();
  SortLevelInfo info = SortLevelConfig::GetLevelStr(current);
  if (!info.problem.empty())
    eng::log::WarnOnce("ballsort-level-" + std::to_string(info.level), info.problem);
  // At most one extra bottle, and never more bottles than the layouts arrange.
  const int room = std::max(0, UtilsBall::MAX_BOTTLES - info.bottleCount);
  const int extra = std::clamp(DataBallUtils::GetExtraBottle(info.level), 0, std::min(1, room));
  // The level's own bottle count is kept before the extra one joins; the board rebuilt in level 1
  // and the screen state need it.
  levelBottleCount_ = info.bottleCount;
  // The board takes the level's own bottles and the extra count separately. Only then does info
  // grow to match it, and par is worked out from the grown level.
  board_ = BallBoard(info, extra);
  info.AddEmptyBottles(extra);
  levelInfo = std::move(info);
  par_ = BallPar::Of(levelInfo);
  stars_ = 0;
  HideHint();
  // Comes after board_ and levelInfo are replaced, because the advice is given the position and
  // the level number read from them.
  OnBoardChanged(BallAdviceFlow::Change::NewLevel);

  EventLogManager::BallSortLevelStart(level());
  if (LevelEventManager::Instance()) LevelEventManager::Instance()->LevelStart(level());

  // Stays set, with canOperate false, until OnTubesReady finds the last bottle in place.
  initingLevel = true;
  if (level() == 1) ShowHeader(false);
  if (boardNode_) {
    eng::tw::KillTarget(boardNode_);
    boardNode_->DestroyChildren();
  }
  // These pointers name views that were just destroyed; they go before InitTubes fills the list
  // again.
  bottles_.clear();

  if (bonusIcon_) bonusIcon_->SetActive(level() >= FIRST_FREE_LEVEL && levelInfo.challengeMode);
  // Free levels play the banner first and it calls InitTubes at its end. Guided levels have no
  // banner and build their bottles right here.
  if (level() >= FIRST_FREE_LEVEL) {
    PlayBanner();
  } else {
    if (banner_) {
      eng::tw::KillTarget(banner_);
      banner_->SetActive(false);
    }
    if (bannerText_) bannerText_->SetText("");
    if (bannerShadow_) bannerShadow_->SetText("");
    InitTubes();
  }
  if (levelText_) {
    // The key and its number are given to a listener rather than a finished text, so the label can
    // follow a change of language. The listener is added once and reused on later levels.
    auto* label = levelText_->GetBehaviour<LanguageChangeListner>();
    if (!label) label = levelText_->AddBehaviour<LanguageChangeListner>();
    label->SetKey(TextKeys::LABEL_LEVEL_NUMBER, {level()});
  }
  ShowPar();
  UpdateGoodsBtn();
}

void GameBallSortController::ShowPar() {
  // The guided levels teach the moves; par comes with the banner from the first free level.
  const bool shown = par_ && level() >= FIRST_FREE_LEVEL;
  for (eng::Text* text : {parText_, bannerPar_}) {
    if (!text) continue;
    text->SetActive(shown);
    if (!shown) continue;
    auto* label = text->GetBehaviour<LanguageChangeListner>();
    if (!label) label = text->AddBehaviour<LanguageChangeListner>();
    label->SetKey(TextKeys::BALL_PAR, {*par_});
  }
}

void GameBallSortController::PlayBanner() {
  // Without a banner nothing else would start the bottles, so they are built at once.
  if (!banner_) {
    InitTubes();
    return;
  }
  const std::string text = levelInfo.challengeMode
                               ? GetLocaleString(TextKeys::BALL_BONUS_LEVEL, level())
                               : GetLocaleString(TextKeys::LABEL_LEVEL_NUMBER, level());
  if (bannerText_) bannerText_->SetText(text);
  if (bannerShadow_) bannerShadow_->SetText(text);
  // Stops a banner left over from an earlier start, whose last step would build the bottles a
  // second time.
  eng::tw::KillTarget(banner_);
  banner_->SetActive(true);
  banner_->SetPosition(0.f, -BANNER_RISE);
  banner_->SetAlpha(0.f);
  // The fade out is inserted at a fixed time, the end of entry plus hold. That is also when the
  // last move starts, so the banner rises and fades together.
  const float outAt = BANNER_IN + BANNER_HOLD;
  eng::tw::NewSequence()
      .Append(eng::tw::Move(banner_, {0.f, 0.f}, BANNER_IN))
      .Join(eng::tw::Fade(banner_, 1.f, BANNER_IN))
      .AppendInterval(BANNER_HOLD)
      .Append(eng::tw::Move(banner_, {0.f, BANNER_RISE}, BANNER_OUT))
      .Insert(outAt, eng::tw::Fade(banner_, 0.f, BANNER_OUT))
      .AppendCallback([this] {
        banner_->SetActive(false);
        InitTubes();
      })
      .SetTarget(banner_);
}

BottleSc* GameBallSortController::CreateBottle(int index) {
  const int capacity = levelInfo.capacity;
  BottleSc* bottle =
      BottleSc::Create(boardNode_, index, capacity, levelInfo.theme, board_.Balls(index));
  bottle->onClickBottle = [this](BottleSc* tapped) { OnTouchBottle(tapped); };
  // The list grows to reach the index; slots skipped that way hold null, which Bottle() hands on
  // and its callers test for.
  if (static_cast<int>(bottles_.size()) <= index) bottles_.resize(static_cast<size_t>(index) + 1);
  bottles_[static_cast<size_t>(index)] = bottle;
  return bottle;
}

void GameBallSortController::InitTubes() {
  if (!boardNode_) return;
  const int count = board_.bottleCount();
  const int capacity = levelInfo.capacity;
  // The scale of the arrangement goes on boardNode_, the fit to the screen on boardFit_ through
  // ApplyFrame, so the two can be set and animated separately.
  boardNode_->SetScale(BottleLayout(count, capacity).scale);
  ApplyFrame(false);
  for (int i = 0; i < count; ++i) {
    BottleSc* bottle = CreateBottle(i);
    eng::Node* view = bottle->node();
    const eng::Vec2 place = BottlePos(capacity, i, count);
    // Starts off its place and invisible, then moves in while fading. Bottle i waits i staggers,
    // so they arrive one after another.
    view->SetPosition(place + eng::Vec2{0.f, BOTTLE_DROP});
    view->SetAlpha(0.f);
    eng::tw::NewSequence()
        .AppendInterval(i * BOTTLE_STAGGER)
        .AppendCallback([] { sound::Play(&AudioManager::PlayBottleShow); })
        .Append(eng::tw::Move(view, place, BOTTLE_SHOW_TIME))
        .Join(eng::tw::Fade(view, 1.f, BOTTLE_SHOW_TIME))
        .SetTarget(view);
  }
  // The last bottle starts after count - 1 staggers and then needs its own show time: 5 bottles
  // take 4 staggers plus one show time.
  const float last = std::max(0, count - 1) * BOTTLE_STAGGER + BOTTLE_SHOW_TIME;
  // One more frame passes after the computed time before taps are let in. The handle is kept so
  // that RestartLevel can cancel this.
  tubesReadyHandle_ =
      eng::Routine(node()).Wait(last).WaitNextFrame().Then([this] { OnTubesReady(); }).Start();
}

void GameBallSortController::OnTubesReady() {
  initingLevel = false;
  canOperate = true;
  if (level() < FIRST_FREE_LEVEL)
    ShowGuide();
  else if (guide_)
    guide_->Hide();
}

void GameBallSortController::ApplyFrame(bool animate) {
  // The frame is worked out from the parent's size, so without a parent there is nothing to fit
  // into.
  if (!boardFit_ || !boardFit_->parent()) return;
  const GameBallSortLayout::BoardFrame frame = GameBallSortLayout::FrameFor(
      board_.bottleCount(), levelInfo.capacity, boardFit_->parent()->size());
  if (animate) {
    eng::tw::Scale(boardFit_, frame.scale, ADD_BOTTLE_MOVE);
    eng::tw::Move(boardFit_, {0.f, frame.y}, ADD_BOTTLE_MOVE);
  } else {
    // An animated fit from an added bottle may still be running and would overwrite the values set
    // here.
    eng::tw::KillTarget(boardFit_);
    boardFit_->SetScale(frame.scale);
    boardFit_->SetPosition(0.f, frame.y);
  }
}

BottleSc* GameBallSortController::Bottle(int index) const {
  // Also covers the negative index board_.currentBottle() gives when no ball is lifted, so callers
  // can pass it straight in.
  if (index < 0 || index >= static_cast<int>(bottles_.size())) return nullptr;
  return bottles_[static_cast<size_t>(index)];
}

// ---- moves ----

void GameBallSortController::OnTouchBottle(BottleSc* bottle) {
  if (!bottle || Blocked() || levelComplete) return;
  if (level() == 1) {
    OnTouchGuideBottle(bottle);
    return;
  }
  // Tap decides and changes the rules' board at once. The cases below only bring the views into
  // line with what has already happened there.
  const TapResult tap = board_.Tap(bottle->bottleIndex);
  // Whatever the player does with the lifted ball, the hint has done its work.
  if (tap.outcome != TapOutcome::Nothing) HideHint();
  switch (tap.outcome) {
    case TapOutcome::Select:
      SelectBottle(bottle, true);
      break;
    case TapOutcome::Deselect:
      sound::Play(&AudioManager::PlayBallSelect);
      bottle->Deselect(true);
      break;
    case TapOutcome::Move:
      // tap.previous is the bottle whose ball was lifted, so the ball goes from there to the
      // tapped one.
      MoveTopBall(Bottle(tap.previous), bottle);
      // The advice gets the position after the move while the ball is still in the air; it need
      // not wait for the landing.
      OnBoardChanged(BallAdviceFlow::Change::Move);
      break;
    case TapOutcome::Switch:
      // Another ball is lifted instead: the old one drops back before the new one rises.
      if (BottleSc* previous = Bottle(tap.previous)) previous->Deselect(true);
      SelectBottle(bottle, true);
      break;
    case TapOutcome::Nothing:
      break;
  }
}

void GameBallSortController::SelectBottle(BottleSc* bottle, bool sound) {
  if (sound) sound::Play(&AudioManager::PlayBallSelect);
  bottle->Select();
}

void GameBallSortController::MoveTopBall(BottleSc* from, BottleSc* to) {
  if (!from || !to) return;
  BallSc* ball = from->TakeTopBall();
  if (!ball) return;
  // Raises the target above its neighbours, so the ball is not hidden behind them on its way in.
  to->node()->SetAsLastSibling();
  // The landing is reported to the rules only when the flight ends; until then the board counts
  // the ball as moving in.
  to->MoveBallToTop(ball, [this, to](BallSc*) { OnBallLanded(to); });
  UpdateGoodsBtn();
}

void GameBallSortController::OnBallLanded(BottleSc* target) {
  const int index = target->bottleIndex;
  board_.Land(index);
  // With two balls on their way the first landing leaves one moving in, so the cap waits for the
  // second. Otherwise it would drop on while a ball is still in the air.
  if (board_.MovingIn(index) == 0 && board_.IsComplete(index)) {
    target->ShowComplete();
    OnBottleComplete();
  }
  UpdateGoodsBtn();
  if (levelComplete) return;
  // Balls landing in the same frame replace each other's check, so the board is looked at once, at
  // the end of the frame, with those landings counted.
  Schedule().Cancel(gameOverCheckHandle_);
  gameOverCheckHandle_ = Schedule().EndOfFrame(node(), [this] {
    // Asked again here because a later landing in the same frame may have finished the level.
    if (!levelComplete) CheckGameOver();
  });
}

void GameBallSortController::OnBottleComplete() {
  // A finished bottle in an unsolved level gets only a vibration; the last one goes on to
  // OnLevelComplete.
  if (!board_.IsSolved()) {
    CommonUtils::VibrateMedium();
    return;
  }
  OnLevelComplete();
}

void GameBallSortController::CheckGameOver() {
  // This means no legal move at all. The advice's dead end is wider: moves may remain there, but
  // none that leads to a solution.
  gameOver = !board_.HasMove();
  if (!gameOver) {
    HideNoMoveHint();
    return;
  }
  // The hint points at the add-bottle button, so it shows only while a bottle can still be added.
  if (board_.CanAddBottle()) ShowNoMoveHint();
}

void GameBallSortController::ShowNoMoveHint() {
  if (noMoveLabel_) noMoveLabel_->SetActive(true);
  // The check runs again after later landings; a hint already showing keeps its animation instead
  // of starting over.
  if (!noMoveHint_ || noMoveHint_->active()) return;
  noMoveHint_->SetActive(true);
  if (hintHand_) {
    eng::tw::KillTarget(hintHand_);
    hintHand_->SetPosition(HINT_HAND_FROM);
    // Loops without end until HideNoMoveHint kills it, as does the button's pulse below.
    eng::tw::Move(hintHand_, HINT_HAND_TO, HINT_PERIOD).SetLoops(-1, eng::LoopType::Yoyo);
  }
  if (addBottleButton_) {
    eng::tw::KillTarget(addBottleButton_);
    addBottleButton_->SetScale(HINT_PULSE);
    eng::tw::Scale(addBottleButton_, 1.f, HINT_PERIOD).SetLoops(-1, eng::LoopType::Yoyo);
  }
}

void GameBallSortController::HideNoMoveHint() {
  if (noMoveLabel_) noMoveLabel_->SetActive(false);
  if (hintHand_) eng::tw::KillTarget(hintHand_);
  if (noMoveHint_) noMoveHint_->SetActive(false);
  if (addBottleButton_) {
    eng::tw::KillTarget(addBottleButton_);
    // The kill leaves the button at whatever size the pulse had reached, so it is set back to full
    // size.
    addBottleButton_->SetScale(1.f);
  }
}

// ---- undo, restart, the extra bottle ----

void GameBallSortController::OnClickUndo() {
  if (Blocked() || levelComplete || AnyBallFlying() || board_.moveHistory().empty()) return;
  // Payment comes before any change: without enough coins the board stays as it is and the advert
  // dialog is offered instead.
  if (!UserData::UseCoin(UtilsBall::UNDO_PRICE)) {
    sound::Play(&AudioManager::PlayDialogOpen);
    if (dialogLayer) DialogWatchAd::Create(dialogLayer)->OnShow(this);
    return;
  }
  sound::Play(&AudioManager::PlayClick);
  HideHint();
  // Done before BeginUndo, while currentBottle() still names the lifted ball. It snaps down
  // without a tween, as it may be the very ball about to fly back.
  if (BottleSc* selected = Bottle(board_.currentBottle())) selected->Deselect(false);
  const std::optional<MoveAction> undone = board_.BeginUndo();
  if (undone) OnBoardChanged(BallAdviceFlow::Change::Undo);
  if (undone) {
    BottleSc* source = Bottle(undone->sourceBottle);
    BottleSc* target = Bottle(undone->targetBottle);
    // The undone move ran from source to target, so the ball is now taken from the target and
    // flies to the source.
    BallSc* ball = target ? target->TakeTopBall() : nullptr;
    // Asked after the rules have taken the ball out, so a bottle that was finished now counts as
    // incomplete and loses its cap.
    if (target && !board_.IsComplete(target->bottleIndex)) target->HideCap();
    if (source && ball) {
      source->node()->SetAsLastSibling();
      source->MoveBallToTop(ball, [this, source](BallSc*) { OnBallLanded(source); });
    }
  }
  UpdateGoodsBtn();
  RefreshCoinAmount();
  // Undoing leaves at least the move just taken back, so the no-move hint no longer applies.
  HideNoMoveHint();
}

void GameBallSortController::OnClickRestart() {
  if (Blocked() || levelComplete || AnyBallFlying()) return;
  // Reported before RestartLevel, which reports the start of the new attempt.
  if (LevelEventManager::Instance()) LevelEventManager::Instance()->LevelFailed(level());
  sound::Play(&AudioManager::PlayClick);
  ShowInterstitial();
  RestartLevel();
}

void GameBallSortController::OnClickAddBottle() {
  if (Blocked() || levelComplete || AnyBallFlying()) return;
  if (!board_.CanAddBottle()) {
    if (addBottleButton_) addBottleButton_->SetInteractable(false);
    return;
  }
  // Without an item the bottle is offered as a reward instead, and PayReward reaches AddOneBottle
  // by that way.
  if (DataBallUtils::GetGoodsAmount(BallGoodsType::ADD_TUBE) <= 0) {
    OfferReward(RVRewardType::ADD_BOTTLE);
    return;
  }
  if (!DataBallUtils::OnUseGoods(BallGoodsType::ADD_TUBE)) return;
  // Set until the new bottle stands; AddOneBottle clears it, whether it succeeds or gives up.
  givingReward = true;
  HideNoMoveHint();
  AddOneBottle();
}

void GameBallSortController::AddOneBottle() {
  sound::Play(&AudioManager::PlayMagic);
  // The board node is tested first, so the rules do not gain a bottle that could not be drawn.
  if (!boardNode_ || !board_.AddBottle()) {
    givingReward = false;
    UpdateGoodsBtn();
    return;
  }
  // levelInfo grows with the board, and the store remembers the bottle, so RestartLevel brings it
  // back with this level.
  levelInfo.AddEmptyBottles(1);
  DataBallUtils::OnAddBottle(level());
  gameOver = false;
  // The bottles are about to move to new places, and the hint's cursor would keep pointing at the
  // old one.
  HideHint();
  OnBoardChanged(BallAdviceFlow::Change::AddedBottle);

  const int count = board_.bottleCount();
  const int capacity = levelInfo.capacity;
  eng::tw::Scale(boardNode_, BottleLayout(count, capacity).scale, ADD_BOTTLE_MOVE);
  ApplyFrame(true);
  // The bottles already there slide to their places for the new count. The last index is left out
  // because its view is created below.
  for (int i = 0; i + 1 < count; ++i)
    if (BottleSc* bottle = Bottle(i))
      eng::tw::Move(bottle->node(), BottlePos(capacity, i, count), ADD_BOTTLE_MOVE);

  BottleSc* added = CreateBottle(count - 1);
  eng::Node* view = added->node();
  const eng::Vec2 place = BottlePos(capacity, count - 1, count);
  view->SetPosition(place + eng::Vec2{0.f, BOTTLE_DROP});
  view->SetAlpha(0.f);
  // The new bottle waits until the others have made room. Its last step frees the buttons and ends
  // givingReward.
  eng::tw::NewSequence()
      .AppendInterval(ADD_BOTTLE_MOVE)
      .AppendCallback([] { sound::Play(&AudioManager::PlayBottleShow); })
      .Append(eng::tw::Move(view, place, BOTTLE_SHOW_TIME))
      .Join(eng::tw::Fade(view, 1.f, BOTTLE_SHOW_TIME))
      .AppendCallback([this] {
        UpdateGoodsBtn();
        givingReward = false;
      })
      .SetTarget(view);
}

void GameBallSortController::UpdateGoodsBtn() {
  if (undoButton_) undoButton_->SetInteractable(!board_.moveHistory().empty());
  if (hintButton_) hintButton_->SetInteractable(level() >= FIRST_FREE_LEVEL);
  if (!addBottleButton_) return;
  addBottleButton_->SetInteractable(board_.CanAddBottle());
  const int owned = DataBallUtils::GetGoodsAmount(BallGoodsType::ADD_TUBE);
  // Count and advert badge exclude each other: 2 items show "×2" and no badge, 0 items show the
  // badge and no count.
  if (addBottleCount_) addBottleCount_->SetActive(owned > 0);
  if (addBottleCountText_)
    addBottleCountText_->SetText(owned > 0 ? "×" + std::to_string(owned) : "");
  if (addBottleAdBadge_) addBottleAdBadge_->SetActive(owned <= 0);
}

// ---- skipping and the adverts ----

void GameBallSortController::Update(float dt) {
  // In virtual time the answers asked for last frame are waited for, so every run sees them on
  // the same frame; in real time the frame takes what is ready and goes on.
  advice_->Update(eng::Engine::Get().clock().IsVirtual());
  // Play time runs only in unfinished free levels, so the skip button does not come up by itself
  // in the guided ones.
  if (level() < FIRST_FREE_LEVEL || levelComplete) return;
  levelPlayedTime += dt;
  // skipShown_ is set by the call, so the fade starts once and not again on every following frame.
  if (!skipShown_ && levelPlayedTime >= UtilsBall::SKIP_SHOW_TIME) ShowSkipButton(true, true);
}

void GameBallSortController::ShowSkipButton(bool show, bool fade) {
  skipShown_ = show;
  if (!skipButton_) return;
  eng::tw::KillTarget(skipButton_);
  skipButton_->SetActive(show);
  // Invisible only as the start of a fade; otherwise full alpha, so an earlier fade that was cut
  // short leaves no trace.
  skipButton_->SetAlpha(show && fade ? 0.f : 1.f);
  if (show && fade) eng::tw::Fade(skipButton_, 1.f, SKIP_FADE);
}

void GameBallSortController::OnClickSkip() {
  if (Blocked() || levelComplete || AnyBallFlying()) return;
  OfferReward(RVRewardType::SKIP_LEVEL);
}

void GameBallSortController::OfferReward(RVRewardType reward) {
  // The callbacks hold their own copy of `reward`, so paying does not depend on rvRewardType. That
  // field changes only when the offer was really shown.
  if (!offer_.Show(node(), {.toast = [this](const std::string& msg) { ShowMessage(msg); },
                            .onEarned = [this] { givingReward = true; },
                            .onPaid = [this, reward] { PayReward(reward); }}))
    return;
  rvRewardType = reward;
}

void GameBallSortController::PayReward(RVRewardType reward) {
  if (reward == RVRewardType::SKIP_LEVEL) {
    sound::Play(&AudioManager::PlayMagic);
    // Stored before RestartLevel, which reads the level to build from the store.
    DataBallUtils::OnLevelSkipped(level());
    RestartLevel();
    givingReward = false;
  } else if (reward == RVRewardType::ADD_BOTTLE) {
    HideNoMoveHint();
    // givingReward stays set here, because AddOneBottle clears it once the bottle has appeared.
    AddOneBottle();
  } else if (reward == RVRewardType::SHOW_HINT) {
    givingReward = false;
    // The move was found before the offer opened; ShowHint checks that it is still possible.
    ShowHint(paidHint_);
  } else {
    givingReward = false;
  }
}

// ---- the dead-end warning and the hint ----

void GameBallSortController::OnBoardChanged(BallAdviceFlow::Change change) {
  advice_->OnBoardChanged(BallPosition{board_.capacity(), board_.bottles()}, change,
                          level() >= FIRST_FREE_LEVEL);
}

void GameBallSortController::OnDeadEnd() {
  // The answer can arrive after the level was finished, when a warning would make no sense.
  if (levelComplete) return;
  ShowNoWayOut();
}

void GameBallSortController::ShowNoWayOut() {
  ShowMessage(GetLocaleString(TextKeys::BALL_NO_WAY_OUT));
}

void GameBallSortController::PulseUndo(bool pulse) {
  if (!undoButton_) return;
  eng::tw::KillTarget(undoButton_);
  // Full size is both the resting state and the start of the pulse, so a pulse killed halfway does
  // not make the next one start from an odd size.
  undoButton_->SetScale(1.f);
  if (pulse && !levelComplete)
    eng::tw::Scale(undoButton_, DEAD_END_PULSE, DEAD_END_PERIOD).SetLoops(-1, eng::LoopType::Yoyo);
}

void GameBallSortController::OnClickHint() {
  if (Blocked() || levelComplete || AnyBallFlying() || level() < FIRST_FREE_LEVEL) return;
  // A hint already on screen or still being searched blocks another request, so one hint is not
  // paid for twice.
  if (hintFrom_ >= 0 || advice_->hintPending()) return;
  sound::Play(&AudioManager::PlayClick);
  // Known already: the answer needs no search and costs nothing.
  if (advice_->solvable() == false) {
    ShowNoWayOut();
    return;
  }
  advice_->AskHint();
}

void GameBallSortController::OnHintFound(const BallHint& hint) {
  // The answer comes some time after the tap. If the screen is blocked or the level done by then,
  // it is dropped before any coins are taken.
  if (Blocked() || levelComplete) return;
  switch (hint.kind) {
    case BallHint::Kind::NoWayOut:
      ShowNoWayOut();
      return;
    case BallHint::Kind::Move:
      break;
    // Without a move to show, the player is charged nothing.
    case BallHint::Kind::Solved:
    case BallHint::Kind::Undecided:
      return;
  }
  if (UserData::UseCoin(UtilsBall::HINT_PRICE)) {
    RefreshCoinAmount();
    ShowHint(hint.move);
    return;
  }
  // Kept while the offer runs, since PayReward is told only the kind of reward and not the move.
  paidHint_ = hint.move;
  OfferReward(RVRewardType::SHOW_HINT);
}

void GameBallSortController::ShowHint(BallMove move) {
  BottleSc* source = Bottle(move.from);
  // The board may have changed since the move was found, so both bottles and the move itself are
  // checked again.
  if (!source || !Bottle(move.to) || !board_.CanMove(move.from, move.to)) return;
  // If the right ball is already lifted it stays up. Otherwise the lifted one goes down and the
  // selection is cleared first, so that Tap lifts the source and does not try to move a ball onto
  // it.
  if (board_.currentBottle() != move.from) {
    if (BottleSc* selected = Bottle(board_.currentBottle())) selected->Deselect(true);
    board_.ClearSelection();
    if (board_.Tap(move.from).outcome != TapOutcome::Select) return;
    SelectBottle(source, true);
  }
  // A value of 0 or more marks a hint on screen: OnClickHint refuses another one, and HideHint
  // knows it has a cursor to stop.
  hintFrom_ = move.from;
  hintTo_ = move.to;
  PointGuideAt(move.to);
}

void GameBallSortController::HideHint() {
  // The guided levels use the same cursor, so it is stopped only when a hint put it there.
  if (hintFrom_ >= 0 && guide_) guide_->StopCursor();
  hintFrom_ = hintTo_ = -1;
}

// ---- the finished level ----

void GameBallSortController::OnLevelComplete() {
  // Set first, because the checks for taps, game over, warnings and the undo pulse all go by it.
  levelComplete = true;
  canOperate = false;
  gameOver = false;
  board_.ClearSelection();
  ShowSkipButton(false, false);
  HideNoMoveHint();
  HideHint();
  PulseUndo(false);
  // Level 1 is the guided move without a panel; from level 2 the moves are rated against par.
  if (level() >= 2) {
    stars_ = BallPar::Stars(static_cast<int>(board_.moveHistory().size()), par_);
    DataBallUtils::OnLevelStars(level(), stars_);
  }

  // The level's coins are owed from the moment it is done, landing or not.
  eng::Engine::Get().prefs().Transaction([this] {
    // Progress and coins belong to one transaction, so the level is not recorded without the coins
    // owed for it. Level 1 earns none.
    DataBallUtils::OnLevelComplete(level());
    if (level() != 1) UserData::OweCoins(UtilsBall::LEVEL_COIN_REWARD);
  });
  EventLogManager::BallSortLevelDone(level());
  if (LevelEventManager::Instance()) LevelEventManager::Instance()->LevelDone(level());
  DailyTaskUtils::AddDailyPlayedTime(GAME_NAME);
  CommonUtils::VibrateMedium();

  if (level() >= FIRST_FREE_LEVEL) {
    ShowHeader(true);
  } else {
    if (guide_) guide_->Hide();
    if (level() == 2) ShowHeader(true);
  }
  // Starts the closing animation, which leads to ShowLevelDone after its delay.
  RegroupCompleteBottles();
}

void GameBallSortController::RegroupCompleteBottles() {
  std::vector<BottleSc*> complete;
  for (int i = 0; i < static_cast<int>(bottles_.size()); ++i) {
    BottleSc* bottle = bottles_[static_cast<size_t>(i)];
    if (!bottle) continue;
    // Only finished bottles stay for the closing picture. The slots of the others become null and
    // not shorter, so the remaining indexes still match the board's.
    if (board_.IsComplete(i)) {
      complete.push_back(bottle);
    } else {
      bottle->node()->Destroy();
      bottles_[static_cast<size_t>(i)] = nullptr;
    }
  }
  // Runs a frame later, after the unfinished bottles were destroyed, with its own copy of the
  // list.
  Schedule().NextFrame(node(), [this, complete] {
    const int count = static_cast<int>(complete.size());
    const int capacity = levelInfo.capacity;
    const BottleLayout layout(count, capacity);
    const float scale = layout.row == 1 ? REGROUP_ONE_ROW_SCALE : REGROUP_SCALE * layout.scale;
    if (boardNode_) eng::tw::Scale(boardNode_, scale, REGROUP_TIME);
    // Between the panel's stars and its moves, at the screen's full size when they fit.
    if (boardFit_) {
      // The frame is computed from the scale the board will end at, not from the one it has during
      // the tween.
      const GameBallSortLayout::BoardFrame frame =
          GameBallSortLayout::DoneFrameFor(count, capacity, scale, REGROUP_RAISE);
      eng::tw::KillTarget(boardFit_);
      eng::tw::Scale(boardFit_, frame.scale, REGROUP_TIME);
      eng::tw::Move(boardFit_, {0.f, frame.y}, REGROUP_TIME);
    }
    // The bottles close ranks: if 0, 2 and 3 of 5 are finished, they take places 0, 1 and 2 of an
    // arrangement of 3.
    for (int i = 0; i < count; ++i)
      eng::tw::Move(complete[static_cast<size_t>(i)]->node(),
                    BottlePos(capacity, i, count) + eng::Vec2{0.f, REGROUP_RAISE}, REGROUP_TIME);
    // The handle lets RestartLevel cancel the panel if the level is left before the delay is over.
    levelDoneHandle_ = Schedule().After(node(), LEVEL_DONE_DELAY, [this] { ShowLevelDone(); });
  });
}

void GameBallSortController::ShowLevelDone() {
  // Level 1 has no panel. Its completion is already stored, so RestartLevel goes straight to the
  // next level.
  if (level() == 1) {
    RestartLevel();
    return;
  }
  if (header_) eng::tw::Fade(header_, 0.f, HEADER_FADE);
  ShowSkipButton(false, false);
  CommonUtils::VibrateLong();
  sound::Play(&AudioManager::PlayLevelComplete);
  // The moves counted are those still in the history, the same number the stars were based on.
  const int moves = static_cast<int>(board_.moveHistory().size());
  if (levelDonePanel_)
    levelDonePanel_->Show(UtilsBall::LEVEL_COIN_REWARD, stars_,
                          par_ ? GetLocaleString(TextKeys::BALL_MOVES_PAR, moves, *par_) : "");
}

void GameBallSortController::OnClickNextLevel() {
  // A second tap while the bonus is being paid is ignored, so the coins are not given twice.
  if (!levelComplete || nextLevelPending_) return;
  if (levelDonePanel_) levelDonePanel_->Hide();
  sound::Play(&AudioManager::PlayClick);
  // Set before the bonus starts, because OnCoinBonusComplete goes on to the next level only when
  // it finds this flag.
  nextLevelPending_ = true;
  GiveOwedCoinBonus(UtilsBall::LEVEL_COIN_REWARD);
}

void GameBallSortController::OnClickHome() {
  if (!levelComplete) return;
  // Leaving the scene does not wait for OnCoinBonusComplete, so the owed coins are added directly.
  UserData::AddOwedCoin(UtilsBall::LEVEL_COIN_REWARD);
  sound::Play(&AudioManager::PlayClick);
  SceneController::GotoIndexScene();
}

void GameBallSortController::OnClickShare() {
  sound::Play(&AudioManager::PlayClick);
  CommonUtils::ShareGame(level());
}

void GameBallSortController::OnCoinBonusComplete(bool showAds) {
  if (showAds) ShowInterstitial();
  // A coin bonus that OnClickNextLevel did not start ends here and leaves the level alone.
  if (!levelComplete || !nextLevelPending_) return;
  nextLevelPending_ = false;
  RestartLevel();
  // After RestartLevel level() is already the new one, so finishing level INTERSTITIAL_AFTER_LEVEL
  // itself is what first leads to an advert.
  if (level() > INTERSTITIAL_AFTER_LEVEL) ShowInterstitial();
}

void GameBallSortController::ShowHeader(bool show) {
  if (!header_) return;
  eng::tw::KillTarget(header_);
  header_->SetActive(show);
  // ShowLevelDone fades the header out, so full alpha has to be restored when it is shown again.
  header_->SetAlpha(1.f);
}

// ---- the guided levels ----

void GameBallSortController::ShowGuide() {
  if (!guide_) return;
  auto& lan = *LanguageManager::Instance();
  if (level() == 1) {
    guide_->ShowText(lan.GetLocaleString(TextKeys::GUIDE_BALL_TITLE_1),
                     lan.GetLocaleString(TextKeys::GUIDE_BALL_DESC_1));
    guideStep_ = 0;
    // Starts with bottle 1, the source of the guided move; OnTouchGuideBottle points at bottle 0
    // once its ball is lifted.
    PointGuideAt(1);
  } else {
    guide_->ShowText(
        lan.GetLocaleString(TextKeys::GUIDE_BALL_TITLE_2),
        GetLocaleString(TextKeys::GUIDE_BALL_DESC_2, kGuideHighlightOpen, kGuideHighlightClose));
    guide_->StopCursor();
  }
}

void GameBallSortController::PointGuideAt(int bottle) {
  if (!guide_ || !boardNode_ || bottle >= board_.bottleCount()) return;
  // The place is computed from the arrangement and not read from the view, so a bottle still
  // sliding does not lead the cursor astray.
  const eng::Vec2 local =
      BottlePos(levelInfo.capacity, bottle, board_.bottleCount()) + BallGuideSc::CURSOR_OFFSET;
  guide_->PointAt(boardNode_->LocalToWorldPoint(local));
}

void GameBallSortController::OnTouchGuideBottle(BottleSc* bottle) {
  // Only the guided move: lift bottle 1's ball, then drop it on bottle 0.
  const int selected = board_.currentBottle();
  if (selected < 0) {
    // The index is tested before Tap, so touching another bottle leaves the rules' board
    // unchanged.
    if (bottle->bottleIndex != 1 || board_.Tap(1).outcome != TapOutcome::Select) return;
    SelectBottle(bottle, true);
    guideStep_ = 1;
    PointGuideAt(0);
    return;
  }
  // With the ball lifted only bottle 0 is accepted; tapping bottle 1 again does not put the ball
  // back down.
  if (selected != 1 || bottle->bottleIndex != 0) return;
  const TapResult tap = board_.Tap(0);
  if (tap.outcome != TapOutcome::Move) return;
  // The first level keeps no history: the board starts over from the position after the move.
  board_ = BallBoard(board_.capacity(), board_.bottles(), levelBottleCount_);
  if (guide_) guide_->StopCursor();
  guideStep_ = 2;
  MoveTopBall(Bottle(1), bottle);
}

// ---- dialogs and the screen contract ----

bool GameBallSortController::SharedDialogsAllowed() const {
  return !Blocked() && level() >= FIRST_FREE_LEVEL;
}

void GameBallSortController::OnRestart() {
  ShowInterstitial();
  RestartLevel();
  CloseAllDialogs();
}

void GameBallSortController::CloseAllDialogs() {
  if (!dialogLayer) return;
  // A copy of the list, since destroying dialogs changes the layer's children during the loop. One
  // dialog may take another with it, hence the test before each.
  std::vector<eng::NodePtr> open = dialogLayer->children();
  for (const eng::NodePtr& dialog : open)
    if (!dialog->destroyed()) DialogCommon::DetachAndDestroy(dialog.get());
}

void GameBallSortController::OnRealReturn() {
  // The return key opens the options only over a level in play with no dialog open.
  if (!levelComplete && OpenDialogCount() == 0) OnClickOptions();
}

void GameBallSortController::WriteScreenState(eng::JsonObject& out) const {
  std::vector<std::string> bottles;
  for (const std::vector<int>& balls : board_.bottles()) {
    std::vector<std::string> colors;
    for (int color : balls) colors.push_back(std::to_string(color));
    bottles.push_back(eng::JsonArray(colors));
  }
  int capped = 0;
  // Slots emptied by RegroupCompleteBottles hold null and are skipped.
  for (BottleSc* bottle : bottles_) capped += bottle && bottle->CapShown() ? 1 : 0;
  out.Add("canOperate", canOperate)
      .Add("level", level())
      .Add("capacity", levelInfo.capacity)
      .AddRaw("bottles", eng::JsonArray(bottles))
      .Add("currentBottle", board_.currentBottle())
      .Add("levelComplete", levelComplete)
      .Add("gameOver", gameOver)
      .Add("moves", static_cast<int>(board_.moveHistory().size()))
      .Add("initingLevel", initingLevel)
      .Add("givingReward", givingReward)
      .Add("levelPlayedTime", levelPlayedTime)
      .Add("challengeMode", levelInfo.challengeMode)
      .Add("theme", levelInfo.theme)
      .Add("bottleCount", board_.bottleCount())
      .Add("levelBottleCount", levelBottleCount_)
      .Add("canAddBottle", board_.CanAddBottle())
      .Add("addBottleItems", DataBallUtils::GetGoodsAmount(BallGoodsType::ADD_TUBE))
      .Add("flying", board_.AnyFlying())
      .Add("capped", capped)
      .Add("skipShown", skipShown_)
      .Add("levelDoneShown", levelDonePanel_ && levelDonePanel_->IsShown())
      .Add("guideStep", guideStep_)
      .Add("rvRewardType", static_cast<int>(rvRewardType));
  // Written as null rather than 0, so a reader can tell an unknown par from a number.
  if (par_)
    out.Add("par", *par_);
  else
    out.AddRaw("par", "null");
  // Three answers are possible: true, false, and null while the question is undecided.
  const std::optional<bool> solvable = advice_->solvable();
  if (solvable)
    out.Add("solvable", *solvable);
  else
    out.AddRaw("solvable", "null");
  out.Add("hintFrom", hintFrom_)
      .Add("hintTo", hintTo_)
      .Add("hintPending", advice_->hintPending())
      .Add("stars", stars_)
      .Add("bestStars", DataBallUtils::GetLevelStars(level()));
}
