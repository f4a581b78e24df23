// The shape catalogue's tables and the operations over them.
#include "games/block/rules/shape1010_utils.h"

#include <algorithm>

namespace {

using Cells = std::vector<Coords>;

// SHAPE_DEFINE gives such a shape its own id as group id and marks it not rotatable, so it forms a
// group of one.
struct BasicDef {
  int32_t id;
  Cells cells;
};

struct MemberDef {
  int32_t id;
  Cells cells;
};

// Feeds both public tables: the members go into SHAPE_DEFINE, the condition and amount into
// SHAPE_COLLECTION.
struct GroupDef {
  int32_t gid;
  UnlockType condition;
  int32_t valueNeed;
  std::vector<MemberDef> members;
};

// Cells as (row, col), rows growing upwards, each list sorted by row then column.
const std::vector<BasicDef>& BasicShapes() {
  // The single cell has to stay first, because FirstEntry returns it as the fallback for unknown
  // ids. Each shape touches row 0 and column 0, which the rotation and the middle calculation rely
  // on.
  static const std::vector<BasicDef> shapes = {
      {1, {{0, 0}}},
      {2, {{0, 0}, {0, 1}}},
      {3, {{0, 0}, {1, 0}}},
      {4, {{0, 0}, {0, 1}, {0, 2}}},
      {5, {{0, 0}, {1, 0}, {2, 0}}},
      {6, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
      {7, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {8, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},
      {9, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
      {10, {{0, 0}, {0, 1}, {1, 0}}},
      {11, {{0, 0}, {0, 1}, {1, 1}}},
      {12, {{0, 1}, {1, 0}, {1, 1}}},
      {13, {{0, 0}, {1, 0}, {1, 1}}},
      {14, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
      {15, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}},
      {16, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}},
      {17, {{0, 2}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
      {18, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},
      {19, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
  };
  return shapes;
}

// Each member is the clockwise quarter turn of the one before; the first follows the last.
const std::vector<GroupDef>& QuestGroups() {
  using enum UnlockType;
  // The order of the groups is also the order of SHAPE_COLLECTION, and so decides quest indexes
  // and which group is announced first. Groups with two members look the same after a half turn,
  // so the second member turns back into the first.
  static const std::vector<GroupDef> groups = {
      {1100,
       FIRST_PLAY,
       1,
       {{1101, {{0, 0}, {0, 1}, {0, 2}, {1, 0}}},
        {1102, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}},
        {1103, {{0, 2}, {1, 0}, {1, 1}, {1, 2}}},
        {1104, {{0, 0}, {0, 1}, {1, 1}, {2, 1}}}}},
      {1200,
       WATCH_VIDEO,
       1,
       {{1201, {{0, 0}, {0, 1}, {0, 2}, {1, 2}}},
        {1202, {{0, 0}, {0, 1}, {1, 0}, {2, 0}}},
        {1203, {{0, 0}, {1, 0}, {1, 1}, {1, 2}}},
        {1204, {{0, 1}, {1, 1}, {2, 0}, {2, 1}}}}},
      {1300,
       WATCH_VIDEO,
       10,
       {{1301, {{0, 0}, {0, 1}, {0, 2}, {1, 1}}},
        {1302, {{0, 0}, {1, 0}, {1, 1}, {2, 0}}},
        {1303, {{0, 1}, {1, 0}, {1, 1}, {1, 2}}},
        {1304, {{0, 1}, {1, 0}, {1, 1}, {2, 1}}}}},
      {1400,
       LOGIN_DAYS,
       2,
       {{1401, {{0, 1}, {0, 2}, {1, 0}, {1, 1}}}, {1402, {{0, 0}, {1, 0}, {1, 1}, {2, 1}}}}},
      {1500,
       LOGIN_DAYS,
       3,
       {{1501, {{0, 0}, {0, 1}, {1, 1}, {1, 2}}}, {1502, {{0, 1}, {1, 0}, {1, 1}, {2, 0}}}}},
      {1600,
       LOGIN_DAYS,
       4,
       {{1601, {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}},
        {1602, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 1}}},
        {1603, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}},
        {1604, {{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}}}},
      {1700,
       LOGIN_DAYS,
       5,
       {{1701, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}}},
        {1702, {{0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}},
        {1703, {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}}},
        {1704, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}}}},
      {1800, LOGIN_DAYS, 10, {{1801, {{0, 1}, {1, 0}}}, {1802, {{0, 0}, {1, 1}}}}},
      {2200,
       LOGIN_DAYS,
       15,
       {{2201, {{0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}}},
        {2202, {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 2}}}}},
      {2300,
       GET_SCORE,
       5000,
       {{2301, {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 2}}},
        {2302, {{0, 1}, {0, 2}, {1, 1}, {2, 0}, {2, 1}}}}},
      {2500,
       GET_SCORE,
       10000,
       {{2501, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}}},
        {2502, {{0, 0}, {0, 1}, {1, 0}, {2, 0}, {2, 1}}},
        {2503, {{0, 0}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}},
        {2504, {{0, 0}, {0, 1}, {1, 1}, {2, 0}, {2, 1}}}}},
      {2700,
       GET_SCORE,
       15000,
       {{2701, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}},
        {2702, {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}}}},
      {2800,
       GET_SCORE,
       30000,
       {{2801, {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 1}}},
        {2802, {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 0}}},
        {2803, {{0, 1}, {1, 1}, {2, 0}, {2, 1}, {2, 2}}},
        {2804, {{0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 2}}}}},
      {2900,
       GET_SCORE,
       50000,
       {{2901, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}}},
        {2902, {{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {2, 2}}},
        {2903, {{0, 2}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
        {2904, {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}, {2, 2}}}}},
      {3100,
       USE_HAMMER,
       1,
       {{3101, {{0, 0}, {0, 1}, {1, 0}}},
        {3102, {{0, 0}, {1, 0}, {1, 1}}},
        {3103, {{0, 1}, {1, 0}, {1, 1}}},
        {3104, {{0, 0}, {0, 1}, {1, 1}}}}},
      {3200,
       USE_HAMMER,
       10,
       {{3201, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}},
        {3202, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},
        {3203, {{0, 2}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}},
        {3204, {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}}}}},
      {3300, USE_HAMMER, 100, {{3301, {{0, 0}, {0, 1}}}, {3302, {{0, 0}, {1, 0}}}}},
      {3400, PLAY_TIMES, 5, {{3401, {{0, 0}, {0, 1}, {0, 2}}}, {3402, {{0, 0}, {1, 0}, {2, 0}}}}},
      {3500,
       PLAY_TIMES,
       25,
       {{3501, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}}, {3502, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}}}},
      {3600,
       PLAY_TIMES,
       50,
       {{3601, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},
        {3602, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}}}},
  };
  return groups;
}

const Shape1010Info& FirstEntry() {
  return Shape1010Utils::SHAPE_DEFINE().front();
}

// Centre of a cell's block relative to the middle of the shape's bounding box, with x to the right
// and y upwards. For shape 1101 the middle is (1, 0.5), so cell (1,0) lies at (-1, 0.5) times the
// pitch.
Point1010 BlockPos(const Shape1010Info& info, Coords cell, float pitch) {
  const Point1010 middle = Shape1010Utils::GetShapeMiddle(info);
  return {(static_cast<float>(cell.col()) - middle.x) * pitch,
          (static_cast<float>(cell.row()) - middle.y) * pitch};
}

// Returns a pointer into the static table, valid for the rest of the program, or null for an
// unknown id.
const Shape1010Info* FindShape(int sid) {
  for (const Shape1010Info& info : Shape1010Utils::SHAPE_DEFINE())
    if (info.shapeID == sid) return &info;
  return nullptr;
}

}  // namespace

// The highest row index, not the number of rows: shape 1101 covers two rows and gives 1. An empty
// list gives 0, the same as a single row.
int Shape1010Info::MaxRow() const {
  int maxRow = 0;
  for (Coords c : coordsList) maxRow = std::max(maxRow, c.row());
  return maxRow;
}

int Shape1010Info::MaxCol() const {
  int maxCol = 0;
  for (Coords c : coordsList) maxCol = std::max(maxCol, c.col());
  return maxCol;
}

const std::vector<Shape1010Info>& Shape1010Utils::SHAPE_DEFINE() {
  // Built once, on first use. The entries hold spans into the cell vectors of BasicShapes and
  // QuestGroups, so those must remain static and unchanged; a span into a temporary copy would
  // dangle.
  static const std::vector<Shape1010Info> table = [] {
    std::vector<Shape1010Info> entries;
    // Basic shapes go in first, which makes shape 1 the front entry that FirstEntry returns.
    for (const BasicDef& def : BasicShapes())
      entries.push_back({def.id, def.id, false, std::span<const Coords>(def.cells)});
    // References are essential in both loops: iterating by value would leave the spans pointing at
    // copies destroyed after each pass.
    for (const GroupDef& group : QuestGroups())
      for (const MemberDef& member : group.members)
        entries.push_back({member.id, group.gid, true, std::span<const Coords>(member.cells)});
    return entries;
  }();
  return table;
}

const std::vector<UnlockCondition>& Shape1010Utils::SHAPE_COLLECTION() {
  // One entry per group, in the order of QuestGroups; basic shapes have no condition and do not
  // appear here.
  static const std::vector<UnlockCondition> table = [] {
    std::vector<UnlockCondition> conditions;
    for (const GroupDef& group : QuestGroups())
      conditions.push_back({group.gid, group.condition, group.valueNeed});
    return conditions;
  }();
  return table;
}

// An unknown id yields shape 1 and no error, so a caller that must tell the two apart, such as one
// reading stored data, has to ask IsKnownShape first.
Shape1010Info Shape1010Utils::GetShapeInfo(int sid) {
  const Shape1010Info* info = FindShape(sid);
  return info ? *info : FirstEntry();
}

bool Shape1010Utils::IsKnownShape(int sid) {
  return FindShape(sid) != nullptr;
}

// Members come in table order, each the clockwise turn of the one before. A basic shape's id
// yields just that shape, and an unknown gid an empty list.
std::vector<Shape1010Info> Shape1010Utils::GetShapesOfGroup(int gid) {
  std::vector<Shape1010Info> members;
  for (const Shape1010Info& info : SHAPE_DEFINE())
    if (info.groupID == gid) members.push_back(info);
  return members;
}

Shape1010Info Shape1010Utils::GetFirstShapeOfGroup(int gid) {
  for (const Shape1010Info& info : SHAPE_DEFINE())
    if (info.groupID == gid) return info;
  return FirstEntry();
}

Shape1010Info Shape1010Utils::GetRandomShapeOfGroup(int gid, const RandomRange& rnd) {
  std::vector<Shape1010Info> members = GetShapesOfGroup(gid);
  // Besides supplying the fallback, this keeps the clamp below valid: with no members its upper
  // bound would be -1, under its lower bound.
  if (members.empty()) return FirstEntry();
  const int pick = rnd(0, static_cast<int>(members.size()));
  // The clamp keeps the index inside the list even if rnd returns its upper bound or a value
  // outside the range.
  return members[static_cast<size_t>(std::clamp(pick, 0, static_cast<int>(members.size()) - 1))];
}

Shape1010Info Shape1010Utils::GetRandomShape(const std::vector<int32_t>& unlockedGroups,
                                             const RandomRange& rnd) {
  // One entry per eligible shape, so a group is as likely as its member count and each of its
  // members is then equally likely: every eligible shape has the same chance.
  std::vector<int32_t> groups;
  groups.reserve(SHAPE_DEFINE().size());
  // Basic shapes are eligible without a look at unlockedGroups. Since they are in the table at all
  // times, the list cannot be empty and the clamp below has a valid range.
  for (const Shape1010Info& info : SHAPE_DEFINE())
    if (!info.rotatable || IsShapeGroupUnlocked(info.groupID, unlockedGroups))
      groups.push_back(info.groupID);
  const int pick =
      std::clamp(rnd(0, static_cast<int>(groups.size())), 0, static_cast<int>(groups.size()) - 1);
  // This is a second draw from rnd. With only group 1100 unlocked there are 19 + 4 = 23 entries:
  // the group comes up with chance 4/23 and each of its members with 4/23 × 1/4 = 1/23.
  return GetRandomShapeOfGroup(groups[static_cast<size_t>(pick)], rnd);
}

bool Shape1010Utils::IsShapeGroupUnlocked(int gid, const std::vector<int32_t>& unlockedGroups) {
  return std::find(unlockedGroups.begin(), unlockedGroups.end(), gid) != unlockedGroups.end();
}

std::vector<int32_t> Shape1010Utils::GetShapeGroupList2Unlock() {
  std::vector<int32_t> ids;
  for (const UnlockCondition& cond : SHAPE_COLLECTION()) ids.push_back(cond.shapeGid);
  return ids;
}

// An unknown gid gets the condition of the first group, 1100; comparing the result's shapeGid with
// gid shows whether it was found.
UnlockCondition Shape1010Utils::GetUnlockCondition(int gid) {
  for (const UnlockCondition& cond : SHAPE_COLLECTION())
    if (cond.shapeGid == gid) return cond;
  return SHAPE_COLLECTION().front();
}

// Looks for the group member covering exactly the given cells, in whatever order they come. The
// cells are not shifted, so they must already start at row 0 and column 0 to match.
std::optional<Shape1010Info> Shape1010Utils::GetShapeByCoords(int groupId,
                                                              std::vector<Coords> coordsArr) {
  auto less = [](Coords a, Coords b) { return CompareCoords(a, b) < 0; };
  std::sort(coordsArr.begin(), coordsArr.end(), less);
  for (const Shape1010Info& info : SHAPE_DEFINE()) {
    // The group has to be compared as well as the cells, because shapes occur more than once in
    // the catalogue: basic shape 10 and quest shape 3101 cover the same three cells.
    if (info.groupID != groupId || info.coordsList.size() != coordsArr.size()) continue;
    // Sorted on a copy, since the span refers to the shared table and its cells are const.
    std::vector<Coords> cells(info.coordsList.begin(), info.coordsList.end());
    std::sort(cells.begin(), cells.end(), less);
    if (cells == coordsArr) return info;
  }
  return std::nullopt;
}

// Orders by row, then by column, the order in which the tables list their cells. Returns 0 only
// for equal cells, so testing for a result below 0 gives std::sort the strict ordering it
// requires.
int Shape1010Utils::CompareCoords(Coords p1, Coords p2) {
  if (p1.row() != p2.row()) return p1.row() < p2.row() ? -1 : 1;
  if (p1.col() != p2.col()) return p1.col() < p2.col() ? -1 : 1;
  return 0;
}

// With rows growing upwards, a clockwise quarter turn takes (row, col) to (maxCol - col, row).
// Subtracting from maxCol keeps the result at row 0 and above, provided the input starts at row 0
// and column 0. The result keeps the input's order and is not sorted.
std::vector<Coords> Shape1010Utils::RotateClockwise(std::span<const Coords> cells) {
  int maxCol = 0;
  for (Coords c : cells) maxCol = std::max(maxCol, c.col());
  std::vector<Coords> turned;
  turned.reserve(cells.size());
  // Shape 1101 has maxCol 2, so (0,0), (0,1), (0,2), (1,0) become (2,0), (1,0), (0,0), (2,1),
  // which are the cells of 1102.
  for (Coords c : cells) turned.emplace_back(maxCol - c.col(), c.row());
  return turned;
}

// The search stays within the shape's own group. A basic shape therefore gives nothing when
// turning changes it, as with the horizontal pair 2, but the square 14 finds itself.
std::optional<Shape1010Info> Shape1010Utils::GetRotatedShape(const Shape1010Info& info) {
  return GetShapeByCoords(info.groupID, RotateClockwise(info.coordsList));
}

std::vector<Coords> Shape1010Utils::GetDrawingOrder(const Shape1010Info& info) {
  std::vector<Coords> order(info.coordsList.begin(), info.coordsList.end());
  // Sorts the copy with the shared layout routine, given the row of each cell; the catalogue keeps
  // its own order.
  SortBlockLayout(order, [](Coords c) { return c.row(); });
  return order;
}

Point1010 Shape1010Utils::GetShapeMiddle(const Shape1010Info& info) {
  // Columns give x and rows give y, in cell units. Halving the highest index gives the middle
  // between cell centres: four cells in a row have their middle at 1.5, between columns 1 and 2.
  return {static_cast<float>(info.MaxCol()) / 2.f, static_cast<float>(info.MaxRow()) / 2.f};
}

Point1010 Shape1010Utils::GetTrayBlockPos(const Shape1010Info& info, Coords cell) {
  return BlockPos(info, cell, Utils1010::TRAY_BLOCK_PITCH);
}

// Differs from the tray position only in the pitch: a dragged shape uses the board's block size,
// so its blocks line up with the cells below it.
Point1010 Shape1010Utils::GetDragBlockPos(const Shape1010Info& info, Coords cell) {
  return BlockPos(info, cell, Utils1010::BLOCK_SIZE);
}

// Position of the first block in drawing order relative to the shape's middle. That block is the
// anchor Board1010::MatchShape expects, so both have to use the same drawing order or the shape
// would be matched to shifted cells.
Point1010 Shape1010Utils::GetDragAnchorOffset(const Shape1010Info& info) {
  std::vector<Coords> order = GetDrawingOrder(info);
  // The empty test guards front(), which is undefined on an empty vector.
  return order.empty() ? Point1010{} : GetDragBlockPos(info, order.front());
}
