// The advice thread: a queue of searches, answers collected by the screen.
#include "games/ballsort/ball_advisor_worker.h"

#include <utility>

namespace {

Solvability SolvabilityOf(const BallHint& hint) {
  switch (hint.kind) {
    case BallHint::Kind::Move:
    case BallHint::Kind::Solved:
      return Solvability::Solvable;
    case BallHint::Kind::NoWayOut:
      return Solvability::Unsolvable;
    case BallHint::Kind::Undecided:
      break;
  }
  return Solvability::Undecided;
}

}  // namespace

BallAdvisorWorker::Job BallAdvisorWorker::Decide(BallPosition position, int64_t maxPositions) {
  return [position = std::move(position), maxPositions](std::stop_token stop) {
    BallAdvice advice;
    advice.solvability = BallAdvisor::Decide(position, {maxPositions, stop});
    return advice;
  };
}

BallAdvisorWorker::Job BallAdvisorWorker::Hint(BallPosition position, int64_t maxPositions) {
  return [position = std::move(position), maxPositions](std::stop_token stop) {
    BallAdvice advice;
    advice.hint = BallAdvisor::Hint(position, {maxPositions, stop});
    advice.solvability = SolvabilityOf(*advice.hint);
    return advice;
  };
}

BallAdvisorWorker::~BallAdvisorWorker() {
  {
    std::lock_guard lock(mutex_);
    queue_.clear();
    running_.request_stop();
  }
  thread_.request_stop();
}

uint64_t BallAdvisorWorker::Ask(Job job) {
  std::lock_guard lock(mutex_);
  const uint64_t ticket = nextTicket_++;
  queue_.push_back({ticket, std::move(job)});
  if (!thread_.joinable()) {
    thread_ = std::jthread([this](std::stop_token quit) { Run(quit); });
  }
  wake_.notify_one();
  return ticket;
}

std::vector<BallAdvice> BallAdvisorWorker::Collect() {
  std::lock_guard lock(mutex_);
  return std::exchange(answers_, {});
}

std::vector<BallAdvice> BallAdvisorWorker::CollectAll() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return queue_.empty() && !busy_; });
  return std::exchange(answers_, {});
}

void BallAdvisorWorker::Cancel() {
  std::lock_guard lock(mutex_);
  queue_.clear();
  answers_.clear();
  running_.request_stop();
  ++generation_;
}

bool BallAdvisorWorker::Busy() const {
  std::lock_guard lock(mutex_);
  return busy_ || !queue_.empty();
}

void BallAdvisorWorker::Run(std::stop_token quit) {
  std::unique_lock lock(mutex_);
  while (true) {
    if (!wake_.wait(lock, quit, [&] { return !queue_.empty(); })) return;
    Request request = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    running_ = std::stop_source();
    const std::stop_token stop = running_.get_token();
    const uint64_t generation = generation_;
    lock.unlock();
    BallAdvice advice = request.job(stop);
    advice.ticket = request.ticket;
    lock.lock();
    busy_ = false;
    if (generation == generation_) answers_.push_back(std::move(advice));
    idle_.notify_all();
  }
}
