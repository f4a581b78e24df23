// Dice levels and experience.
#include "games/dice/rules/merged_level.h"

#include <algorithm>

float MergedLevel::Progress() const {
  return std::clamp(static_cast<float>(exp) / static_cast<float>(Need()), 0.f, 1.f);
}

void MergedLevel::AddExp(int points) {
  if (points <= 0) return;
  exp += points;
  // Reaching the need marks the rise even when an earlier turn left the points at or above it,
  // so a surplus never sticks above a full bar.
  if (exp >= Need()) shouldShowLevelUp = true;
}

bool MergedLevel::CheckLevelUp() {
  if (!shouldShowLevelUp) return false;
  shouldShowLevelUp = false;
  exp = std::max(0, exp - Need());
  ++level;
  return true;
}

MergedLevel MergedLevel::FromStored(int level, int exp) {
  // A level past any that play reaches is damage: it reads as the first (and keeps the needs
  // within an int).
  if (level > MAX_STORED_LEVEL) level = 1;
  MergedLevel l{std::max(level, 1), std::max(exp, 0), false};
  while (l.exp >= l.Need()) {
    l.exp -= l.Need();
    ++l.level;
  }
  return l;
}
