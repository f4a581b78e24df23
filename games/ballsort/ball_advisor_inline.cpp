// The advice in a browser, where the page has no threads: the queued searches run on the main
// thread, one per collection, each bounded by its position budget.
#ifdef __EMSCRIPTEN__

#include <deque>
#include <utility>

#include "games/ballsort/ball_advisor_worker.h"

struct BallAdvisorWorker::State {
  struct Request {
    uint64_t ticket;
    Job job;
  };

  BallAdvice RunFirst() {
    Request request = std::move(queue.front());
    queue.pop_front();
    BallAdvice advice = request.job(neverStopped);
    advice.ticket = request.ticket;
    return advice;
  }

  std::deque<Request> queue;
  // A search here runs within one call, so nothing can ask it to stop part way.
  const std::atomic<bool> neverStopped = false;
  uint64_t nextTicket = 1;
};

BallAdvisorWorker::BallAdvisorWorker() : state_(std::make_unique<State>()) {}

BallAdvisorWorker::~BallAdvisorWorker() = default;

uint64_t BallAdvisorWorker::Ask(Job job) {
  const uint64_t ticket = state_->nextTicket++;
  state_->queue.push_back({ticket, std::move(job)});
  return ticket;
}

std::vector<BallAdvice> BallAdvisorWorker::Collect() {
  // One search a frame keeps a frame's extra work to a single bounded search.
  if (state_->queue.empty()) return {};
  std::vector<BallAdvice> answers;
  answers.push_back(state_->RunFirst());
  return answers;
}

std::vector<BallAdvice> BallAdvisorWorker::CollectAll() {
  std::vector<BallAdvice> answers;
  while (!state_->queue.empty()) answers.push_back(state_->RunFirst());
  return answers;
}

void BallAdvisorWorker::Cancel() {
  state_->queue.clear();
}

bool BallAdvisorWorker::Busy() const {
  return !state_->queue.empty();
}

#endif
