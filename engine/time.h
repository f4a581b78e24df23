// Frame time: scaled and unscaled delta, the time scale and the frame counter.
#pragma once

#include <cstdint>

namespace eng {

struct Time {
  float deltaTime = 0.f;          // scaled seconds of the current frame
  float unscaledDeltaTime = 0.f;  // real seconds of the current frame
  float timeScale = 1.f;
  double time = 0.0;  // scaled seconds since start
  double unscaledTime = 0.0;
  uint64_t frameCount = 0;
  int targetFrameRate = 60;
};

// A duration asked for in seconds; negative and NaN durations read as 0.
inline double DurationSeconds(float s) {
  return s > 0.f ? s : 0.0;
}

}  // namespace eng
