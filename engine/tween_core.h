// Inner state of tweens behind tween.h's handles: timing, value and keyframe tweens, sequences.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/tween.h"
#include "engine/tween_link.h"

namespace eng::detail {

inline constexpr double kForever = std::numeric_limits<double>::infinity();

class SequenceCore;

// Timing shared by every kind of tween. Times are seconds in double, so endless loops keep their
// precision over hours.
class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // ---- settings ----
  TweenId id;
  NodeLink target;   // killed by it, and stops when it is destroyed
  NodeLink subject;  // the node written to; stops when it is destroyed
  double delay = 0.0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  Ease ease = Ease::OutQuad;
  float overshoot = kDefaultOvershoot;
  bool relative = false;
  std::function<void()> onComplete;

  // ---- state ----
  TweenManager* manager = nullptr;
  SequenceCore* parent = nullptr;  // set while nested in a sequence
  bool killed = false;
  bool started = false;            // start values read
  bool inUpdate = false;           // its own time is being moved (top level)
  bool completeRequested = false;  // completed from one of its own callbacks
  double elapsed = 0.0;            // top level: time since its first update, delay included
  double position = -1.0;          // local time last applied; -1 before the first

  // Seconds of one loop.
  virtual double LoopDuration() const = 0;
  // Moves to local time t in [0, TotalDuration()], counted from the end of the delay. `sweep`:
  // time ran continuously up to t, so callbacks on the way fire; otherwise it jumped there.
  virtual void Goto(double t, bool sweep) = 0;

  // Endless only at the top level and with a length; otherwise a single loop.
  bool Endless() const { return loops < 0 && parent == nullptr && LoopDuration() > 0.0; }
  int LoopCount() const { return loops < 0 ? (Endless() ? -1 : 1) : loops; }
  double TotalDuration() const { return Endless() ? kForever : LoopDuration() * LoopCount(); }
  // The loop that local time t falls in; a loop's end belongs to that loop.
  int LoopAt(double t) const;
  bool TargetsAlive() const { return target.Ok() && subject.Ok(); }
  // Killed itself, or inside a sequence that was.
  bool RootKilled() const;
};

// A tween of one value over its duration; loops map time to progress.
class SimpleTween : public TweenCore {
 public:
  double duration = 0.0;

  double LoopDuration() const override { return duration; }
  void Goto(double t, bool sweep) override;

 protected:
  // Reads the start value.
  virtual void Begin() = 0;
  // Writes the value at progress q of the curve, `loopsDone` loops after the first (Incremental).
  virtual void Apply(float q, int loopsDone) = 0;
};

enum class Property {
  Position,
  PositionX,
  PositionY,
  Scale,
  Rotation,
  Size,
  Alpha,
  ColorAlpha,
  Color,
  Float,
  Count,
};

// A tween from a start value to an end value of up to four components.
class PropertyTween final : public SimpleTween {
 public:
  Property property = Property::Float;
  Node* node = nullptr;  // alive while `subject` is
  Colored* colored = nullptr;
  std::function<float()> getter;
  std::function<void(float)> floatSetter;
  std::function<void(int)> intSetter;
  bool hasFrom = false;  // the start is `from`, not read
  double from[4] = {};
  double to[4] = {};

 protected:
  void Begin() override;
  void Apply(float q, int loopsDone) override;

 private:
  int Components() const;
  void Read(double* out) const;
  void Write(const double* v);

  double start_[4] = {};
  double change_[4] = {};
  double end_[4] = {};
};

enum class KeyedProperty { Position, Scale, Rotation };

// Offsets from the start value through keyframes, one eased segment each; the last keyframe is 0.
class KeyframeTween final : public SimpleTween {
 public:
  KeyedProperty property = KeyedProperty::Position;
  Node* node = nullptr;
  std::vector<Vec2> keys;    // offset at the end of each segment (rotation: x)
  std::vector<double> ends;  // end time of each segment

 protected:
  void Begin() override;
  void Apply(float q, int loopsDone) override;

 private:
  Vec2 start_;
};

// Keyframes of a punch or a shake over `duration`.
struct Keyframes {
  std::vector<Vec2> keys;
  std::vector<double> ends;
};
Keyframes PunchKeyframes(Vec2 punch, float duration, int vibrato, float elasticity);
Keyframes ShakeKeyframes(float strength, float duration, int vibrato, float randomness,
                         Random& random);

// Items on a timeline. Each update sets every item that the playhead reached to (playhead − its
// start), clamped to its length, in start order (reverse order when the playhead moves back).
class SequenceCore final : public TweenCore {
 public:
  struct Item {
    double start = 0.0;
    double length = 0.0;
    std::shared_ptr<TweenCore> tween;  // empty for a callback
    std::function<void()> callback;
    bool dead = false;  // its node was destroyed: skipped from then on
  };

  double LoopDuration() const override { return length_; }
  void Goto(double t, bool sweep) override;

  // False when the tween cannot join (already running, nested elsewhere, or this sequence).
  bool Add(double at, const std::shared_ptr<TweenCore>& tween);
  void AddCallback(double at, std::function<void()> fn);
  void AddInterval(double seconds) { length_ += seconds; }
  double length() const { return length_; }
  double lastInsert() const { return lastInsert_; }

 private:
  static constexpr double kBefore = -kForever;  // playhead before the first item of a loop

  void Sweep(double playhead, bool fire);
  double PlayheadIn(int loop, double t) const;
  bool Backwards(int loop) const { return loopType == LoopType::Yoyo && loop % 2 == 1; }

  std::vector<Item> items_;
  double length_ = 0.0;
  double lastInsert_ = 0.0;
  int loop_ = 0;
  double playhead_ = kBefore;
};

}  // namespace eng::detail
