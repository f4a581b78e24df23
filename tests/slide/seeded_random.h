// A repeatable random source for the sliding puzzle rules tests.
#pragma once

#include <memory>
#include <random>

#include "games/slide/rules/utils_slide.h"

inline SlideRandom Seeded(uint32_t seed) {
  auto engine = std::make_shared<std::mt19937>(seed);
  return [engine](int min, int max) {
    return max <= min ? min : std::uniform_int_distribution<int>(min, max - 1)(*engine);
  };
}
