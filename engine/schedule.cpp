// The scheduler of timed calls and routines.
#include "engine/schedule.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/time.h"

namespace eng {

using detail::NodeLink;
using detail::ScheduleStep;
using detail::Wake;

namespace {

// Runs calls and multi-step routines at a later time, next frame or frame end. Each request
// becomes an Item in incoming_, joins items_ when the next pass begins, and is fired by Update or
// RunEndOfFrame. A routine fires through Resume, which runs its calls up to the next wait and
// queues a new Item under the same id, so one handle covers the whole script. Cancelling just
// marks entries, since a pass may be walking the lists; MergeIncoming removes them later.
ScheduleStep WaitStep(Wake wake, double seconds = 0.0, bool unscaled = false) {
  ScheduleStep step;
  step.wait = true;
  step.wake = wake;
  step.seconds = seconds;
  step.unscaled = unscaled;
  return step;
}

}  // namespace

Scheduler::~Scheduler() = default;

ScheduleHandle Scheduler::After(Node* owner, float seconds, std::function<void()> fn,
                                bool unscaled) {
  return Schedule(owner, Wake::Delay, DurationSeconds(seconds), unscaled, std::move(fn));
}

ScheduleHandle Scheduler::NextFrame(Node* owner, std::function<void()> fn) {
  return Schedule(owner, Wake::NextFrame, 0.0, false, std::move(fn));
}

ScheduleHandle Scheduler::EndOfFrame(Node* owner, std::function<void()> fn) {
  return Schedule(owner, Wake::EndOfFrame, 0.0, false, std::move(fn));
}

ScheduleHandle Scheduler::Schedule(Node* owner, Wake wake, double seconds, bool unscaled,
                                   std::function<void()> fn) {
  NodeLink link(owner);
  // A null owner is allowed and means that no node's end cancels the call; a destroyed one gets an
  // empty handle.
  if (owner && !link.Alive()) return {};
  Item item;
  item.id = nextId_++;
  item.wake = wake;
  item.unscaled = unscaled;
  // The due time is a point on the chosen clock: 1.5 seconds asked for at 2.0 gives 3.5.
  item.due = Now(unscaled) + seconds;
  item.owner = std::move(link);
  item.fn = std::move(fn);
  ScheduleHandle handle{item.id};
  Queue(std::move(item));
  return handle;
}

void Scheduler::Queue(Item item) {
  // Each wait of a routine gets a new order number here while its id stays the same, so ties
  // follow the moment of queueing.
  item.order = nextOrder_++;
  incoming_.push_back(std::move(item));
}

void Scheduler::MergeIncoming() {
  // Erasing shifts indices, so this may run only before a pass starts collecting or walking items.
  std::erase_if(items_, [this](const Item& item) { return !Live(item); });
  for (auto& item : incoming_)
    if (Live(item)) items_.push_back(std::move(item));
  incoming_.clear();
}

void Scheduler::Update(float scaledDt, float unscaledDt) {
  // An Update called from inside a fired call is ignored, as due_ and items_ are in use.
  if (firing_) return;
  // A negative frame time counts as zero, so the clocks never run backwards.
  scaledDt_ = scaledDt > 0.f ? scaledDt : 0.f;
  unscaledDt_ = unscaledDt > 0.f ? unscaledDt : 0.f;
  scaledNow_ += scaledDt_;
  unscaledNow_ += unscaledDt_;
  MergeIncoming();
  due_.clear();
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& item = items_[i];
    if (!Live(item)) continue;
    if (item.wake == Wake::NextFrame) {
      due_.push_back({0.0, item.order, i});
    } else if (item.wake == Wake::Delay && Now(item.unscaled) >= item.due) {
      double dt = item.unscaled ? unscaledDt_ : scaledDt_;
      // Gives the point within the frame at which the item came due: with dt 0.5, clock 3.0 and
      // due 2.75 it is 1 - 0.25 / 0.5 = 0.5. After(0) made since the last update gives 0 and ties
      // with next-frame calls, where order decides.
      double when = dt > 0.0 ? 1.0 - (Now(item.unscaled) - item.due) / dt : 0.0;
      due_.push_back({when, item.order, i});
    }
  }
  std::sort(due_.begin(), due_.end(), [](const Due& a, const Due& b) {
    return a.when != b.when ? a.when < b.when : a.order < b.order;
  });
  // Anything scheduled while these fire lands in incoming_, so items_ keeps its place.
  firing_ = true;
  for (const Due& d : due_) {
    Item& item = items_[d.index];
    // Checked again because a call fired earlier in this pass may have cancelled this one or
    // destroyed its owner.
    if (Live(item)) Fire(item);
  }
  firing_ = false;
}

void Scheduler::RunEndOfFrame() {
  if (firing_) return;
  // Merging again here lets an end-of-frame call made during this frame's update fire in the same
  // frame.
  MergeIncoming();
  firing_ = true;
  const size_t n = items_.size();
  for (size_t i = 0; i < n; ++i) {
    Item& item = items_[i];
    if (item.wake == Wake::EndOfFrame && Live(item)) Fire(item);
  }
  firing_ = false;
}

void Scheduler::Fire(Item& item) {
  // Marked before the call runs, so a single call no longer counts as pending inside its own
  // function.
  item.done = true;
  if (item.steps) {
    Resume(item.id, item.owner, std::move(item.steps), item.next);
    return;
  }
  // Moved out so that its captures are released right after the call, not when the item is erased
  // later.
  auto fn = std::move(item.fn);
  if (fn) fn();
}

void Scheduler::Resume(uint64_t id, NodeLink owner, std::shared_ptr<Steps> steps, size_t next) {
  // While its calls run, a routine has no live item, so this record is what Cancel, CancelOwnedBy,
  // Clear and IsPending find.
  running_.push_back({id, owner.node, false});
  const size_t slot = running_.size() - 1;  // routines resumed inside a call stack above it
  while (next < steps->size()) {
    if (running_[slot].cancelled || !owner.Ok()) break;
    ScheduleStep& step = (*steps)[next++];
    if (step.wait) {
      Item item;
      item.id = id;
      item.wake = step.wake;
      item.unscaled = step.unscaled;
      // The wait counts from the clock now, not from when the previous wait was due. If Wait(1.5)
      // is due at 1.5 but fires at 1.6, a following Wait(1) is due at 2.6.
      item.due = Now(step.unscaled) + step.seconds;
      item.owner = owner;
      item.steps = steps;
      item.next = next;
      Queue(std::move(item));
      break;
    }
    if (step.fn) step.fn();
  }
  running_.pop_back();
}

void Scheduler::Cancel(ScheduleHandle handle) {
  if (!handle) return;
  for (auto* list : {&items_, &incoming_})
    for (auto& item : *list)
      if (item.id == handle.id) item.done = true;
  // Stops a routine that is in the middle of its calls; the step now running still finishes.
  for (auto& r : running_)
    if (r.id == handle.id) r.cancelled = true;
}

void Scheduler::CancelOwnedBy(const Node* owner) {
  if (!owner) return;
  for (auto* list : {&items_, &incoming_})
    for (auto& item : *list)
      if (item.owner.node == owner) item.done = true;
  for (auto& r : running_)
    if (r.owner == owner) r.cancelled = true;
}

bool Scheduler::IsPending(ScheduleHandle handle) const {
  if (!handle) return false;
  for (auto* list : {&items_, &incoming_})
    for (auto& item : *list)
      if (item.id == handle.id && Live(item)) return true;
  for (auto& r : running_)
    if (r.id == handle.id && !r.cancelled) return true;
  return false;
}

int Scheduler::PendingCount() const {
  int count = 0;
  for (auto* list : {&items_, &incoming_})
    for (auto& item : *list)
      if (Live(item)) ++count;
  return count;
}

void Scheduler::Clear() {
  for (auto* list : {&items_, &incoming_})
    for (auto& item : *list) item.done = true;
  for (auto& r : running_) r.cancelled = true;
  incoming_.clear();
  if (!firing_) items_.clear();  // otherwise the running pass still walks it
}

// ---- Routine ----

Routine::Routine(Node* owner) : Routine(Engine::Get().scheduler(), owner) {}

Routine::Routine(Scheduler& scheduler, Node* owner)
    : scheduler_(&scheduler), owner_(owner), steps_(std::make_shared<Scheduler::Steps>()) {}

Routine& Routine::Add(ScheduleStep step) {
  if (steps_) steps_->push_back(std::move(step));
  return *this;
}

Routine& Routine::Wait(float seconds) {
  return Add(WaitStep(Wake::Delay, DurationSeconds(seconds)));
}

Routine& Routine::WaitUnscaled(float seconds) {
  return Add(WaitStep(Wake::Delay, DurationSeconds(seconds), true));
}

Routine& Routine::WaitNextFrame() {
  return Add(WaitStep(Wake::NextFrame));
}

Routine& Routine::WaitEndOfFrame() {
  return Add(WaitStep(Wake::EndOfFrame));
}

Routine& Routine::Then(std::function<void()> fn) {
  ScheduleStep step;
  step.fn = std::move(fn);
  return Add(std::move(step));
}

ScheduleHandle Routine::Start() {
  if (!steps_) return {};
  // The steps leave the Routine here, so a second Start returns an empty handle and later
  // additions are ignored.
  auto steps = std::move(steps_);
  NodeLink owner(owner_);
  if (owner_ && !owner.Alive()) return {};
  ScheduleHandle handle{scheduler_->nextId_++};
  // The calls before the first wait run inside Start, before the caller has the handle.
  scheduler_->Resume(handle.id, owner, std::move(steps), 0);
  return scheduler_->IsPending(handle) ? handle : ScheduleHandle{};
}

}  // namespace eng
