// One game of dice merge as values: the board, the tray shape, the score, the player's level and
// the revive and refresh counts, with the moves that change them. Each move settles the game at
// once and returns what the screen animates, so the game can be stored as it will settle.
#pragma once

#include <optional>
#include <vector>

#include "games/dice/rules/dice_dealer.h"
#include "games/dice/rules/merge_round.h"
#include "games/dice/rules/merged_level.h"

// What a drop did.
struct DropResult {
  MergeRoundPlan plan;
  // The shape dealt right after the drop (before the merges); nothing in the tutorial.
  std::optional<TrayShapeMerged> dealt;
  // The level reached at the end of the turn, when it rose.
  std::optional<int> newLevel;
  // The tray shape fits somewhere (in some orientation) once the turn has settled.
  bool trayFits = true;
};

class DiceGame {
 public:
  DiceBoard board;
  std::optional<TrayShapeMerged> tray;
  int currentScore = 0;
  MergedLevel level;
  int adReviveTime = 0;
  int coinReviveTime = 0;
  int refreshTime = 0;
  // The tutorial deals nothing, gains no experience and never ends.
  bool guideMode = false;

  // Deals a shape when the tray is empty (not in the tutorial); returns it.
  std::optional<TrayShapeMerged> FillShapes(const DiceRandom& rnd);
  // The tray shape lands on `cells` (cell i for die i; the landing cells of the drag). Nothing
  // happens, and nothing is returned, when there is no tray shape or a cell is not free.
  std::optional<DropResult> Drop(const std::vector<DiceCell>& cells, const DiceRandom& rnd);
  // A quarter turn of the tray pair; false for a single die or an empty tray.
  bool Rotate();
  // The tray's single die of a refresh, replacing the shape; `byAdvert` counts it.
  TrayShapeMerged Refresh(bool byAdvert, const DiceRandom& rnd);
  // A paid revive: counted, and the middle 3 by 3 cleared; returns the dice removed.
  std::vector<DiceCell> Revive(bool useCoin);

  bool TrayFits() const;
  // No tray shape fits anywhere, outside the tutorial.
  bool IsGameOver() const { return !guideMode && !TrayFits(); }
  int GetReviveTimeLeft() const {
    return UtilsMerged::GetReviveTimeLeft(adReviveTime, coinReviveTime);
  }
  bool HasReviveQuota() const { return GetReviveTimeLeft() > 0; }
  int RevivePrice() const { return UtilsMerged::RevivePrice(adReviveTime, coinReviveTime); }

  // The middle of the board, cleared by a revive.
  static constexpr DiceCell REVIVE_CENTRE{2, 2};
};
