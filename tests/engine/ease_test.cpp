// Eases against their formulas at sample points, their exact ends, and the flash count.
#include "engine/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace eng {
namespace {

// Overshoot used in the InBack and OutBack formulas. The tests call those eases without an
// overshoot, so the engine's default has to agree with this value.
constexpr double kS = 1.70158;
constexpr double kHalfPi = 1.5707963267948966;

// An ease beside a reference formula in double precision, against which the engine's float result
// is measured.
struct EaseCase {
  const char* name;
  Ease ease;
  std::function<double(double)> formula;
};

// The two-part curves change formula at the middle: InOutQuad gives 2 * 0.0625 = 0.125 at 0.25,
// and 1 - 0.36 / 2 = 0.82 at 0.7.
const EaseCase kCases[] = {
    {"Linear", Ease::Linear, [](double p) { return p; }},
    {"InQuad", Ease::InQuad, [](double p) { return p * p; }},
    {"OutQuad", Ease::OutQuad, [](double p) { return 1 - (1 - p) * (1 - p); }},
    {"InOutQuad", Ease::InOutQuad,
     [](double p) { return p < 0.5 ? 2 * p * p : 1 - std::pow(-2 * p + 2, 2) / 2; }},
    {"InCubic", Ease::InCubic, [](double p) { return p * p * p; }},
    {"OutCubic", Ease::OutCubic, [](double p) { return 1 - std::pow(1 - p, 3); }},
    {"InSine", Ease::InSine, [](double p) { return 1 - std::cos(p * kHalfPi); }},
    {"OutSine", Ease::OutSine, [](double p) { return std::sin(p * kHalfPi); }},
    {"InOutSine", Ease::InOutSine, [](double p) { return -(std::cos(2 * kHalfPi * p) - 1) / 2; }},
    {"InBack", Ease::InBack, [](double p) { return p * p * ((kS + 1) * p - kS); }},
    {"OutBack", Ease::OutBack,
     [](double p) {
       // Works backwards from the end, so q runs from -1 to 0. At p = 0.5, q is -0.5 and the
       // result is 0.25 * 0.35079 + 1, about 1.088, already past the target.
       double q = p - 1;
       return q * q * ((kS + 1) * q + kS) + 1;
     }},
    {"InExpo", Ease::InExpo, [](double p) { return std::pow(2.0, 10 * (p - 1)); }},
    {"OutExpo", Ease::OutExpo, [](double p) { return 1 - std::pow(2.0, -10 * p); }},
    {"Flash", Ease::Flash, [](double p) { return p; }},  // default overshoot: one flash
};

// The samples leave out the ends on purpose: the InExpo formula gives 2^-10, about 0.001, at 0,
// while the engine must return exactly 0 there.
TEST(EaseTest, EveryEaseFollowsItsFormulaInside) {
  for (const auto& c : kCases)
    for (double p : {0.1, 0.25, 0.5, 0.7, 0.9}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(p));
      EXPECT_NEAR(Evaluate(c.ease, static_cast<float>(p)), c.formula(p), 1e-5);
    }
}

// Compared without tolerance, so an animation lands on its target value. OutExpo's formula alone
// would stop at about 0.999.
TEST(EaseTest, EveryEaseStartsAtExactlyZeroAndEndsAtExactlyOne) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Evaluate(c.ease, 0.f), 0.f);
    EXPECT_EQ(Evaluate(c.ease, 1.f), 1.f);
    // Progress outside [0, 1] is clamped.
    EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.f);
    EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.f);
  }
}

TEST(EaseTest, BackEasesDipAndOvershootByAboutATenth) {
  // Each starts at the opposite end of the normal range, so the first samples replace it. The
  // lowest InBack value lies near p = 0.42 and the highest OutBack value near 0.58, both well
  // covered by steps of 0.001.
  float dip = 1.f, peak = 0.f;
  for (int i = 0; i <= 1000; ++i) {
    float p = i / 1000.f;
    dip = std::min(dip, Evaluate(Ease::InBack, p));
    peak = std::max(peak, Evaluate(Ease::OutBack, p));
  }
  EXPECT_NEAR(dip, -0.1, 0.005);
  EXPECT_NEAR(peak, 1.1, 0.005);
  // A larger overshoot goes further.
  EXPECT_GT(Evaluate(Ease::OutBack, 0.6f, 3.f), Evaluate(Ease::OutBack, 0.6f));
}

TEST(EaseTest, FlashSplitsIntoStepsByTheTruncatedOvershoot) {
  struct Case {
    float overshoot, p, expected;
  };
  // Progress times the step count gives the step and the place in it. With three steps, 0.8
  // becomes 2.4: the third step, rising, at 0.4. With 0.5 it becomes 1.5: the second step,
  // falling, at 0.5.
  const Case cases[] = {
      {1.70158f, 0.3f, 0.3f},  // one flash: linear
      {0.f, 0.3f, 0.3f},       // no count reads as one
      {3.9f, 1.f / 6, 0.5f},   // three steps: up, down, up
      {3.f, 0.5f, 0.5f},      {3.f, 1.f / 3, 1.f}, {3.f, 0.8f, 0.4f},
      {3.f, 1.f, 1.f},        {2.f, 0.75f, 0.5f},  // two steps: up then down, ending at 0
      {2.f, 1.f, 0.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.overshoot) + " at " + std::to_string(c.p));
    EXPECT_NEAR(Evaluate(Ease::Flash, c.p, c.overshoot), c.expected, 1e-5);
  }
}

}  // namespace
}  // namespace eng
