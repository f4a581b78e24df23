// BallAdvisorWorker: runs the solver's advice (is the position still solvable, what is the hint)
// on a thread of its own, so the game's frame never waits for a search.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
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
  // A search that ends early when its token asks it to.
  using Job = std::function<BallAdvice(std::stop_token)>;

  // Whether the position can still be sorted (greedy search, bounded by `maxPositions`).
  static Job Decide(BallPosition position, int64_t maxPositions);
  // The hint (exact search, bounded by `maxPositions`), with the solvability it implies.
  static Job Hint(BallPosition position, int64_t maxPositions);

  BallAdvisorWorker() = default;
  BallAdvisorWorker(const BallAdvisorWorker&) = delete;
  BallAdvisorWorker& operator=(const BallAdvisorWorker&) = delete;
  // Stops the search under way and waits for the thread to end.
  ~BallAdvisorWorker();

  // Queues a job (the thread starts with the first one); returns the ticket its answer carries.
  uint64_t Ask(Job job);
  // The answers finished since the last collection; never waits.
  std::vector<BallAdvice> Collect();
  // Waits until every job asked for so far is answered, then collects. Virtual time uses this so a
  // frame's requests are answered on the next frame, the same on every run.
  std::vector<BallAdvice> CollectAll();
  // Drops every job not yet answered and stops the one under way.
  void Cancel();
  // A job is queued or under way.
  bool Busy() const;

 private:
  void Run(std::stop_token quit);

  struct Request {
    uint64_t ticket;
    Job job;
  };
  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  std::condition_variable_any idle_;
  std::deque<Request> queue_;
  std::vector<BallAdvice> answers_;
  std::stop_source running_;  // the job under way
  bool busy_ = false;
  uint64_t nextTicket_ = 1;
  uint64_t generation_ = 0;  // grows with every Cancel: answers of older jobs are dropped
  // Last, so it is joined before the members it uses go.
  std::jthread thread_;
};
