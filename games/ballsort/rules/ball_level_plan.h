// The plan of the ball sort level catalogue: the shape of every level, the hand-made levels, and
// the deterministic random fills the generator draws its candidates from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/ballsort/rules/ball_solver.h"

struct LevelShape {
  int capacity = 0;
  int bottles = 0;
  int colors = 0;
  int Spare() const { return bottles - colors; }
  bool operator==(const LevelShape&) const = default;
};

class BallLevelPlan {
 public:
  // The shape of a level (1 to 7000): levels 1 to 8 grow from 2 to 7 bottles, later ranges mix a
  // few shapes that grow with the level; all but the tutorial and levels 15, 20 and 75 have two
  // empty bottles more than colours.
  static LevelShape ShapeOf(int level);
  // Levels with at most one spare bottle.
  static bool IsChallenge(int level);
  // The stages of the catalogue, first and last level each: 1-8 (the first steps), 9-50, 51-150,
  // 151-300, 301-500 (built in), then 501-1000, 1001-2000, 2001-3000, 3001-4500, 4501-7000.
  struct Stage {
    int first;
    int last;
  };
  static const std::vector<Stage>& Stages();
  static Stage StageOf(int level);
  // The level string of a hand-made level (1, 2, 3 and 15), or nothing.
  static std::optional<std::string_view> FixedLevel(int level);

  // A random fill of a level's shape: its colours shuffled into the first bottles, which are full,
  // and the spare bottles empty. The same seed, level and attempt always give the same fill, on
  // every platform.
  static BallPosition RandomFill(uint64_t seed, int level, int attempt);

  // A description of a level that two levels share when one is the other with its bottles
  // reordered and its colours renamed (and, rarely, otherwise: see SameLevel).
  static std::string Signature(const BallPosition& position);
  // Whether one level is the other with bottles reordered and colours renamed.
  static bool SameLevel(const BallPosition& a, const BallPosition& b);
};
