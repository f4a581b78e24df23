// ToVec: a point or size of the rules (BallVec2) as an engine vector.
#pragma once

#include "engine/math.h"
#include "games/ballsort/rules/sort_level.h"

inline eng::Vec2 ToVec(BallVec2 v) {
  return {v.x, v.y};
}
