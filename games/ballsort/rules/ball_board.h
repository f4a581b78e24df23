// The bottles of a level being played: which ball may go where, the move history with undo, the
// no-move test, the extra bottle, and the tap-to-select rule of the screen.
#pragma once

#include <optional>
#include <vector>

#include "games/ballsort/rules/sort_level.h"

// Top colour of an empty bottle: any colour is accepted.
inline constexpr int ALL_COLOR = -1;
// Top colour when no top ball can be found.
inline constexpr int NONE_COLOR = -2;

struct MoveAction {
  int sourceBottle = 0;
  int targetBottle = 0;
  int ballMoved = 0;  // the ball's colour
  bool operator==(const MoveAction&) const = default;
};

// What a tap on a bottle did.
enum class TapOutcome {
  Nothing,   // an illegal choice: nothing changes
  Select,    // the bottle's top ball is lifted
  Deselect,  // the selected bottle was tapped again
  Move,      // the selected bottle's top ball went to the tapped bottle
  Switch,    // the tapped bottle is selected instead of the one before
};

struct TapResult {
  TapOutcome outcome = TapOutcome::Nothing;
  int bottle = -1;    // the tapped bottle
  int previous = -1;  // the bottle selected before the tap, or -1
  std::optional<MoveAction> move;
};

class BallBoard {
 public:
  // The bottles of a level as read (without extra bottles), with `extraBottles` empty bottles
  // added from earlier attempts; the level's own bottle count limits further extra bottles.
  explicit BallBoard(const SortLevelInfo& level, int extraBottles = 0);
  // Bottles bottom first; `levelBottleCount` (default: as many as given) is the level's own count.
  BallBoard(int capacity, std::vector<std::vector<int>> bottles, int levelBottleCount = -1);

  int capacity() const { return capacity_; }
  int bottleCount() const { return static_cast<int>(bottles_.size()); }
  const std::vector<int>& Balls(int bottle) const { return bottles_[static_cast<size_t>(bottle)]; }
  const std::vector<std::vector<int>>& bottles() const { return bottles_; }

  // Ball counts include balls still flying in.
  bool IsFull(int bottle) const;
  bool IsEmpty(int bottle) const;
  // Full of one colour with no ball flying in.
  bool IsComplete(int bottle) const;
  // ALL_COLOR for an empty bottle.
  int TopColor(int bottle) const;
  bool Accepts(int bottle, int color) const;
  // A bottle whose top ball may be picked up: not empty, not complete, no ball flying in.
  bool CanSelect(int bottle) const;
  bool CanMove(int from, int to) const;
  // Every bottle empty or complete.
  bool IsSolved() const;
  // The no-move test: a bottle is empty, or some bottle that is not full shows the top colour of
  // another bottle.
  bool HasMove() const;

  // Moves the top ball at once; nothing when the move is not allowed.
  std::optional<MoveAction> Move(int from, int to);
  // The same move with the ball still flying into `to` until Land(to).
  std::optional<MoveAction> BeginMove(int from, int to);
  void Land(int bottle);
  int MovingIn(int bottle) const { return movingIn_[static_cast<size_t>(bottle)]; }
  bool AnyFlying() const;

  // Takes back the last move: the ball returns to its source whatever lies there. Clears the
  // selection. Nothing when there is no history.
  std::optional<MoveAction> Undo();
  // The same with the ball flying back until Land(source).
  std::optional<MoveAction> BeginUndo();
  const std::vector<MoveAction>& moveHistory() const { return history_; }

  // One bottle may be added while the board has no more bottles than the level defines.
  bool CanAddBottle() const { return levelBottleCount_ >= bottleCount(); }
  bool AddBottle();
  int levelBottleCount() const { return levelBottleCount_; }

  // The selection rule of a tap; the selection lives here so the screen only animates results.
  // A move made by a tap flies: call Land(target) when the ball arrives.
  TapResult Tap(int bottle);
  int currentBottle() const { return current_; }
  void ClearSelection() { current_ = -1; }

 private:
  std::optional<MoveAction> DoMove(int from, int to, bool flying);
  std::optional<MoveAction> DoUndo(bool flying);
  bool Valid(int bottle) const { return bottle >= 0 && bottle < bottleCount(); }

  int capacity_ = 0;
  int levelBottleCount_ = 0;
  int current_ = -1;
  std::vector<std::vector<int>> bottles_;
  std::vector<int> movingIn_;
  std::vector<MoveAction> history_;
};
