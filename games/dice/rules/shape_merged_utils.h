// The dice shapes: a single die and the four orientations of a pair, their lookups, the quarter
// turn of a pair, the random choice of the shape dealt to the tray, and a shape's geometry.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "games/dice/rules/dice_cell.h"
#include "games/dice/rules/utils_merged.h"

// A catalogue entry. Die i of a shape sits on cell i and shows number i of the shape's numbers,
// so the order of `coordsList` matters.
struct ShapeMergedInfo {
  int shapeID = 0;
  int groupID = 0;
  bool rotatable = false;
  std::vector<DiceCell> coordsList;

  int CellCount() const { return static_cast<int>(coordsList.size()); }
  int MaxRow() const;
  int MaxCol() const;
  bool operator==(const ShapeMergedInfo&) const = default;
};

class ShapeMergedUtils {
 public:
  static constexpr int SINGLE_SHAPE_ID = 1;
  static constexpr int SINGLE_GROUP_ID = 1;
  static constexpr int PAIR_GROUP_ID = 2;
  // The message of a cell list that matches no member of the group (a catalogue fault).
  static constexpr std::string_view NO_MATCH_AFTER_ROTATION = "No match shape after rotation!";

  // Shapes 1, 11, 12, 13, 14 in this order.
  static const std::vector<ShapeMergedInfo>& SHAPE_DEFINE();

  // A copy of the shape with that id; the first entry for an unknown id.
  static ShapeMergedInfo GetShapeInfo(int sid);
  static bool IsKnownShape(int sid);
  // Every member of the group in catalogue order; empty for an unknown group.
  static std::vector<ShapeMergedInfo> GetShapesOfGroup(int gid);
  // The first member; the first entry for an unknown group.
  static ShapeMergedInfo GetFirstShapeOfGroup(int gid);
  // One member, each equally likely (one draw); the first entry for an unknown group.
  static ShapeMergedInfo GetRandomShapeOfGroup(int gid, const DiceRandom& rnd);
  // One of the groups uniformly (one draw), then one of its members (one draw).
  static ShapeMergedInfo GetRandomShape(const DiceRandom& rnd);
  // The shape dealt to the tray: a draw of 1 to 3; 1 gives a random pair, 2 or 3 a single die.
  static ShapeMergedInfo GetRandomShape2Fill(const DiceRandom& rnd);
  // The member of the group whose cell list equals `coordsArr` position by position; nothing when
  // none does (the caller reports NO_MATCH_AFTER_ROTATION).
  static std::optional<ShapeMergedInfo> GetShapeByCoords(int groupId,
                                                         std::span<const DiceCell> coordsArr);
  // Row first, then column: -1, 0 or 1.
  static int CompareCoords(DiceCell p1, DiceCell p2);

  // A quarter turn clockwise: cell (r, c) becomes (maxCol - c, r), in list order.
  static std::vector<DiceCell> RotateClockwise(std::span<const DiceCell> cells);
  // The orientation after a quarter turn; nothing for a shape that cannot turn.
  static std::optional<ShapeMergedInfo> GetRotatedShape(const ShapeMergedInfo& info);

  // The centre of the shape in cells: (half the largest column, half the largest row).
  static DicePoint GetShapeMiddle(const ShapeMergedInfo& info);
  // A die's place inside its shape, relative to the shape's centre, in board units.
  static DicePoint GetBlockPosInShape(const ShapeMergedInfo& info, DiceCell cell);
};
