// Easing formulas.
#include "engine/ease.h"

#include <cmath>

namespace eng {

namespace {

constexpr float kHalfPi = 1.57079632679489662f;

float FlashAt(float p, float overshoot) {
  if (!(overshoot >= 2.f)) return p;  // one flash (or a nonsensical count) is linear
  int flashes = overshoot < 1e6f ? static_cast<int>(overshoot) : 1000000;
  float steps = p * static_cast<float>(flashes);
  int step = static_cast<int>(steps);
  if (step >= flashes) step = flashes - 1;  // p = 1 ends the last step
  float local = steps - static_cast<float>(step);
  return step % 2 == 0 ? local : 1.f - local;
}

}  // namespace

float Evaluate(Ease ease, float p, float overshoot) {
  if (ease == Ease::Flash) return FlashAt(p <= 0.f ? 0.f : (p >= 1.f ? 1.f : p), overshoot);
  // The ends are exact for every other curve, so completed tweens land on their end values.
  if (!(p > 0.f)) return 0.f;
  if (p >= 1.f) return 1.f;
  const float s = overshoot;
  switch (ease) {
    case Ease::Linear:
      return p;
    case Ease::InQuad:
      return p * p;
    case Ease::OutQuad:
      return 1.f - (1.f - p) * (1.f - p);
    case Ease::InOutQuad:
      return p < 0.5f ? 2.f * p * p : 1.f - 2.f * (1.f - p) * (1.f - p);
    case Ease::InCubic:
      return p * p * p;
    case Ease::OutCubic: {
      float q = 1.f - p;
      return 1.f - q * q * q;
    }
    case Ease::InSine:
      return 1.f - std::cos(p * kHalfPi);
    case Ease::OutSine:
      return std::sin(p * kHalfPi);
    case Ease::InOutSine:
      return 0.5f * (1.f - std::cos(2.f * kHalfPi * p));
    case Ease::InBack:
      return p * p * ((s + 1.f) * p - s);
    case Ease::OutBack: {
      float q = p - 1.f;
      return q * q * ((s + 1.f) * q + s) + 1.f;
    }
    case Ease::InExpo:
      return std::exp2(10.f * (p - 1.f));
    case Ease::OutExpo:
      return 1.f - std::exp2(-10.f * p);
    case Ease::Flash:
      break;
  }
  return p;
}

}  // namespace eng
