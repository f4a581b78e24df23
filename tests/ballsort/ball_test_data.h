// Shared inputs of the ball sort tests: a position from a level string and the shipped files.
#pragma once

#include <filesystem>

#include "games/ballsort/rules/ball_solver.h"
#include "games/ballsort/rules/sort_level.h"

namespace balltest {

inline BallPosition Level(const char* text) {
  return BallPosition::FromLevel(SortLevelInfo(0, text));
}

inline const std::filesystem::path kAssets = PUZZLE_ASSETS;
inline const std::filesystem::path kCertificates = kAssets.parent_path() / "tests/ballsort/certs";

}  // namespace balltest
