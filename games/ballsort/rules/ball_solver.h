// Searches over ball sort positions under the game's rule (one ball per move, onto an empty
// bottle or onto its own colour, never out of a complete bottle): the fewest moves that sort a
// position, any solution, and proofs that none exists.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "games/ballsort/rules/sort_level.h"

struct BallMove {
  int from = 0;
  int to = 0;
  bool operator==(const BallMove&) const = default;
};

// Bottles bottom first; colours are 1 to 15.
struct BallPosition {
  int capacity = 0;
  std::vector<std::vector<int>> bottles;

  static BallPosition FromLevel(const SortLevelInfo& level);
  // Empty when the searches can take the position (at most 16 bottles of at most 8 balls).
  std::string Check() const;
  bool IsSolved() const;
  bool CanMove(BallMove move) const;
  // Every allowed move, in bottle order.
  std::vector<BallMove> LegalMoves() const;
  // The position after an allowed move.
  BallPosition After(BallMove move) const;
  bool operator==(const BallPosition&) const = default;
};

enum class SolveStatus {
  Solved,      // `moves` sorts the position
  Unsolvable,  // every reachable position was seen: no sequence of moves sorts it
  Unknown,     // the position limit was reached first
  Invalid,     // the position is outside what the searches take
};

struct SolveLimits {
  // Distinct positions a search may store before it gives up.
  int64_t maxPositions = 4'000'000;
  // A search whose flag is raised ends as if the limit were reached (a worker's answer gone
  // stale); none means it runs to its limit.
  const std::atomic<bool>* stop = nullptr;
};

struct SolveResult {
  SolveStatus status = SolveStatus::Unknown;
  std::vector<BallMove> moves;
  int64_t positions = 0;  // distinct positions stored
  int64_t expanded = 0;   // positions whose moves were tried
};

class BallSolver {
 public:
  // The fewest moves that sort the position, with one such move list. The search (A* over
  // positions with bottles taken as an unordered set) is guided by LowerBound, which never
  // overestimates, so the count is exact.
  static SolveResult Optimal(const BallPosition& position, SolveLimits limits = {});
  // Some solution, found greedily (not the shortest); an exhausted search proves there is none.
  static SolveResult AnySolution(const BallPosition& position, SolveLimits limits = {});
  // A number of moves every solution needs at least.
  static int LowerBound(const BallPosition& position);
};
