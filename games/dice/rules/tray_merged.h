// The shape waiting in the tray: its slot, shape id and faces, and its stored form.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "games/dice/rules/shape_merged_utils.h"

struct TrayShapeMerged {
  int slot = 0;
  int shapeID = ShapeMergedUtils::SINGLE_SHAPE_ID;
  // Number i goes with cell i of the shape; a single die may carry a second, unshown number.
  std::vector<int> numbers;

  ShapeMergedInfo Info() const { return ShapeMergedUtils::GetShapeInfo(shapeID); }
  // slot, shape id, then every number, joined by ",": e.g. "0,12,3,5".
  std::string ToStoredString() const;
  // The entry from its numbers; nothing when the slot or shape is unknown, a face is outside 1 to
  // 7, or there are fewer numbers than dice.
  static std::optional<TrayShapeMerged> FromStoredList(const std::vector<int>& list);
  bool operator==(const TrayShapeMerged&) const = default;
};
