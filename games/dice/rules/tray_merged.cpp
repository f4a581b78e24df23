// The tray shape's stored form.
#include "games/dice/rules/tray_merged.h"

#include <algorithm>

std::string TrayShapeMerged::ToStoredString() const {
  std::string text = std::to_string(slot) + "," + std::to_string(shapeID);
  for (int n : numbers) text += "," + std::to_string(n);
  return text;
}

std::optional<TrayShapeMerged> TrayShapeMerged::FromStoredList(const std::vector<int>& list) {
  // Guards the two reads and the begin() + 2 below; the tutorial's empty closing entry ends here.
  if (list.size() < 2) return std::nullopt;
  TrayShapeMerged shape{list[0], list[1], std::vector<int>(list.begin() + 2, list.end())};
  if (shape.slot < 0 || shape.slot >= UtilsMerged::SHAPE_COUNT) return std::nullopt;
  // Must precede Info(), which would treat an unknown id as a single die.
  if (!ShapeMergedUtils::IsKnownShape(shape.shapeID)) return std::nullopt;
  // Surplus numbers are accepted, so {0, 1, 5, 3} loads as a single 5 with a spare 3.
  if (static_cast<int>(shape.numbers.size()) < shape.Info().CellCount()) return std::nullopt;
  const bool facesValid = std::all_of(shape.numbers.begin(), shape.numbers.end(),
                                      [](int n) { return n >= 1 && n <= UtilsMerged::MAX_FACE; });
  if (!facesValid) return std::nullopt;
  return shape;
}
