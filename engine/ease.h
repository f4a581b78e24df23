// Easing curves: map a tween's progress p in [0, 1] to the eased progress its value follows.
#pragma once

namespace eng {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,  // the default of every tween that names no ease
  InOutQuad,
  InCubic,
  OutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InExpo,
  OutExpo,
  // Blinks: the overshoot, truncated, is the number of flashes N; N <= 1 runs linearly, otherwise
  // the span splits into N equal steps, odd steps rising 0 -> 1 and even steps falling 1 -> 0.
  Flash,
};

// The back eases' default overshoot; also Flash's default (one flash, which is linear).
inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased progress for p (clamped to [0, 1]). Every ease gives exactly 0 at p = 0 and exactly 1 at
// p = 1, except Flash with an even count, which ends back at 0.
float Evaluate(Ease ease, float p, float overshoot = kDefaultOvershoot);

}  // namespace eng
