// BallAdvisorWorker: runs the solver's advice (is the position still solvable, what is the hint)
// away from the game's frame: on a thread of its own natively, and in a browser (no threads
// there) on the main thread, one search per frame that collects.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "games/ballsort/rules/ball_hint.h"

// What a search found about one position.
struct BallAdvice {
  uint64_t ticket = 0;  // the request it answers
  Solvability solvability = Solvability::Undecided;
  std::optional<BallHint> hint;  // set when a hint was asked for
};

// The screen asks on its own thread and collects answers once a frame. Asking again after the
// board changed is done by Cancel then Ask: a search under way is stopped and its answer dropped.
class BallAdvisorWorker {
 public:
  // A search that ends early once its flag is raised.
  using Job = std::function<BallAdvice(const std::atomic<bool>& stop)>;

  // Whether the position can still be sorted (greedy search, bounded by `maxPositions`).
  static Job Decide(BallPosition position, int64_t maxPositions);
  // The hint (exact search, bounded by `maxPositions`), with the solvability it implies.
  static Job Hint(BallPosition position, int64_t maxPositions);

  BallAdvisorWorker();
  BallAdvisorWorker(const BallAdvisorWorker&) = delete;
  BallAdvisorWorker& operator=(const BallAdvisorWorker&) = delete;
  // Stops the search under way and waits for it to end.
  ~BallAdvisorWorker();

  // Queues a job; returns the ticket its answer carries.
  uint64_t Ask(Job job);
  // The answers finished since the last collection; never waits for a search under way.
  std::vector<BallAdvice> Collect();
  // Waits until every job asked for so far is answered, then collects. Virtual time uses this so a
  // frame's requests are answered on the next frame, the same on every run.
  std::vector<BallAdvice> CollectAll();
  // Drops every job not yet answered and stops the one under way.
  void Cancel();
  // A job is queued or under way.
  bool Busy() const;

 private:
  struct State;  // the thread and its queue, or the main thread's queue in a browser
  std::unique_ptr<State> state_;
};
