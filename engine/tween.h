// Tweens, sequences and the manager that runs them; game code uses the tw:: functions at the end.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/ease.h"
#include "engine/engine.h"
#include "engine/math.h"

namespace eng {

class Colored;
class Node;
class Random;
class TweenManager;

namespace detail {
class TweenCore;
}

// How a tween with several loops runs each loop after the first. A sequence runs Incremental loops
// as Restart.
enum class LoopType {
  Restart,      // back to the start value
  Yoyo,         // odd loops run the same curve backwards
  Incremental,  // each loop starts where the previous one ended
};

// A tween's tag for stopping a group: none, a number or a text.
using TweenId = std::variant<std::monostate, int, std::string>;

// Refers to a tween or a sequence without owning it. Once the tween has finished or was killed, the
// reference reports it inactive and every call on it does nothing.
class TweenRef {
 public:
  TweenRef() = default;

  // Waiting for its delay or running (a tween inside a sequence: while its sequence runs).
  bool IsActive() const;
  // Stops it where it is (no callbacks); with complete, jumps to the end first and runs its
  // completion callbacks (an endless one goes to the end of its current loop, without callbacks).
  // A tween inside a sequence belongs to the sequence's time: stop the sequence instead.
  void Kill(bool complete = false);
  // Seconds of one loop (a sequence: up to the end of its last item), delay not included.
  float Duration() const;

 protected:
  explicit TweenRef(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
  std::shared_ptr<detail::TweenCore> Lock() const { return core_.lock(); }

  void DoSetDelay(float seconds);
  void DoSetLoops(int loops, LoopType type);
  void DoSetUnscaledTime(bool unscaled);
  void DoSetId(TweenId id);
  void DoSetTarget(Node* target);
  void DoOnComplete(std::function<void()> fn);

 private:
  friend class Sequence;
  friend class TweenManager;
  std::weak_ptr<detail::TweenCore> core_;
};

// Settings shared by tweens and sequences; each returns the handle so settings chain. They are
// meant for right after creation (and before a tween is put into a sequence).
template <typename Self>
class TweenSettings : public TweenRef {
 public:
  // Waits this long before starting; start values are read when the delay has passed.
  Self& SetDelay(float seconds) {
    DoSetDelay(seconds);
    return self();
  }
  // loops: 1 by default, -1 endless (0 counts as 1).
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    DoSetLoops(loops, type);
    return self();
  }
  // Runs on real frame time, ignoring the time scale (inside a sequence, the sequence decides).
  Self& SetUnscaledTime(bool unscaled = true) {
    DoSetUnscaledTime(unscaled);
    return self();
  }
  Self& SetId(int id) {
    DoSetId(TweenId{id});
    return self();
  }
  Self& SetId(std::string id) {
    DoSetId(TweenId{std::move(id)});
    return self();
  }
  // The node it is stopped by (TweenManager::KillTarget); a tween of a node has that node as its
  // target until this replaces it. The tween also stops when its target is destroyed.
  Self& SetTarget(Node* target) {
    DoSetTarget(target);
    return self();
  }
  // Runs once when it completes (not when killed; endless loops never complete).
  Self& OnComplete(std::function<void()> fn) {
    DoOnComplete(std::move(fn));
    return self();
  }

 protected:
  TweenSettings() = default;
  explicit TweenSettings(std::shared_ptr<detail::TweenCore> core) : TweenRef(std::move(core)) {}

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

// A single tween of one value.
class Tween : public TweenSettings<Tween> {
 public:
  Tween() = default;
  // The ease of every loop (punches: of every swing). overshoot: the back eases' overshoot, or the
  // flash count of Flash.
  Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
  // The end value is a change from the start value ("by" instead of "to").
  Tween& SetRelative(bool relative = true);

 private:
  friend class TweenManager;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenSettings(std::move(core)) {}
};

// Tweens and callbacks laid out on one timeline that runs linearly; each tween keeps its own ease.
// Items are added before the sequence starts (its first update); later additions are refused.
class Sequence : public TweenSettings<Sequence> {
 public:
  Sequence() = default;
  // At the current end of the sequence. The tween's own delay adds to its start; it lasts its
  // duration times its loops (a tween that loops endlessly runs one loop here).
  Sequence& Append(const TweenRef& tween);
  // At the start of the tween or sequence added last (not callbacks or intervals).
  Sequence& Join(const TweenRef& tween);
  // At `seconds` from the start, extending the sequence when it ends later.
  Sequence& Insert(float seconds, const TweenRef& tween);
  Sequence& AppendInterval(float seconds);
  // Callbacks fire when the playhead passes them (all in time order when a frame passes several).
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float seconds, std::function<void()> fn);

 private:
  friend class TweenManager;
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : TweenSettings(std::move(core)) {}
  Sequence& Add(double seconds, const TweenRef& tween);
};

// Runs every tween and sequence. A new one starts playing on the first Update after its creation.
class TweenManager {
 public:
  // Shakes draw from `random`; without one, from the engine's random source.
  explicit TweenManager(Random* random = nullptr);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // ---- tweens of nodes (the node is also the target); durations in seconds ----
  Tween Move(Node* node, Vec2 to, float duration);  // local position
  Tween MoveX(Node* node, float to, float duration);
  Tween MoveY(Node* node, float to, float duration);
  Tween Scale(Node* node, Vec2 to, float duration);
  Tween Scale(Node* node, float to, float duration);
  Tween Rotate(Node* node, float degrees, float duration);  // numerically, no wrap at 360
  Tween Resize(Node* node, Vec2 size, float duration);
  Tween Fade(Node* node, float alpha, float duration);  // the node's group alpha
  // Colour alpha, and full colour, of an image or text (its node, when it is one, is the target).
  Tween FadeColor(Colored* colored, float alpha, float duration);
  Tween Tint(Colored* colored, Color to, float duration);

  // ---- tweens of values written through a setter (no target unless SetTarget names one) ----
  // An integer counted from `from` to `to`: each update writes round-half-to-even of the eased
  // value.
  Tween Count(int from, int to, float duration, std::function<void(int)> setter);
  Tween Float(float from, float to, float duration, std::function<void(float)> setter);
  // The start value comes from the getter when the tween starts.
  Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to,
              float duration);

  // ---- punches: swings around the start value that come back to it ----
  // vibrato: swings per second; elasticity in [0, 1]: how far each swing goes back past the start.
  Tween PunchPosition(Node* node, Vec2 punch, float duration, int vibrato = 10,
                      float elasticity = 1.f);
  Tween PunchScale(Node* node, Vec2 punch, float duration, int vibrato = 10,
                   float elasticity = 1.f);
  Tween PunchRotation(Node* node, float degrees, float duration, int vibrato = 10,
                      float elasticity = 1.f);

  // ---- shakes: random jolts around the start value that fade out, ending on it ----
  // randomness: degrees by which each jolt's direction may stray from straight back.
  Tween ShakePosition(Node* node, float duration, float strength, int vibrato = 10,
                      float randomness = 90.f);
  // Turns by the horizontal part of the jolts of a position shake of the same strength.
  Tween ShakeRotation(Node* node, float duration, float strength, int vibrato = 10,
                      float randomness = 90.f);

  Sequence NewSequence();

  // ---- running and stopping ----
  void Update(float scaledDt, float unscaledDt);
  // Kills the top-level tweens and sequences carrying the id or target (not tweens nested inside a
  // sequence that does not); with complete, completes them instead. Returns how many it reached.
  int Kill(const TweenId& id, bool complete = false);
  int KillTarget(const Node* target, bool complete = false);
  // Kills everything at once; no callbacks run.
  void Clear();
  // Top-level tweens and sequences that are waiting or running.
  int ActiveCount() const;
  bool IsTweening(const TweenId& id) const;
  bool IsTweeningTarget(const Node* target) const;

 private:
  friend class TweenRef;
  std::shared_ptr<detail::TweenCore> Add(std::shared_ptr<detail::TweenCore> core);
  Tween AddTween(std::shared_ptr<detail::TweenCore> core);
  // A tween of one of the node's own properties towards `to` (x only for one-value properties).
  Tween NodeTo(Node* node, int property, float duration, Vec2 to);
  Random& RandomSource();
  void KillCore(const std::shared_ptr<detail::TweenCore>& core, bool complete);
  void Complete(const std::shared_ptr<detail::TweenCore>& core);
  void Finish(detail::TweenCore& core);
  template <typename Match>
  int KillMatching(Match match, bool complete);

  Random* random_ = nullptr;
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  // Created since the last update; they join tweens_ when the next update begins.
  std::vector<std::shared_ptr<detail::TweenCore>> pending_;
  int busy_ = 0;  // > 0 while callbacks may run: the lists are only marked, never shrunk
};

// The engine's tweens: the functions game code uses.
namespace tw {

inline TweenManager& Manager() {
  return Engine::Get().tweens();
}

inline Tween Move(Node* node, Vec2 to, float duration) {
  return Manager().Move(node, to, duration);
}
inline Tween MoveX(Node* node, float to, float duration) {
  return Manager().MoveX(node, to, duration);
}
inline Tween MoveY(Node* node, float to, float duration) {
  return Manager().MoveY(node, to, duration);
}
inline Tween Scale(Node* node, Vec2 to, float duration) {
  return Manager().Scale(node, to, duration);
}
inline Tween Scale(Node* node, float to, float duration) {
  return Manager().Scale(node, to, duration);
}
inline Tween Rotate(Node* node, float degrees, float duration) {
  return Manager().Rotate(node, degrees, duration);
}
inline Tween Resize(Node* node, Vec2 size, float duration) {
  return Manager().Resize(node, size, duration);
}
inline Tween Fade(Node* node, float alpha, float duration) {
  return Manager().Fade(node, alpha, duration);
}
inline Tween FadeColor(Colored* colored, float alpha, float duration) {
  return Manager().FadeColor(colored, alpha, duration);
}
inline Tween Tint(Colored* colored, Color to, float duration) {
  return Manager().Tint(colored, to, duration);
}
inline Tween Count(int from, int to, float duration, std::function<void(int)> setter) {
  return Manager().Count(from, to, duration, std::move(setter));
}
inline Tween Float(float from, float to, float duration, std::function<void(float)> setter) {
  return Manager().Float(from, to, duration, std::move(setter));
}
inline Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                   float duration) {
  return Manager().Float(std::move(getter), std::move(setter), to, duration);
}
inline Tween PunchPosition(Node* node, Vec2 punch, float duration, int vibrato = 10,
                           float elasticity = 1.f) {
  return Manager().PunchPosition(node, punch, duration, vibrato, elasticity);
}
inline Tween PunchScale(Node* node, Vec2 punch, float duration, int vibrato = 10,
                        float elasticity = 1.f) {
  return Manager().PunchScale(node, punch, duration, vibrato, elasticity);
}
inline Tween PunchRotation(Node* node, float degrees, float duration, int vibrato = 10,
                           float elasticity = 1.f) {
  return Manager().PunchRotation(node, degrees, duration, vibrato, elasticity);
}
inline Tween ShakePosition(Node* node, float duration, float strength, int vibrato = 10,
                           float randomness = 90.f) {
  return Manager().ShakePosition(node, duration, strength, vibrato, randomness);
}
inline Tween ShakeRotation(Node* node, float duration, float strength, int vibrato = 10,
                           float randomness = 90.f) {
  return Manager().ShakeRotation(node, duration, strength, vibrato, randomness);
}
inline eng::Sequence NewSequence() {
  return Manager().NewSequence();
}
inline int Kill(const TweenId& id, bool complete = false) {
  return Manager().Kill(id, complete);
}
inline int KillTarget(const Node* target, bool complete = false) {
  return Manager().KillTarget(target, complete);
}
inline bool IsTweening(const TweenId& id) {
  return Manager().IsTweening(id);
}
inline bool IsTweeningTarget(const Node* target) {
  return Manager().IsTweeningTarget(target);
}

}  // namespace tw

}  // namespace eng
