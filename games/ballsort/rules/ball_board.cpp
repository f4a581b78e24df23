// Ball sort play rules over plain bottle lists.
#include "games/ballsort/rules/ball_board.h"

#include <algorithm>

// Extra bottles count in bottleCount() but not in levelBottleCount_, so a level of 5 restored with
// 1 extra has 6 and CanAddBottle() refuses another.
BallBoard::BallBoard(const SortLevelInfo& level, int extraBottles)
    : capacity_(level.capacity), levelBottleCount_(level.bottleCount) {
  for (int b = 0; b < level.bottleCount; ++b) bottles_.push_back(level.Bottle(b));
  for (int e = 0; e < extraBottles; ++e) bottles_.emplace_back();
  movingIn_.assign(bottles_.size(), 0);
}

BallBoard::BallBoard(int capacity, std::vector<std::vector<int>> bottles, int levelBottleCount)
    : capacity_(capacity), bottles_(std::move(bottles)) {
  // The body runs after bottles_ is filled, so bottleCount() is already right here.
  levelBottleCount_ = levelBottleCount < 0 ? bottleCount() : levelBottleCount;
  movingIn_.assign(bottles_.size(), 0);
}

bool BallBoard::IsFull(int bottle) const {
  return static_cast<int>(Balls(bottle).size()) >= capacity_;
}

bool BallBoard::IsEmpty(int bottle) const {
  return Balls(bottle).empty();
}

// A ball is in the target's list from take-off, so a full list alone would report the bottle
// complete before its last ball lands.
bool BallBoard::IsComplete(int bottle) const {
  const std::vector<int>& balls = Balls(bottle);
  if (!IsFull(bottle) || MovingIn(bottle) > 0) return false;
  return std::all_of(balls.begin(), balls.end(), [&](int c) { return c == balls.front(); });
}

int BallBoard::TopColor(int bottle) const {
  const std::vector<int>& balls = Balls(bottle);
  return balls.empty() ? ALL_COLOR : balls.back();
}

bool BallBoard::Accepts(int bottle, int color) const {
  if (IsFull(bottle)) return false;
  const int top = TopColor(bottle);
  return top == ALL_COLOR || top == color;
}

// Valid must be tested first, because the other tests index the lists without a range check.
bool BallBoard::CanSelect(int bottle) const {
  return Valid(bottle) && !IsEmpty(bottle) && !IsComplete(bottle) && MovingIn(bottle) == 0;
}

bool BallBoard::CanMove(int from, int to) const {
  return CanSelect(from) && Valid(to) && from != to && Accepts(to, TopColor(from));
}

bool BallBoard::IsSolved() const {
  for (int b = 0; b < bottleCount(); ++b) {
    if (!IsEmpty(b) && !IsComplete(b)) return false;
  }
  return true;
}

bool BallBoard::HasMove() const {
  for (int b = 0; b < bottleCount(); ++b) {
    if (IsEmpty(b)) return true;
  }
  // No bottle is empty at this point, so ALL_COLOR can't produce a false match between two tops.
  for (int a = 0; a < bottleCount(); ++a) {
    for (int b = 0; b < bottleCount(); ++b) {
      if (a != b && !IsFull(b) && TopColor(b) == TopColor(a)) return true;
    }
  }
  return false;
}

std::optional<MoveAction> BallBoard::Move(int from, int to) {
  return DoMove(from, to, false);
}

std::optional<MoveAction> BallBoard::BeginMove(int from, int to) {
  return DoMove(from, to, true);
}

// The lists change at once even for a flying ball; flying only raises the target's counter, which
// blocks selecting or completing it until Land.
std::optional<MoveAction> BallBoard::DoMove(int from, int to, bool flying) {
  if (!CanMove(from, to)) return std::nullopt;
  MoveAction action{from, to, TopColor(from)};
  bottles_[static_cast<size_t>(from)].pop_back();
  bottles_[static_cast<size_t>(to)].push_back(action.ballMoved);
  if (flying) ++movingIn_[static_cast<size_t>(to)];
  history_.push_back(action);
  if (current_ == from) current_ = -1;
  return action;
}

// Surplus landings are ignored, so the counter can't go below zero.
void BallBoard::Land(int bottle) {
  if (Valid(bottle) && movingIn_[static_cast<size_t>(bottle)] > 0) {
    --movingIn_[static_cast<size_t>(bottle)];
  }
}

bool BallBoard::AnyFlying() const {
  return std::any_of(movingIn_.begin(), movingIn_.end(), [](int n) { return n > 0; });
}

std::optional<MoveAction> BallBoard::Undo() {
  return DoUndo(false);
}

std::optional<MoveAction> BallBoard::BeginUndo() {
  return DoUndo(true);
}

// Skips CanMove, since a ball may return onto another colour. Going back strictly from the newest
// move, the ball to take is the target's top one. The selection is cleared even when there is
// nothing to undo.
std::optional<MoveAction> BallBoard::DoUndo(bool flying) {
  current_ = -1;
  if (history_.empty()) return std::nullopt;
  MoveAction action = history_.back();
  history_.pop_back();
  std::vector<int>& target = bottles_[static_cast<size_t>(action.targetBottle)];
  if (!target.empty()) target.pop_back();
  bottles_[static_cast<size_t>(action.sourceBottle)].push_back(action.ballMoved);
  if (flying) ++movingIn_[static_cast<size_t>(action.sourceBottle)];
  return action;
}

bool BallBoard::AddBottle() {
  if (!CanAddBottle()) return false;
  bottles_.emplace_back();
  // movingIn_ must stay as long as bottles_, as both share the bottle index.
  movingIn_.push_back(0);
  return true;
}

TapResult BallBoard::Tap(int bottle) {
  TapResult result;
  result.bottle = bottle;
  result.previous = current_;
  if (!Valid(bottle)) return result;
  if (current_ < 0) {
    if (CanSelect(bottle)) {
      current_ = bottle;
      result.outcome = TapOutcome::Select;
    }
    return result;
  }
  // Must come before the Accepts test: a bottle that isn't full accepts its own top colour.
  if (bottle == current_) {
    current_ = -1;
    result.outcome = TapOutcome::Deselect;
    return result;
  }
  // With bottle 0 selected and colour 3 on top, tapping a bottle with room and a 3 on top moves
  // the ball; one showing 5 is selected instead if CanSelect allows it. A move clears the
  // selection in DoMove, so the caller reads the old one from result.previous.
  if (Accepts(bottle, TopColor(current_))) {
    result.move = BeginMove(current_, bottle);
    if (result.move) result.outcome = TapOutcome::Move;
    return result;
  }
  if (CanSelect(bottle)) {
    current_ = bottle;
    result.outcome = TapOutcome::Switch;
  }
  return result;
}
