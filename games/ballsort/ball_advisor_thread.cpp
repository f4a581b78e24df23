// The advice thread: a queue of searches run on a thread of their own, answers collected by the
// screen.
#ifndef __EMSCRIPTEN__

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>

#include "games/ballsort/ball_advisor_worker.h"

// Runs queued jobs one at a time on a single thread, with one mutex guarding the queue, the
// answers and the counters. Ask queues a job and wakes Run, which works on it with the mutex
// released and stores the answer for Collect. Cancel cannot end a job itself: it raises the flag
// passed to the job and moves the generation on, so a late answer is discarded.
struct BallAdvisorWorker::State {
  struct Request {
    uint64_t ticket;
    Job job;
  };

  ~State() {
    {
      std::lock_guard lock(mutex);
      queue.clear();
      stopRunning = true;
    }
    // Wakes Run if it is waiting; with the queue emptied it returns, and the thread can be joined.
    thread.request_stop();
  }

  void Run(std::stop_token quit) {
    std::unique_lock lock(mutex);
    while (true) {
      if (!wake.wait(lock, quit, [&] { return !queue.empty(); })) return;
      Request request = std::move(queue.front());
      queue.pop_front();
      busy = true;
      // A Cancel leaves the flag raised, so it is lowered here under the lock; otherwise the next
      // job would be told to stop at once.
      stopRunning = false;
      const uint64_t started = generation;
      lock.unlock();
      BallAdvice advice = request.job(stopRunning);
      advice.ticket = request.ticket;
      lock.lock();
      busy = false;
      // For a job started at generation 4, a Cancel makes it 5 and the answer is not kept.
      if (started == generation) answers.push_back(std::move(advice));
      idle.notify_all();
    }
  }

  mutable std::mutex mutex;
  std::condition_variable_any wake;
  std::condition_variable_any idle;
  std::deque<Request> queue;
  std::vector<BallAdvice> answers;
  std::atomic<bool> stopRunning = false;  // raised to stop the job under way
  bool busy = false;
  uint64_t nextTicket = 1;
  uint64_t generation = 0;  // grows with every Cancel: answers of older jobs are dropped
  // Last, so it is joined before the members it uses go.
  std::jthread thread;
};

BallAdvisorWorker::BallAdvisorWorker() : state_(std::make_unique<State>()) {}

BallAdvisorWorker::~BallAdvisorWorker() = default;

uint64_t BallAdvisorWorker::Ask(Job job) {
  State& s = *state_;
  std::lock_guard lock(s.mutex);
  const uint64_t ticket = s.nextTicket++;
  s.queue.push_back({ticket, std::move(job)});
  if (!s.thread.joinable()) {
    s.thread = std::jthread([&s](std::stop_token quit) { s.Run(quit); });
  }
  s.wake.notify_one();
  return ticket;
}

std::vector<BallAdvice> BallAdvisorWorker::Collect() {
  std::lock_guard lock(state_->mutex);
  return std::exchange(state_->answers, {});
}

std::vector<BallAdvice> BallAdvisorWorker::CollectAll() {
  State& s = *state_;
  std::unique_lock lock(s.mutex);
  // The queue is already empty while its last job runs, so busy is tested too.
  s.idle.wait(lock, [&] { return s.queue.empty() && !s.busy; });
  return std::exchange(s.answers, {});
}

void BallAdvisorWorker::Cancel() {
  State& s = *state_;
  std::lock_guard lock(s.mutex);
  s.queue.clear();
  s.answers.clear();
  s.stopRunning = true;
  ++s.generation;
}

bool BallAdvisorWorker::Busy() const {
  std::lock_guard lock(state_->mutex);
  return state_->busy || !state_->queue.empty();
}

#endif
