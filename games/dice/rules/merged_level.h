// The player's dice level: points towards the next level, the rise at the end of a turn, and the
// conversion of a stored surplus into levels when the store loads.
#pragma once

#include "games/dice/rules/utils_merged.h"

struct MergedLevel {
  int level = 1;
  // Points gathered towards level + 1.
  int exp = 0;
  // The points reached the next level's need during this turn.
  bool shouldShowLevelUp = false;

  int Need() const { return UtilsMerged::GetExpNeedFor(level + 1); }
  float Progress() const;

  // One merge of `points` dice. Reaching the need marks the level-up for the end of the turn.
  void AddExp(int points);
  // The end of a turn: at most one level is gained; the surplus carries over. True when it rose.
  bool CheckLevelUp();
  // A stored level and experience made sound: level at least 1, experience at least 0, and every
  // whole level's worth of points turned into a level.
  static MergedLevel FromStored(int level, int exp);
  static constexpr int MAX_STORED_LEVEL = 1'000'000;
  bool operator==(const MergedLevel&) const = default;
};
