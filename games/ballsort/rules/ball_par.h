// Par, the fewest moves that sort a shipped level (read from its certificate when the catalogue
// was built), and the stars a finished level earns against it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "games/ballsort/rules/sort_level_config.h"

class BallPar {
 public:
  // Par of levels 1 to TOTAL_LEVEL, in order (a generated table).
  static const std::array<uint8_t, SortLevelConfig::TOTAL_LEVEL> PAR_TABLE;

  // Par of the level played for a level number (levels past the last repeat it); nothing for a
  // stand-in played in place of a damaged level, whose par is not the table's.
  static std::optional<int> Of(const SortLevelInfo& level);
  // Three stars at par or better (an extra bottle can beat it), two within par + 25 %, one
  // otherwise; none when par is not known.
  static int Stars(int moves, std::optional<int> par);
  // Keeps the best stars of a level; true when the record changed.
  static bool KeepBest(std::map<int, int>& best, int level, int stars);
  // The source of PAR_TABLE for par values of levels 1, 2, ... in order.
  static std::string FormatTable(const std::vector<int>& pars);
};
