// Summaries of frame samples for the driver's profile command.
#include "automation/frame_profile.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/json.h"

namespace automation {

// Takes its own copy because sorting reorders it. With an even count the median is the lower of
// the two middle values, not their average.
Spread SpreadOf(std::vector<double> values) {
  // front(), back() and the clamp below all need at least one value.
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  auto rank = [&](double q) {
    // Rounds up to a rank counted from 1: of 60 values the median is rank 30, and p99 is
    // ceil(59.4) = 60, the maximum itself.
    size_t i = static_cast<size_t>(std::ceil(q * static_cast<double>(values.size())));
    // The lower bound of 1 keeps the subtraction from wrapping below index 0.
    return values[std::clamp<size_t>(i, 1, values.size()) - 1];
  };
  return {values.front(), rank(0.5), rank(0.99), values.back()};
}

namespace {

std::string SpreadJson(const std::vector<FrameSample>& samples,
                       const std::function<double(const FrameSample&)>& field) {
  std::vector<double> values;
  values.reserve(samples.size());
  for (const auto& s : samples) values.push_back(field(s));
  Spread sp = SpreadOf(std::move(values));
  eng::JsonObject o;
  o.Add("min", sp.min).Add("median", sp.median).Add("p99", sp.p99).Add("max", sp.max);
  return o.str();
}

}  // namespace

// Combined figures are added up frame by frame before ranking, since spreads don't add: logic of 1
// and 9 ms with tweens of 9 and 1 ms has a logicAndTweens maximum of 10, not 18.
std::string ProfileJson(const std::vector<FrameSample>& samples) {
  eng::JsonObject o;
  o.Add("frames", static_cast<int>(samples.size()))
      .AddRaw("logic", SpreadJson(samples, [](const auto& s) { return s.logicMs; }))
      .AddRaw("tweens", SpreadJson(samples, [](const auto& s) { return s.tweensMs; }))
      .AddRaw("logicAndTweens",
              SpreadJson(samples, [](const auto& s) { return s.logicMs + s.tweensMs; }))
      .AddRaw("draw", SpreadJson(samples, [](const auto& s) { return s.drawMs; }))
      .AddRaw("total",
              SpreadJson(samples, [](const auto& s) { return s.logicMs + s.tweensMs + s.drawMs; }))
      .AddRaw("allocations",
              SpreadJson(samples,
                         [](const auto& s) {
                           return static_cast<double>(s.updateAllocations + s.drawAllocations);
                         }))
      .AddRaw("updateAllocations",
              SpreadJson(samples,
                         [](const auto& s) { return static_cast<double>(s.updateAllocations); }))
      .AddRaw("drawAllocations", SpreadJson(samples, [](const auto& s) {
                return static_cast<double>(s.drawAllocations);
              }));
  return o.str();
}

// Time spent blocked or descheduled isn't counted. Only the difference between two readings on the
// same thread measures a cost.
double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace automation
