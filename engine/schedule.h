// Timed sequences: calls after seconds, next frame or end of frame, owned and cancellable.
//
// Timing: a wait of s seconds begun in frame N counts the frame time of frames N+1, N+2, ... and
// fires in the update of the first frame where that sum reaches s (>= s). So at 60 frames per
// second After(1.5) fires 90 updates later, and After(0) in the next update.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween_link.h"

namespace eng {

class Node;

// Names one scheduled call or routine; an empty handle names nothing.
struct ScheduleHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const ScheduleHandle&) const = default;
};

namespace detail {

enum class Wake : uint8_t { Delay, NextFrame, EndOfFrame };

struct ScheduleStep {
  bool wait = false;  // a wait, or a call
  Wake wake = Wake::Delay;
  bool unscaled = false;
  double seconds = 0.0;
  std::function<void()> fn;
};

}  // namespace detail

class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // owner: the node whose destruction cancels the call (nullptr: nobody's). Nothing is scheduled
  // for an owner that is already destroyed.
  ScheduleHandle After(Node* owner, float seconds, std::function<void()> fn, bool unscaled = false);
  // In the update of the next frame.
  ScheduleHandle NextFrame(Node* owner, std::function<void()> fn);
  // At the end of the current frame, after the behaviours; one scheduled while the end-of-frame
  // calls run waits for the next frame's end.
  ScheduleHandle EndOfFrame(Node* owner, std::function<void()> fn);

  void Cancel(ScheduleHandle handle);
  void CancelOwnedBy(const Node* owner);
  // Still waiting (a routine: until its last step has run).
  bool IsPending(ScheduleHandle handle) const;
  int PendingCount() const;

  // Fires due calls in the order they came due (those due at the same moment in the order they
  // were scheduled); next-frame calls come first.
  void Update(float scaledDt, float unscaledDt);
  void RunEndOfFrame();
  // Drops everything, the rest of a running routine included.
  void Clear();

 private:
  friend class Routine;
  using Steps = std::vector<detail::ScheduleStep>;

  struct Item {
    uint64_t id = 0;
    uint64_t order = 0;  // scheduling order, for ties
    detail::Wake wake = detail::Wake::Delay;
    bool unscaled = false;
    double due = 0.0;
    detail::NodeLink owner;
    std::function<void()> fn;      // a single call
    std::shared_ptr<Steps> steps;  // or a routine, resuming at step `next`
    size_t next = 0;
    bool done = false;  // fired or cancelled
  };
  // A routine whose calls are running now.
  struct Running {
    uint64_t id;
    const Node* owner;
    bool cancelled;
  };
  struct Due {
    double when;  // fraction of the frame at which it came due
    uint64_t order;
    size_t index;
  };

  ScheduleHandle Schedule(Node* owner, detail::Wake wake, double seconds, bool unscaled,
                          std::function<void()> fn);
  // Runs the routine's calls from step `next` up to its next wait, which it queues.
  void Resume(uint64_t id, detail::NodeLink owner, std::shared_ptr<Steps> steps, size_t next);
  void Queue(Item item);
  void Fire(Item& item);
  double Now(bool unscaled) const { return unscaled ? unscaledNow_ : scaledNow_; }
  void MergeIncoming();
  bool Live(const Item& item) const { return !item.done && item.owner.Ok(); }

  std::vector<Item> items_;
  // Scheduled while calls fire; joins items_ when the next pass begins.
  std::vector<Item> incoming_;
  std::vector<Running> running_;
  std::vector<Due> due_;  // scratch of Update
  uint64_t nextId_ = 1;
  uint64_t nextOrder_ = 1;
  double scaledNow_ = 0.0;
  double unscaledNow_ = 0.0;
  float scaledDt_ = 0.f;
  float unscaledDt_ = 0.f;
  bool firing_ = false;
};

// A script of waits and calls on one owner:
//   Routine(owner).Wait(1.5f).Then(a).WaitEndOfFrame().Then(b).Start();
// Start runs the calls before the first wait at once. The handle cancels whatever is left; a
// destroyed owner stops it before its next call.
class Routine {
 public:
  explicit Routine(Node* owner);  // on the engine's scheduler
  Routine(Scheduler& scheduler, Node* owner);

  Routine& Wait(float seconds);
  Routine& WaitUnscaled(float seconds);
  Routine& WaitNextFrame();
  Routine& WaitEndOfFrame();
  Routine& Then(std::function<void()> fn);
  // Empty when every step ran at once (no wait) or the owner is gone.
  ScheduleHandle Start();

 private:
  Routine& Add(detail::ScheduleStep step);

  Scheduler* scheduler_;
  Node* owner_;
  std::shared_ptr<Scheduler::Steps> steps_;
};

}  // namespace eng
