// Per-frame costs gathered over a run of frames: CPU time split into logic, tweens and drawing, and
// heap allocations, summarised as min / median / p99 / max.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace automation {

struct FrameSample {
  double logicMs = 0;  // the frame without its tweens: timed sequences, ticks, behaviours
  double tweensMs = 0;
  double drawMs = 0;
  uint64_t updateAllocations = 0;  // logic and tweens
  uint64_t drawAllocations = 0;
};

struct Spread {
  double min = 0, median = 0, p99 = 0, max = 0;
};

// The nearest-rank spread of the values (all zero for none).
Spread SpreadOf(std::vector<double> values);

// {"frames":N,"logic":{...},"tweens":{...},"logicAndTweens":{...},"draw":{...},"total":{...},
//  "allocations":{...},"updateAllocations":{...},"drawAllocations":{...}}: times in milliseconds.
std::string ProfileJson(const std::vector<FrameSample>& samples);

// The calling thread's CPU time in seconds.
double ThreadCpuSeconds();

}  // namespace automation
