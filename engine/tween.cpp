// The tween manager, the tween handles, and the factories of every kind of tween.
#include "engine/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/colored.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/platform.h"
#include "engine/time.h"
#include "engine/tween_core.h"

namespace eng {

using detail::KeyedProperty;
using detail::KeyframeTween;
using detail::NodeLink;
using detail::Property;
using detail::PropertyTween;
using detail::TweenCore;

namespace {

// Base for every property tween. Used directly it has no node, so Count and Float animate through
// their setters alone. A negative or NaN duration becomes 0.
std::shared_ptr<PropertyTween> ValueTween(Property property, float duration) {
  auto t = std::make_shared<PropertyTween>();
  t->property = property;
  t->duration = DurationSeconds(duration);
  return t;
}

// Subject and target both start as links to the same node. DoSetTarget later replaces only target,
// so the tween can be grouped under another node while still animating this one.
std::shared_ptr<PropertyTween> NodeTween(Node* node, Property property, float duration) {
  auto t = ValueTween(property, duration);
  t->node = node;
  t->subject = NodeLink(node);
  t->target = t->subject;
  return t;
}

// Builds a tween that plays a ready-made key list instead of heading for one goal value. Keys and
// ends come from the same Keyframes and are moved in together.
std::shared_ptr<KeyframeTween> KeyTween(Node* node, KeyedProperty property, float duration,
                                        detail::Keyframes keys, Ease ease) {
  auto t = std::make_shared<KeyframeTween>();
  t->property = property;
  t->node = node;
  t->subject = NodeLink(node);
  t->target = t->subject;
  t->duration = DurationSeconds(duration);
  t->keys = std::move(keys.keys);
  t->ends = std::move(keys.ends);
  t->ease = ease;
  return t;
}

// Guards the factories: on null they return an empty Tween, and the warning is logged once rather
// than on each call.
bool Missing(const void* p) {
  if (p) return false;
  log::WarnOnce("tween.no-node", "tween: a tween of no node was ignored");
  return true;
}

}  // namespace

// ---- handles ----

bool TweenRef::IsActive() const {
  auto c = Lock();
  return c && !c->RootKilled();
}

void TweenRef::Kill(bool complete) {
  auto c = Lock();
  if (!c || !c->manager) return;
  // A nested tween is played by its sequence, and the manager's own loops skip anything with a
  // parent, so a lone kill is refused here.
  if (c->parent) {
    log::WarnOnce("tween.nested-kill", "tween: a tween inside a sequence stops with its sequence");
    return;
  }
  c->manager->KillCore(c, complete);
}

// Length of one pass, without the delay or repeats; 0 once the tween is gone.
float TweenRef::Duration() const {
  auto c = Lock();
  return c ? static_cast<float>(c->LoopDuration()) : 0.f;
}

// Update subtracts the delay from the elapsed time, so changing it on a running tween shifts its
// position: at 1.0 s elapsed, a new delay of 0.4 puts it at 0.6.
void TweenRef::DoSetDelay(float seconds) {
  if (auto c = Lock()) c->delay = DurationSeconds(seconds);
}

void TweenRef::DoSetLoops(int loops, LoopType type) {
  if (auto c = Lock()) {
    // Every negative count is stored as -1, and 0 is raised to 1: -3 gives -1, 0 gives 1, 4 stays
    // 4.
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
    c->loopType = type;
  }
}

void TweenRef::DoSetUnscaledTime(bool unscaled) {
  if (auto c = Lock()) c->unscaled = unscaled;
}

void TweenRef::DoSetId(TweenId id) {
  if (auto c = Lock()) c->id = std::move(id);
}

// Changes which node KillTarget and IsTweeningTarget match, not the node being animated.
void TweenRef::DoSetTarget(Node* target) {
  if (auto c = Lock()) c->target = NodeLink(target);
}

// Holds a single callback; a second call replaces the first.
void TweenRef::DoOnComplete(std::function<void()> fn) {
  if (auto c = Lock()) c->onComplete = std::move(fn);
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
  if (auto c = Lock()) {
    c->ease = ease;
    c->overshoot = overshoot;
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto c = Lock()) c->relative = relative;
  return *this;
}

// ---- manager ----

TweenManager::TweenManager(Random* random) : random_(random) {}

TweenManager::~TweenManager() = default;

// New tweens wait in pending_ until the next Update, which lets callbacks create them freely in
// the middle of an update. The manager pointer must be set, since TweenRef::Kill does nothing
// without it.
std::shared_ptr<TweenCore> TweenManager::Add(std::shared_ptr<TweenCore> core) {
  core->manager = this;
  pending_.push_back(core);
  return core;
}

Tween TweenManager::AddTween(std::shared_ptr<TweenCore> core) {
  return Tween(Add(std::move(core)));
}

// The engine's generator is looked up at each use, and only when the constructor was given none.
Random& TweenManager::RandomSource() {
  return random_ ? *random_ : Engine::Get().random();
}

// Only the goal is set; hasFrom stays untouched, unlike in Count, where the caller supplies the
// start.
Tween TweenManager::NodeTo(Node* node, int property, float duration, Vec2 to) {
  if (Missing(node)) return {};
  auto t = NodeTween(node, static_cast<Property>(property), duration);
  t->to[0] = to.x;
  t->to[1] = to.y;
  return AddTween(t);
}

Tween TweenManager::Move(Node* node, Vec2 to, float duration) {
  return NodeTo(node, int(Property::Position), duration, to);
}

Tween TweenManager::MoveX(Node* node, float to, float duration) {
  return NodeTo(node, int(Property::PositionX), duration, {to, 0});
}

Tween TweenManager::MoveY(Node* node, float to, float duration) {
  // A one-value property carries its goal in the first component, for the y axis too; the 0 is
  // filler.
  return NodeTo(node, int(Property::PositionY), duration, {to, 0});
}

Tween TweenManager::Scale(Node* node, Vec2 to, float duration) {
  return NodeTo(node, int(Property::Scale), duration, to);
}

Tween TweenManager::Scale(Node* node, float to, float duration) {
  return Scale(node, Vec2{to, to}, duration);
}

Tween TweenManager::Rotate(Node* node, float degrees, float duration) {
  return NodeTo(node, int(Property::Rotation), duration, {degrees, 0});
}

Tween TweenManager::Resize(Node* node, Vec2 size, float duration) {
  return NodeTo(node, int(Property::Size), duration, size);
}

Tween TweenManager::Fade(Node* node, float alpha, float duration) {
  return NodeTo(node, int(Property::Alpha), duration, {alpha, 0});
}

Tween TweenManager::FadeColor(Colored* colored, float alpha, float duration) {
  if (Missing(colored)) return {};
  // Colored and Node are separate bases, so the cast finds the Node part of the same object; it
  // gives null for a Colored that is not a Node.
  auto t = NodeTween(dynamic_cast<Node*>(colored), Property::ColorAlpha, duration);
  t->colored = colored;
  t->to[0] = alpha;
  return AddTween(t);
}

Tween TweenManager::Tint(Colored* colored, Color to, float duration) {
  if (Missing(colored)) return {};
  auto t = NodeTween(dynamic_cast<Node*>(colored), Property::Color, duration);
  t->colored = colored;
  t->to[0] = to.r;
  t->to[1] = to.g;
  t->to[2] = to.b;
  t->to[3] = to.a;
  return AddTween(t);
}

// No node is tied to this tween, so whatever the setter captures must outlive it. KillTarget finds
// it only after a target has been set.
Tween TweenManager::Count(int from, int to, float duration, std::function<void(int)> setter) {
  auto t = ValueTween(Property::Count, duration);
  t->intSetter = std::move(setter);
  t->hasFrom = true;
  t->from[0] = from;
  t->to[0] = to;
  return AddTween(t);
}

Tween TweenManager::Float(float from, float to, float duration, std::function<void(float)> setter) {
  auto t = ValueTween(Property::Float, duration);
  t->floatSetter = std::move(setter);
  t->hasFrom = true;
  t->from[0] = from;
  t->to[0] = to;
  return AddTween(t);
}

// No start value is given, so hasFrom stays unset and the getter is there to supply it.
Tween TweenManager::Float(std::function<float()> getter, std::function<void(float)> setter,
                          float to, float duration) {
  auto t = ValueTween(Property::Float, duration);
  t->getter = std::move(getter);
  t->floatSetter = std::move(setter);
  t->to[0] = to;
  return AddTween(t);
}

Tween TweenManager::PunchPosition(Node* node, Vec2 punch, float duration, int vibrato,
                                  float elasticity) {
  if (Missing(node)) return {};
  return AddTween(KeyTween(node, KeyedProperty::Position, duration,
                           detail::PunchKeyframes(punch, duration, vibrato, elasticity),
                           Ease::OutQuad));
}

Tween TweenManager::PunchScale(Node* node, Vec2 punch, float duration, int vibrato,
                               float elasticity) {
  if (Missing(node)) return {};
  return AddTween(KeyTween(node, KeyedProperty::Scale, duration,
                           detail::PunchKeyframes(punch, duration, vibrato, elasticity),
                           Ease::OutQuad));
}

Tween TweenManager::PunchRotation(Node* node, float degrees, float duration, int vibrato,
                                  float elasticity) {
  if (Missing(node)) return {};
  // The angle travels in the x component of the punch vector.
  return AddTween(KeyTween(node, KeyedProperty::Rotation, duration,
                           detail::PunchKeyframes({degrees, 0.f}, duration, vibrato, elasticity),
                           Ease::OutQuad));
}

// The random numbers are drawn here, when the tween is created, so each call advances the shared
// generator even if the shake is killed before it plays.
Tween TweenManager::ShakePosition(Node* node, float duration, float strength, int vibrato,
                                  float randomness) {
  if (Missing(node)) return {};
  return AddTween(
      KeyTween(node, KeyedProperty::Position, duration,
               detail::ShakeKeyframes(strength, duration, vibrato, randomness, RandomSource()),
               Ease::Linear));
}

Tween TweenManager::ShakeRotation(Node* node, float duration, float strength, int vibrato,
                                  float randomness) {
  if (Missing(node)) return {};
  return AddTween(
      KeyTween(node, KeyedProperty::Rotation, duration,
               detail::ShakeKeyframes(strength, duration, vibrato, randomness, RandomSource()),
               Ease::Linear));
}

// A sequence is itself a core in the manager's lists, updated and killed like a single tween.
Sequence TweenManager::NewSequence() {
  return Sequence(Add(std::make_shared<detail::SequenceCore>()));
}

// Advances each top-level tween by its chosen clock, then drops the dead ones. Complete raises
// busy_ too, so an Update called from a callback it runs is also ignored.
void TweenManager::Update(float scaledDt, float unscaledDt) {
  if (busy_ > 0) return;  // from a callback of this very update
  scaledDt = std::max(scaledDt, 0.f);
  unscaledDt = std::max(unscaledDt, 0.f);
  ++busy_;
  // A tween put into a sequence since its creation has a parent by now and is left out, as the
  // sequence drives it.
  for (auto& t : pending_)
    if (!t->killed && !t->parent) tweens_.push_back(std::move(t));
  // The moved entries are null by now. Clearing them before any callback can run matters, because
  // KillMatching and ActiveCount dereference every entry.
  pending_.clear();
  // Tweens created from here on wait in pending_, so this loop sees a fixed list.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    TweenCore& t = *tweens_[i];
    // Checked again because a callback of an earlier tween in this loop may have killed this one
    // or put it into a sequence.
    if (t.killed || t.parent) continue;
    // A tween whose node is gone ends silently, without onComplete.
    if (!t.TargetsAlive()) {
      t.killed = true;
      continue;
    }
    // While this is set, a Complete on this tween from its own callbacks is only noted in
    // completeRequested, so Goto is not entered twice.
    t.inUpdate = true;
    t.elapsed += t.unscaled ? unscaledDt : scaledDt;
    // Negative while the delay runs. With a delay of 0.5 and a total of 1, an elapsed 0.6 gives
    // 0.1; an elapsed 1.6 gives 1.1, which is cut to 1 so the tween lands exactly on its end and
    // finishes.
    double local = t.elapsed - t.delay;
    if (local >= 0.0) {
      double total = t.TotalDuration();
      t.Goto(std::min(local, total), true);
      // Goto can run callbacks that kill the tween, in which case onComplete must not follow.
      if (!t.killed && local >= total) Finish(t);
    }
    t.inUpdate = false;
    // Serves a request noted during Goto. It has to come after inUpdate is cleared, or Complete
    // would just postpone it again.
    if (t.completeRequested && !t.killed) Complete(tweens_[i]);
  }
  --busy_;
  // Erasing waits until the loop is over, so indices and the reference t stay valid throughout it.
  std::erase_if(tweens_, [](const auto& t) { return t->killed || t->parent; });
}

// Marked killed before the callback, so completing it again from there does nothing. The callback
// is moved out first, so it runs at most once and its captures are released afterwards.
void TweenManager::Finish(TweenCore& t) {
  t.killed = true;
  auto fn = std::move(t.onComplete);
  if (fn) fn();
}

// Jumps a tween to its end at once, even one still in its delay. Called from within the tween's
// own update, it defers to Update.
void TweenManager::Complete(const std::shared_ptr<TweenCore>& core) {
  auto keep = core;  // callbacks may drop every other holder
  TweenCore& t = *keep;
  if (t.killed) return;
  if (t.inUpdate) {
    t.completeRequested = true;
    return;
  }
  if (!t.TargetsAlive()) {
    t.killed = true;
    return;
  }
  // Keeps callbacks run by Goto or Finish from starting an Update or emptying the lists through
  // Clear.
  ++busy_;
  t.inUpdate = true;
  bool endless = t.Endless();
  double local = std::max(0.0, t.elapsed - t.delay);
  // An endless tween has no final end, so it goes to the end of its current pass: with passes of 2
  // s and a local time of 5 s, pass index 2 gives (2 + 1) * 2 = 6.
  double end = endless ? (t.LoopAt(local) + 1) * t.LoopDuration() : t.TotalDuration();
  t.elapsed = t.delay + end;
  t.Goto(end, true);
  t.inUpdate = false;
  if (!t.killed) {
    // An endless tween stops without calling onComplete.
    if (endless)
      t.killed = true;
    else
      Finish(t);
  }
  --busy_;
}

// Without complete the tween is only flagged: it keeps its current values, onComplete is not
// called, and the next Update removes it.
void TweenManager::KillCore(const std::shared_ptr<TweenCore>& core, bool complete) {
  if (complete)
    Complete(core);
  else
    core->killed = true;
}

template <typename Match>
int TweenManager::KillMatching(Match match, bool complete) {
  // Matches are gathered before any is killed, because completing one runs callbacks that may add
  // tweens and reallocate pending_. The shared pointers also keep each match alive until its turn.
  std::vector<std::shared_ptr<TweenCore>> hits;
  for (auto* list : {&tweens_, &pending_})
    for (auto& t : *list)
      if (!t->killed && !t->parent && match(*t)) hits.push_back(t);
  for (auto& t : hits) KillCore(t, complete);
  // Counts the matches found, including any that a callback of an earlier match killed first.
  return static_cast<int>(hits.size());
}

int TweenManager::Kill(const TweenId& id, bool complete) {
  // An empty id means unnamed; without this check it would match every tween that was never given
  // an id.
  if (std::holds_alternative<std::monostate>(id)) return 0;
  return KillMatching([&id](const TweenCore& t) { return t.id == id; }, complete);
}

int TweenManager::KillTarget(const Node* target, bool complete) {
  if (!target) return 0;
  return KillMatching([target](const TweenCore& t) { return t.target.node == target; }, complete);
}

// Stops everything without completing it or calling onComplete. The flags come first so that
// handles held elsewhere see their tweens as ended.
void TweenManager::Clear() {
  for (auto* list : {&tweens_, &pending_})
    for (auto& t : *list) t->killed = true;
  if (busy_ > 0) return;  // the running update lets them go when it ends
  tweens_.clear();
  pending_.clear();
}

// Includes tweens that are pending or still in their delay; a sequence counts once, whatever it
// contains.
int TweenManager::ActiveCount() const {
  int count = 0;
  for (auto* list : {&tweens_, &pending_})
    for (auto& t : *list)
      if (!t->killed && !t->parent) ++count;
  return count;
}

bool TweenManager::IsTweening(const TweenId& id) const {
  if (std::holds_alternative<std::monostate>(id)) return false;
  for (auto* list : {&tweens_, &pending_})
    for (auto& t : *list)
      if (!t->killed && !t->parent && t->id == id) return true;
  return false;
}

bool TweenManager::IsTweeningTarget(const Node* target) const {
  if (!target) return false;
  for (auto* list : {&tweens_, &pending_})
    for (auto& t : *list)
      if (!t->killed && !t->parent && t->target.node == target) return true;
  return false;
}

}  // namespace eng
