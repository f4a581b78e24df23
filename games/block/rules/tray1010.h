// The tray of three shapes: its stored form, dealing a full tray, the solution check of each
// shape and the end test.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "games/block/rules/board1010.h"
#include "games/block/rules/shape1010_utils.h"

// One shape resting in the tray.
struct TrayShape1010 {
  int slot = 0;  // 0 left, 1 centre, 2 right
  int shapeId = 1;
  int colorIndex = 0;
  bool operator==(const TrayShape1010&) const = default;
};

// A tray shape's state after the solution check (the arguments of the view's SetEnable).
struct ShapeEnableState {
  bool enabled = true;
  // Whether a disabled shape may offer the hammer; it shows only while knocks are left.
  bool showHammer = false;
  bool HammerShown(int hammerLeft) const { return !enabled && showHammer && hammerLeft > 0; }
  bool operator==(const ShapeEnableState&) const = default;
};

class Tray1010 {
 public:
  // A full tray for slots 0, 1, 2 in order: a random shape each (GetRandomShape), then a colour
  // in [0, COLOR_TYPE) drawn again while an earlier slot of this deal has it.
  static std::vector<TrayShape1010> Deal(const std::vector<int32_t>& unlockedGroups,
                                         const RandomRange& rnd);

  // The solution check of every shape, in the tray's order. A rotatable shape is enabled when any
  // orientation fits and never offers the hammer while enabled; a basic shape is enabled when it
  // fits as it is.
  static std::vector<ShapeEnableState> SolutionCheck(const Board1010& board,
                                                     const std::vector<TrayShape1010>& tray);
  static ShapeEnableState SolutionCheck(const Board1010& board, const Shape1010Info& shape);
  // No shape is enabled (an empty tray included).
  static bool IsGameOver(const std::vector<ShapeEnableState>& states);

  // Stored form: slot, shape id, colour per shape, in the tray's order.
  static std::vector<int32_t> ToStoredList(const std::vector<TrayShape1010>& tray);
  // The shapes of the list in its order. A triple with a slot out of 0–2 or taken, or a colour
  // out of range, and numbers left over after the last whole triple are left out; an unknown shape
  // id reads as the catalogue's first shape, as its lookup does. Each is counted in *damaged.
  static std::vector<TrayShape1010> FromStoredList(const std::vector<int32_t>& list,
                                                   int* damaged = nullptr);
};
