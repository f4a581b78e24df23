// Timing of single tweens, the value and keyframe tweens, and the punch and shake keyframes.
#include "engine/tween_core.h"

#include <algorithm>
#include <cmath>

#include "engine/colored.h"
#include "engine/node.h"
#include "engine/platform.h"

namespace eng::detail {

namespace {

// Turns a tween's local time into written values: SimpleTween::Goto picks the loop and the
// progress inside it, then hands that progress to the subclass's Apply. Begin runs once, on the
// first Goto, and stores the start values that Apply builds on, so unless a fixed start was given,
// a tween picks up what is there at that moment. PropertyTween eases between two values, while
// KeyframeTween adds an eased offset to its start value. PunchKeyframes and ShakeKeyframes build
// such offsets with the end times of their segments.
constexpr double kPi = 3.14159265358979323846;

// Round half to even, the counting tweens' rounding.
int RoundHalfEven(double v) {
  // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The clamp comes before the cast
  // because converting a double outside the int range is undefined.
  double floor = std::floor(v);
  double diff = v - floor;
  double r = floor;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0.0)) r = floor + 1.0;
  r = std::clamp(r, -2147483648.0, 2147483647.0);
  return static_cast<int>(r);
}

// Number of keyframes of a punch or shake.
int KeyCount(float duration, int vibrato) {
  // The small addend keeps float error from dropping a key: 10 * 0.7f is about 6.9999999, which
  // would floor to 6 instead of 7. Two keys are the minimum: one swing and the return to the
  // start.
  double n = std::floor(static_cast<double>(vibrato) * duration + 1e-6);
  return static_cast<int>(std::clamp(n, 2.0, 100000.0));
}

// Segment i lasts 2D (i + 1) / (n (n + 1)): the first swing is the shortest.
std::vector<double> SegmentEnds(int n, float duration) {
  // With n = 4 and a duration of 1 the segments last 0.1, 0.2, 0.3 and 0.4, so the ends are 0.1,
  // 0.3, 0.6 and 1.
  std::vector<double> ends(n);
  double total = 0.0;
  for (int i = 0; i < n; ++i) {
    total += 2.0 * duration * (i + 1) / (static_cast<double>(n) * (n + 1));
    ends[i] = total;
  }
  // Rounding in the running sum could leave the last end slightly off the duration, so it is set
  // exactly.
  ends[n - 1] = duration;
  return ends;
}

}  // namespace

int TweenCore::LoopAt(double t) const {
  double d = LoopDuration();
  if (t <= 0.0 || d <= 0.0) return d <= 0.0 ? LoopCount() - 1 : 0;
  double k = std::ceil(t / d) - 1.0;
  int count = LoopCount();
  if (count > 0) k = std::min(k, static_cast<double>(count - 1));
  k = std::clamp(k, 0.0, 2147483647.0);
  return static_cast<int>(k);
}

bool TweenCore::RootKilled() const {
  for (const TweenCore* c = this; c; c = c->parent)
    if (c->killed) return true;
  return false;
}

// The sweep flag is ignored, as no callbacks lie inside a simple tween. position starts at -1, so
// a first call with t = 0 still writes. Yoyo with duration 2 at t = 3.5: loop 1, p = 0.75, applied
// as 0.25.
void SimpleTween::Goto(double t, bool) {
  if (!started) {
    started = true;
    Begin();
  }
  if (t == position) return;
  position = t;
  int loop = LoopAt(t);
  double p = 1.0;
  if (duration > 0.0) p = std::clamp((t - loop * duration) / duration, 0.0, 1.0);
  bool back = loopType == LoopType::Yoyo && loop % 2 == 1;
  Apply(static_cast<float>(back ? 1.0 - p : p), loopType == LoopType::Incremental ? loop : 0);
}

// ---- PropertyTween ----

int PropertyTween::Components() const {
  // Must match the slots Read and Write use for each property: Apply fills only this many and
  // leaves the rest of its array uninitialised.
  switch (property) {
    case Property::Position:
    case Property::Scale:
    case Property::Size:
      return 2;
    case Property::Color:
      return 4;
    default:
      return 1;
  }
}

void PropertyTween::Read(double* out) const {
  switch (property) {
    case Property::Position:
      out[0] = node->position().x;
      out[1] = node->position().y;
      break;
    case Property::PositionX:
      out[0] = node->position().x;
      break;
    case Property::PositionY:
      out[0] = node->position().y;
      break;
    case Property::Scale:
      out[0] = node->scale().x;
      out[1] = node->scale().y;
      break;
    case Property::Rotation:
      out[0] = node->rotation();
      break;
    case Property::Size:
      out[0] = node->size().x;
      out[1] = node->size().y;
      break;
    case Property::Alpha:
      out[0] = node->alpha();
      break;
    case Property::ColorAlpha:
      out[0] = colored->color().a;
      break;
    case Property::Color: {
      Color c = colored->color();
      out[0] = c.r;
      out[1] = c.g;
      out[2] = c.b;
      out[3] = c.a;
      break;
    }
    case Property::Float:
      out[0] = getter ? getter() : 0.0;
      break;
    case Property::Count:
      out[0] = 0.0;
      break;
  }
}

void PropertyTween::Write(const double* v) {
  auto f = [v](int i) { return static_cast<float>(v[i]); };
  switch (property) {
    case Property::Position:
      node->SetPosition({f(0), f(1)});
      break;
    case Property::PositionX:
      // The other axis is read at write time, so an X and a Y tween can run on the same node
      // together.
      node->SetPosition({f(0), node->position().y});
      break;
    case Property::PositionY:
      node->SetPosition({node->position().x, f(0)});
      break;
    case Property::Scale:
      node->SetScale(Vec2{f(0), f(1)});
      break;
    case Property::Rotation:
      node->SetRotation(f(0));
      break;
    case Property::Size:
      node->SetSize(Vec2{f(0), f(1)});
      break;
    case Property::Alpha:
      node->SetAlpha(f(0));
      break;
    case Property::ColorAlpha: {
      Color c = colored->color();
      c.a = f(0);
      colored->SetColor(c);
      break;
    }
    case Property::Color:
      colored->SetColor({f(0), f(1), f(2), f(3)});
      break;
    case Property::Float:
      if (floatSetter) floatSetter(f(0));
      break;
    case Property::Count:
      if (intSetter) intSetter(RoundHalfEven(v[0]));
      break;
  }
}

void PropertyTween::Begin() {
  int n = Components();
  if (hasFrom)
    std::copy(from, from + n, start_);
  else
    Read(start_);
  // For a relative tween `to` is itself the change: start 5 and to 3 end at 8, where an absolute
  // one ends at 3.
  for (int i = 0; i < n; ++i) {
    change_[i] = relative ? to[i] : to[i] - start_[i];
    end_[i] = relative ? start_[i] + to[i] : to[i];
  }
}

void PropertyTween::Apply(float q, int loopsDone) {
  // Incremental loops shift by whole changes: start 0, change 10, two loops done and e = 0.5 give
  // 25.
  float e = Evaluate(ease, q, overshoot);
  int n = Components();
  double v[4];
  for (int i = 0; i < n; ++i) {
    // The ends are written exactly, not as start + change, so a finished tween lands on its value.
    if (loopsDone == 0 && e == 1.f)
      v[i] = end_[i];
    else if (loopsDone == 0 && e == 0.f)
      v[i] = start_[i];
    else
      v[i] = start_[i] + change_[i] * (loopsDone + static_cast<double>(e));
  }
  Write(v);
}

// ---- KeyframeTween ----

void KeyframeTween::Begin() {
  switch (property) {
    case KeyedProperty::Position:
      start_ = node->position();
      break;
    case KeyedProperty::Scale:
      start_ = node->scale();
      break;
    case KeyedProperty::Rotation:
      start_ = {node->rotation(), 0.f};
      break;
  }
}

void KeyframeTween::Apply(float q, int) {
  Vec2 offset;
  // At q = 1 the offset stays zero, so the node lands exactly on its start value.
  if (q < 1.f && !keys.empty()) {
    double t = q * duration;
    // Finds the first segment ending at or after t. With ends 0.1, 0.3, 0.6 and 1, t = 0.2 falls
    // in segment 1, halfway from keys[0] to keys[1].
    size_t i = std::lower_bound(ends.begin(), ends.end(), t) - ends.begin();
    if (i >= keys.size()) i = keys.size() - 1;
    double segStart = i == 0 ? 0.0 : ends[i - 1];
    double segLength = ends[i] - segStart;
    Vec2 from = i == 0 ? Vec2{} : keys[i - 1];
    float p = segLength > 0.0 ? static_cast<float>((t - segStart) / segLength) : 1.f;
    offset = from + (keys[i] - from) * Evaluate(ease, p, overshoot);
  }
  Vec2 v = start_ + offset;
  switch (property) {
    case KeyedProperty::Position:
      node->SetPosition(v);
      break;
    case KeyedProperty::Scale:
      node->SetScale(v);
      break;
    case KeyedProperty::Rotation:
      node->SetRotation(v.x);
      break;
  }
}

Keyframes PunchKeyframes(Vec2 punch, float duration, int vibrato, float elasticity) {
  int n = KeyCount(duration, vibrato);
  elasticity = std::clamp(elasticity, 0.f, 1.f);
  float length = punch.Length();
  Vec2 dir = length > 0.f ? punch / length : Vec2{};
  Keyframes k;
  k.keys.resize(n);
  for (int i = 0; i < n - 1; ++i) {
    // Strength fades linearly and odd swings point backwards, scaled by elasticity. Length 8, n =
    // 4 and elasticity 0.5 give 8, -3, 4 and then the last key, which the loop leaves at zero.
    float strength = length * (1.f - static_cast<float>(i) / static_cast<float>(n));
    if (i == 0)
      k.keys[i] = punch;
    else if (i % 2 == 1)
      k.keys[i] = dir * (-strength * elasticity);
    else
      k.keys[i] = dir * strength;
  }
  k.ends = SegmentEnds(n, duration);
  return k;
}

Keyframes ShakeKeyframes(float strength, float duration, int vibrato, float randomness,
                         Random& random) {
  int n = KeyCount(duration, vibrato);
  Keyframes k;
  k.keys.resize(n);
  double angle = std::fmod(static_cast<double>(random.Range(0.f, 360.f)), 360.0);
  for (int i = 0; i < n; ++i) {
    // Each jolt heads back across the start, give or take the randomness. The last round draws too
    // before it breaks, so n keys take n draws; changing that shifts what later users of the same
    // Random get.
    if (i > 0) angle = angle - 180.0 + random.Range(-randomness, randomness);
    if (i == n - 1) break;  // the last keyframe is the start itself
    double magnitude = strength - static_cast<double>(i) * strength / n;
    double rad = angle * kPi / 180.0;
    k.keys[i] = {static_cast<float>(magnitude * std::cos(rad)),
                 static_cast<float>(magnitude * std::sin(rad))};
  }
  k.ends = SegmentEnds(n, duration);
  return k;
}

}  // namespace eng::detail
