// The dice shape catalogue and its rotation.
#include "games/dice/rules/shape_merged_utils.h"

#include <algorithm>

// The largest row index, not a row count: 0 for a single die or a horizontal pair, 1 for a
// vertical pair.
int ShapeMergedInfo::MaxRow() const {
  int m = 0;
  for (const DiceCell& c : coordsList) m = std::max(m, c.row);
  return m;
}

int ShapeMergedInfo::MaxCol() const {
  int m = 0;
  for (const DiceCell& c : coordsList) m = std::max(m, c.col);
  return m;
}

const std::vector<ShapeMergedInfo>& ShapeMergedUtils::SHAPE_DEFINE() {
  // The first entry is the fallback of the lookups below, so it must stay the single die. A
  // quarter turn leads from 11 to 12, 13, 14 and back to 11; each turned cell list has to appear
  // here in exactly that order, or GetRotatedShape finds nothing.
  static const std::vector<ShapeMergedInfo> kShapes = {
      {1, 1, false, {{0, 0}}},
      {11, 2, true, {{0, 0}, {0, 1}}},  // horizontal, die 0 on the left
      {12, 2, true, {{1, 0}, {0, 0}}},  // vertical, die 0 on top
      {13, 2, true, {{0, 1}, {0, 0}}},  // horizontal, die 0 on the right
      {14, 2, true, {{0, 0}, {1, 0}}},  // vertical, die 0 at the bottom
  };
  return kShapes;
}

// An unknown id silently becomes the single die, so code that must reject one asks IsKnownShape
// first, as FromStoredList does.
ShapeMergedInfo ShapeMergedUtils::GetShapeInfo(int sid) {
  for (const ShapeMergedInfo& s : SHAPE_DEFINE())
    if (s.shapeID == sid) return s;
  return SHAPE_DEFINE().front();
}

bool ShapeMergedUtils::IsKnownShape(int sid) {
  const auto& all = SHAPE_DEFINE();
  return std::any_of(all.begin(), all.end(), [&](const auto& s) { return s.shapeID == sid; });
}

std::vector<ShapeMergedInfo> ShapeMergedUtils::GetShapesOfGroup(int gid) {
  std::vector<ShapeMergedInfo> group;
  for (const ShapeMergedInfo& s : SHAPE_DEFINE())
    if (s.groupID == gid) group.push_back(s);
  return group;
}

ShapeMergedInfo ShapeMergedUtils::GetFirstShapeOfGroup(int gid) {
  const std::vector<ShapeMergedInfo> group = GetShapesOfGroup(gid);
  return group.empty() ? SHAPE_DEFINE().front() : group.front();
}

ShapeMergedInfo ShapeMergedUtils::GetRandomShapeOfGroup(int gid, const DiceRandom& rnd) {
  const std::vector<ShapeMergedInfo> group = GetShapesOfGroup(gid);
  if (group.empty()) return SHAPE_DEFINE().front();
  // The upper bound of the draw is exclusive, so the size itself is passed. The clamp keeps the
  // index valid even if the random source strays outside its range.
  const int i =
      std::clamp(rnd(0, static_cast<int>(group.size())), 0, static_cast<int>(group.size()) - 1);
  return group[static_cast<size_t>(i)];
}

// Groups are collected once each, so the four pair entries do not outweigh the single die: each
// group has chance 1/2, and each pair orientation 1/8.
ShapeMergedInfo ShapeMergedUtils::GetRandomShape(const DiceRandom& rnd) {
  std::vector<int> groups;
  for (const ShapeMergedInfo& s : SHAPE_DEFINE())
    if (std::find(groups.begin(), groups.end(), s.groupID) == groups.end())
      groups.push_back(s.groupID);
  const int i =
      std::clamp(rnd(0, static_cast<int>(groups.size())), 0, static_cast<int>(groups.size()) - 1);
  return GetRandomShapeOfGroup(groups[static_cast<size_t>(i)], rnd);
}

ShapeMergedInfo ShapeMergedUtils::GetRandomShape2Fill(const DiceRandom& rnd) {
  // The draw yields 1, 2 or 3, so a pair has chance 1/3 and each orientation 1/12. The single die
  // also goes through the group draw, so a deal takes two draws either way, which matters for a
  // seeded sequence.
  if (rnd(1, 4) == 1) return GetRandomShapeOfGroup(PAIR_GROUP_ID, rnd);
  return GetRandomShapeOfGroup(SINGLE_GROUP_ID, rnd);
}

std::optional<ShapeMergedInfo> ShapeMergedUtils::GetShapeByCoords(
    int groupId, std::span<const DiceCell> coordsArr) {
  for (const ShapeMergedInfo& s : SHAPE_DEFINE()) {
    if (s.groupID != groupId) continue;
    // Compares length and order. Shapes 11 and 13 cover the same cells and differ only in which
    // die comes first, so a comparison ignoring order would confuse them.
    if (std::equal(s.coordsList.begin(), s.coordsList.end(), coordsArr.begin(), coordsArr.end()))
      return s;
  }
  return std::nullopt;
}

int ShapeMergedUtils::CompareCoords(DiceCell p1, DiceCell p2) {
  if (p1 == p2) return 0;
  return p1 < p2 ? -1 : 1;
}

std::vector<DiceCell> ShapeMergedUtils::RotateClockwise(std::span<const DiceCell> cells) {
  int maxCol = 0;
  for (const DiceCell& c : cells) maxCol = std::max(maxCol, c.col);
  std::vector<DiceCell> turned;
  turned.reserve(cells.size());
  // Subtracting from the largest column keeps the new rows at 0 or above. Shape 11, (0, 0) and (0,
  // 1), becomes (1, 0) and (0, 0), which is shape 12.
  for (const DiceCell& c : cells) turned.push_back({maxCol - c.col, c.row});
  return turned;
}

std::optional<ShapeMergedInfo> ShapeMergedUtils::GetRotatedShape(const ShapeMergedInfo& info) {
  if (!info.rotatable) return std::nullopt;
  return GetShapeByCoords(info.groupID, RotateClockwise(info.coordsList));
}

DicePoint ShapeMergedUtils::GetShapeMiddle(const ShapeMergedInfo& info) {
  return {info.MaxCol() * 0.5f, info.MaxRow() * 0.5f};
}

DicePoint ShapeMergedUtils::GetBlockPosInShape(const ShapeMergedInfo& info, DiceCell cell) {
  // For shape 11 the middle is (0.5, 0), which puts die 0 at x = -90 and die 1 at x = 90.
  const DicePoint middle = GetShapeMiddle(info);
  return {(static_cast<float>(cell.col) - middle.x) * UtilsMerged::BLOCK_SIZE,
          (static_cast<float>(cell.row) - middle.y) * UtilsMerged::BLOCK_SIZE};
}
