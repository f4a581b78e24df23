// BallAdviceFlow: the solver's advice during play. After every move it asks (off the game's
// thread) whether the level can still be sorted and reports the move that made it a dead end;
// on request it finds the hint of the board. Answers about a board that has changed since are
// dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "games/ballsort/ball_advisor_worker.h"

class BallAdviceFlow {
 public:
  // Why the board changed: only a player's move can cause a dead end, and a level starts
  // solvable.
  enum class Change { NewLevel, Move, Undo, AddedBottle };

  struct Config {
    // Positions a dead-end check may store (about 85 bytes each): every check measured on the
    // hardest levels was decided with far fewer, in under 20 ms.
    int64_t deadEndBudget = 200'000;
    // The same for the exact search of a hint; past it the hint starts a longer solution.
    int64_t hintBudget = 400'000;
  };
  struct Callbacks {
    // A move left the level unsolvable (reported once, for the first such answer after a
    // solvable one).
    std::function<void()> deadEnd = {};
    // What is known of the board changed: nothing yet, solvable or not.
    std::function<void(std::optional<bool> solvable)> solvabilityChanged = {};
    // The hint asked for, about the board as it still is.
    std::function<void(const BallHint& hint)> hintFound = {};
  };

  explicit BallAdviceFlow(Callbacks callbacks) : BallAdviceFlow(Config{}, std::move(callbacks)) {}
  BallAdviceFlow(Config config, Callbacks callbacks)
      : config_(config), callbacks_(std::move(callbacks)) {}

  // The board is now `position`: answers about the board before are dropped. `check` asks
  // whether it can still be sorted (not on guided levels).
  void OnBoardChanged(const BallPosition& position, Change change, bool check);
  // Asks for the hint of the board given last; false while one is already being looked for.
  bool AskHint();
  // Once a frame: hands out the answers that are ready. With `settle` (virtual time) it first
  // waits for the answers asked for, so they come on the frame after the request on every run.
  void Update(bool settle);

  // Null while the board is undecided; a check that ran out of room counts as solvable.
  std::optional<bool> solvable() const { return solvable_; }
  bool hintPending() const { return hintTicket_ != 0; }

 private:
  void SetSolvable(std::optional<bool> solvable);
  void Take(const BallAdvice& advice);

  Config config_;
  Callbacks callbacks_;
  BallAdvisorWorker worker_;
  BallPosition position_;
  uint64_t checkTicket_ = 0;
  uint64_t hintTicket_ = 0;
  std::optional<bool> solvable_;
  // The last decided answer was solvable (a level starts solvable): a dead end after it warns.
  bool lastKnownSolvable_ = true;
  bool checkByMove_ = false;
};
