// Clock and random source.
#include "engine/platform.h"

#include <chrono>
#include <cmath>

namespace eng {

// Tells the time from one of two sources and draws bounded random numbers. A virtual clock reads a
// stored millisecond count, kept as a double so fractional advances add up; a real one shifts Unix
// time to year 1. Seconds derive from milliseconds, so both follow the same switch.
int64_t Clock::NowMilliseconds() const {
  if (virtual_) return static_cast<int64_t>(std::floor(virtualMs_));
  using namespace std::chrono;
  auto unixMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  return unixMs + kUnixEpochSeconds * 1000;
}

int64_t Clock::NowSeconds() const {
  int64_t ms = NowMilliseconds();
  // Rounds down below zero too: -1 ms gives -1, where plain division gives 0.
  return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

void Clock::SetVirtualSeconds(int64_t seconds) {
  SetVirtualMilliseconds(seconds * 1000);
}

void Clock::SetVirtualMilliseconds(int64_t ms) {
  virtual_ = true;
  virtualMs_ = static_cast<double>(ms);
}

void Clock::AdvanceSeconds(double seconds) {
  if (virtual_) virtualMs_ += seconds * 1000.0;
}

void Clock::UseRealTime() {
  virtual_ = false;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> dist(min, max - 1);
  return dist(engine_);
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // The distribution excludes its upper bound, so the next float up makes max reachable.
  std::uniform_real_distribution<float> dist(min, std::nextafter(max, max + 1.f));
  float v = dist(engine_);
  return v > max ? max : v;
}

}  // namespace eng
