// The block puzzle's shape catalogue: 19 basic shapes, 20 rotatable quest groups with their unlock
// conditions, lookups, clockwise rotation, drawing order and the uniform random choice of a shape.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "games/block/rules/utils1010.h"
#include "grid/coords.h"

// A uniform integer in [min, max) (min when the range is empty). The game passes the engine's
// seeded random source; tests pass their own.
using RandomRange = std::function<int(int min, int max)>;

// A catalogue entry. Copies share the catalogue's cell list, which lives as long as the program.
struct Shape1010Info {
  int32_t shapeID = 0;
  int32_t groupID = 0;
  bool rotatable = false;
  // (row, col) offsets sorted by row then column; rows grow upwards. The smallest row and the
  // smallest column used are 0. This is also the order in which a shape's blocks are created.
  std::span<const Coords> coordsList;

  int MaxRow() const;
  int MaxCol() const;
  int CellCount() const { return static_cast<int>(coordsList.size()); }
};

enum class UnlockType : int32_t {
  WATCH_VIDEO = 1,
  LOGIN_DAYS = 2,
  GET_SCORE = 3,
  USE_HAMMER = 4,
  PLAY_TIMES = 5,
  FIRST_PLAY = 6,
  STAR_BUY = 7,
};

struct UnlockCondition {
  int32_t shapeGid = 0;
  UnlockType conditionID = UnlockType::FIRST_PLAY;
  int32_t valueNeed = 0;
  bool operator==(const UnlockCondition&) const = default;
};

class Shape1010Utils {
 public:
  static constexpr int BASIC_SHAPE_COUNT = 19;
  static constexpr int QUEST_GROUP_COUNT = 20;
  static constexpr int QUEST_SHAPE_COUNT = 60;
  // The message of a rotation whose cells match no member of the group (a catalogue fault).
  static constexpr std::string_view NO_MATCH_AFTER_ROTATION = "No match shape after rotation!";

  // Basic shapes by id, then the quest groups by ascending group id, members by ascending id.
  static const std::vector<Shape1010Info>& SHAPE_DEFINE();
  // The 20 unlock conditions by ascending group id (the order of the quest list).
  static const std::vector<UnlockCondition>& SHAPE_COLLECTION();

  // The entry of that id; shape 1 for an unknown id.
  static Shape1010Info GetShapeInfo(int sid);
  static bool IsKnownShape(int sid);
  // Members in table order; empty for an unknown group.
  static std::vector<Shape1010Info> GetShapesOfGroup(int gid);
  // The first member; shape 1 for an unknown group.
  static Shape1010Info GetFirstShapeOfGroup(int gid);
  // A uniformly chosen member (one draw of rnd); shape 1 for an unknown group.
  static Shape1010Info GetRandomShapeOfGroup(int gid, const RandomRange& rnd);
  // The shape dealt into an empty tray slot: every basic shape and every member of an unlocked
  // group is equally likely. Two draws of rnd: the entry, then the member of its group.
  static Shape1010Info GetRandomShape(const std::vector<int32_t>& unlockedGroups,
                                      const RandomRange& rnd);
  static bool IsShapeGroupUnlocked(int gid, const std::vector<int32_t>& unlockedGroups);
  // The quest group ids in table order.
  static std::vector<int32_t> GetShapeGroupList2Unlock();
  // The group's condition; group 1100's for an unknown group.
  static UnlockCondition GetUnlockCondition(int gid);
  // The member of the group whose cells equal the given cells as a set.
  static std::optional<Shape1010Info> GetShapeByCoords(int groupId, std::vector<Coords> coordsArr);
  // Row first, then column: -1, 0 or 1.
  static int CompareCoords(Coords p1, Coords p2);

  // A quarter turn clockwise on screen: (r, c) becomes (maxCol - c, r), in the order given.
  static std::vector<Coords> RotateClockwise(std::span<const Coords> cells);
  // The next member of a rotatable shape's group; nothing when the cells match no member (the
  // caller reports NO_MATCH_AFTER_ROTATION).
  static std::optional<Shape1010Info> GetRotatedShape(const Shape1010Info& info);

  // The shape's cell offsets in the drawing order of its blocks: by descending row, within a row
  // by descending column. The first is the drag anchor.
  static std::vector<Coords> GetDrawingOrder(const Shape1010Info& info);
  // Half the largest column (x) and half the largest row (y): the cell-space centre of the shape.
  static Point1010 GetShapeMiddle(const Shape1010Info& info);
  // A block's position inside its shape view: in the tray at the 60-unit pitch, while dragged at
  // the board's 100-unit pitch.
  static Point1010 GetTrayBlockPos(const Shape1010Info& info, Coords cell);
  static Point1010 GetDragBlockPos(const Shape1010Info& info, Coords cell);
  // Where the drag anchor's centre lies relative to the centre of the dragged shape.
  static Point1010 GetDragAnchorOffset(const Shape1010Info& info);
};

// The order of drawing of blocks (board or shape), as one pass of the layout rule: sort by row
// ascending (stable), then bring each, in that order, to the front. The result runs by descending
// row; blocks of one row come in the reverse of their previous order. Lower rows are drawn last.
template <typename T, typename RowOf>
void SortBlockLayout(std::vector<T>& blocks, RowOf rowOf) {
  std::stable_sort(blocks.begin(), blocks.end(),
                   [&](const T& a, const T& b) { return rowOf(a) < rowOf(b); });
  std::reverse(blocks.begin(), blocks.end());
}
