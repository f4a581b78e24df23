// Sequences: the timeline of tweens and callbacks, its loops, and the Sequence handle.
#include <algorithm>

#include "engine/log.h"
#include "engine/tween_core.h"

namespace eng {

namespace detail {

// Keeps tweens and callbacks as items on one timeline and moves a playhead over them. Add and
// AddCallback fill the list until the first Goto, which sorts it; Goto then splits a time step
// into loops and Sweep applies each stretch to the items. Since callbacks may kill the sequence,
// RootKilled is checked after them and the work stops there. The Sequence methods at the end lock
// the weak handle and do nothing once the core is gone.
bool SequenceCore::Add(double at, const std::shared_ptr<TweenCore>& tween) {
  if (started || !tween || tween->started || tween->killed || tween->parent) return false;
  for (const TweenCore* c = this; c; c = c->parent)
    if (c == tween.get()) return false;
  if (tween->loops < 0)
    log::WarnOnce("tween.nested-endless", "tween: an endless tween inside a sequence runs once");
  // Set before TotalDuration is read: with a parent an endless tween counts as one loop, otherwise
  // its length here would be infinite.
  tween->parent = this;
  at = std::max(at, 0.0);
  Item item;
  // The delay moves the item but not lastInsert_: added at 3 with delay 1 it starts at 4, while a
  // later Join goes in at 3.
  item.start = at + tween->delay;
  item.length = tween->TotalDuration();
  item.tween = tween;
  length_ = std::max(length_, item.start + item.length);
  lastInsert_ = at;
  items_.push_back(std::move(item));
  return true;
}

void SequenceCore::AddCallback(double at, std::function<void()> fn) {
  Item item;
  item.start = std::max(at, 0.0);
  item.callback = std::move(fn);
  length_ = std::max(length_, item.start);
  items_.push_back(std::move(item));
}

// Odd Yoyo loops are mirrored: with length 4, t = 5 is 1 second into loop 1, so the playhead is at
// 3.
double SequenceCore::PlayheadIn(int loop, double t) const {
  double u = std::clamp(t - loop * length_, 0.0, length_);
  return Backwards(loop) ? length_ - u : u;
}

void SequenceCore::Goto(double t, bool sweep) {
  if (!started) {
    started = true;
    // Stable, so items with equal starts keep the order they were added in.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
  }
  if (t == position) return;
  int target = LoopAt(t);
  if (!sweep) {
    loop_ = target;
    Sweep(PlayheadIn(target, t), false);
    if (t == 0.0) playhead_ = kBefore;  // rewound: its first callbacks fire on the next pass
    position = t;
    return;
  }
  // Loop by loop, so callbacks of every loop passed fire in order.
  bool restarts = loopType != LoopType::Yoyo;
  if (t >= std::max(position, 0.0)) {
    while (loop_ < target) {
      Sweep(Backwards(loop_) ? 0.0 : length_, true);
      if (RootKilled()) return;
      ++loop_;
      if (restarts) {
        // Puts started tweens back to their start values, in reverse order, so where two write the
        // same property the earlier one has the last word.
        Sweep(0.0, false);
        playhead_ = kBefore;  // callbacks at 0 fire again in the new loop
      }
    }
  } else {
    while (loop_ > target) {
      Sweep(Backwards(loop_) ? length_ : 0.0, true);
      if (RootKilled()) return;
      --loop_;
      if (restarts) Sweep(length_, false);
    }
  }
  Sweep(PlayheadIn(loop_, t), true);
  position = t;
}

void SequenceCore::Sweep(double playhead, bool fire) {
  double prev = playhead_;
  bool forward = playhead >= prev;
  playhead_ = playhead;
  size_t n = items_.size();
  for (size_t j = 0; j < n; ++j) {
    Item& item = items_[forward ? j : n - 1 - j];
    if (!item.tween) {
      if (!fire || !item.callback) continue;
      // The old playhead is excluded and the new one included, so a callback at 2 fires on the
      // step from 1 to 2 and not again from 2 to 3.
      bool passed = forward ? item.start > prev && item.start <= playhead
                            : item.start >= playhead && item.start < prev;
      if (!passed) continue;
      item.callback();
      if (RootKilled()) return;
      continue;
    }
    if (item.dead) continue;
    TweenCore& tween = *item.tween;
    double local = playhead - item.start;
    // Starting a tween early would read its start value too soon. One already started goes on and
    // is clamped to 0, which restores its start.
    if (!tween.started && local < 0.0) continue;
    if (!tween.TargetsAlive() || tween.killed) {
      item.dead = true;
      continue;
    }
    local = std::clamp(local, 0.0, item.length);
    // Saved before Goto overwrites it, so completion fires only on the step that reaches the end.
    // The initial -1 lets zero-length tweens complete too.
    double before = tween.position;
    tween.Goto(local, fire);
    if (RootKilled()) return;
    if (fire && forward && local >= item.length && before < item.length && tween.onComplete) {
      tween.onComplete();
      if (RootKilled()) return;
    }
  }
}

}  // namespace detail

Sequence& Sequence::Add(double seconds, const TweenRef& tween) {
  auto seq = std::static_pointer_cast<detail::SequenceCore>(Lock());
  if (!seq) return *this;
  if (!seq->Add(seconds, tween.Lock()))
    log::WarnOnce("tween.sequence-add",
                  "tween: a sequence takes only new tweens, before it starts; one was left out");
  return *this;
}

Sequence& Sequence::Append(const TweenRef& tween) {
  auto seq = std::static_pointer_cast<detail::SequenceCore>(Lock());
  return seq ? Add(seq->length(), tween) : *this;
}

Sequence& Sequence::Join(const TweenRef& tween) {
  auto seq = std::static_pointer_cast<detail::SequenceCore>(Lock());
  return seq ? Add(seq->lastInsert(), tween) : *this;
}

Sequence& Sequence::Insert(float seconds, const TweenRef& tween) {
  return Add(seconds, tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
  auto seq = std::static_pointer_cast<detail::SequenceCore>(Lock());
  // Once started, the interval is dropped without a warning; negative seconds count as 0.
  if (seq && !seq->started) seq->AddInterval(std::max(0.f, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  auto seq = std::static_pointer_cast<detail::SequenceCore>(Lock());
  if (seq && !seq->started) seq->AddCallback(seq->length(), std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> fn) {
  auto seq = std::static_pointer_cast<detail::SequenceCore>(Lock());
  if (seq && !seq->started) seq->AddCallback(seconds, std::move(fn));
  return *this;
}

}  // namespace eng
