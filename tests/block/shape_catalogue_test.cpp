// The shape catalogue: table integrity, rotation onto the next member, lookups, drawing order,
// geometry and the uniform dealing of shapes and colours.
#include "games/block/rules/shape1010_utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>

#include "games/block/rules/tray1010.h"

namespace {

// The table's own order is checked first because lookup, rotation and dealing rest on it: ids
// ascend, a quest shape's hundreds give its group, and cells are sorted and start at row 0 and
// column 0. A rotation turns the cells and then searches the same group for a member with those
// cells. Geometry turns rows and columns into screen offsets around a centre. Dealing takes its
// random source as a function, so the tests can pass a seeded or a scripted one and get the same
// result on each run.
TEST(ShapeCatalogueTest, TableHoldsBasicShapesThenQuestGroupsInOrder) {
  const auto& table = Shape1010Utils::SHAPE_DEFINE();
  ASSERT_EQ(table.size(), 79u);
  for (int i = 0; i < 19; ++i) {
    EXPECT_EQ(table[i].shapeID, i + 1);
    EXPECT_EQ(table[i].groupID, i + 1);
    EXPECT_FALSE(table[i].rotatable);
  }
  int quests = 0;
  for (size_t i = 19; i < table.size(); ++i, ++quests) {
    EXPECT_TRUE(table[i].rotatable) << table[i].shapeID;
    EXPECT_EQ(table[i].shapeID / 100 * 100, table[i].groupID) << table[i].shapeID;
    EXPECT_GT(table[i].shapeID, table[i - 1].shapeID) << "ascending ids";
  }
  EXPECT_EQ(quests, 60);
  // Every cell list is sorted by row then column and starts at row 0 and column 0.
  for (const Shape1010Info& info : table) {
    ASSERT_FALSE(info.coordsList.empty());
    int minRow = 99, minCol = 99;
    for (size_t k = 0; k < info.coordsList.size(); ++k) {
      minRow = std::min(minRow, info.coordsList[k].row());
      minCol = std::min(minCol, info.coordsList[k].col());
      if (k > 0) {
        EXPECT_LT(Shape1010Utils::CompareCoords(info.coordsList[k - 1], info.coordsList[k]), 0)
            << info.shapeID;
      }
    }
    EXPECT_EQ(minRow, 0) << info.shapeID;
    EXPECT_EQ(minCol, 0) << info.shapeID;
  }
}

// The order matters as well as the content: quest list positions and the choice of the first
// announced quest follow it.
TEST(ShapeCatalogueTest, UnlockConditionsInGroupOrder) {
  using enum UnlockType;
  const std::vector<UnlockCondition> expected = {
      {1100, FIRST_PLAY, 1},    {1200, WATCH_VIDEO, 1},   {1300, WATCH_VIDEO, 10},
      {1400, LOGIN_DAYS, 2},    {1500, LOGIN_DAYS, 3},    {1600, LOGIN_DAYS, 4},
      {1700, LOGIN_DAYS, 5},    {1800, LOGIN_DAYS, 10},   {2200, LOGIN_DAYS, 15},
      {2300, GET_SCORE, 5000},  {2500, GET_SCORE, 10000}, {2700, GET_SCORE, 15000},
      {2800, GET_SCORE, 30000}, {2900, GET_SCORE, 50000}, {3100, USE_HAMMER, 1},
      {3200, USE_HAMMER, 10},   {3300, USE_HAMMER, 100},  {3400, PLAY_TIMES, 5},
      {3500, PLAY_TIMES, 25},   {3600, PLAY_TIMES, 50}};
  EXPECT_EQ(Shape1010Utils::SHAPE_COLLECTION(), expected);
  std::vector<int32_t> ids;
  for (const auto& c : expected) ids.push_back(c.shapeGid);
  EXPECT_EQ(Shape1010Utils::GetShapeGroupList2Unlock(), ids);
  for (const auto& c : expected) {
    const size_t members = Shape1010Utils::GetShapesOfGroup(c.shapeGid).size();
    EXPECT_TRUE(members == 2 || members == 4) << c.shapeGid;
  }
}

// Members must be listed in turning order, the last leading back to the first. Swapping two
// entries in the table would break this even with the cells unchanged.
TEST(ShapeCatalogueTest, EveryQuestRotationLandsOnTheNextMember) {
  for (int32_t gid : Shape1010Utils::GetShapeGroupList2Unlock()) {
    const std::vector<Shape1010Info> members = Shape1010Utils::GetShapesOfGroup(gid);
    for (size_t i = 0; i < members.size(); ++i) {
      const std::optional<Shape1010Info> turned = Shape1010Utils::GetRotatedShape(members[i]);
      ASSERT_TRUE(turned) << members[i].shapeID;
      EXPECT_EQ(turned->shapeID, members[(i + 1) % members.size()].shapeID)
          << "turning " << members[i].shapeID;
    }
  }
}

TEST(ShapeCatalogueTest, RotationMapsCellsInTheirOldOrder) {
  // 1102 is 0,0 1,0 2,0 2,1: turned, in the old order, 1,0 1,1 1,2 0,2.
  const std::vector<Coords> turned =
      Shape1010Utils::RotateClockwise(Shape1010Utils::GetShapeInfo(1102).coordsList);
  // A cell (row, column) goes to (last column - column, row). The last column is 1 here, so 2,1
  // becomes 0,2 and 0,0 becomes 1,0. Rows count upwards on the board, which makes this clockwise.
  EXPECT_EQ(turned, (std::vector<Coords>{{1, 0}, {1, 1}, {1, 2}, {0, 2}}));
  // The turned cells are no longer sorted, so the lookup must compare them regardless of order.
  EXPECT_EQ(Shape1010Utils::GetShapeByCoords(1100, turned)->shapeID, 1103);
  // Twice round a two-member group is the start again.
  Shape1010Info shape = Shape1010Utils::GetShapeInfo(1401);
  shape = *Shape1010Utils::GetRotatedShape(shape);
  EXPECT_EQ(shape.shapeID, 1402);
  EXPECT_EQ(Shape1010Utils::GetRotatedShape(shape)->shapeID, 1401);
}

TEST(ShapeCatalogueTest, CellsOfAnotherGroupOrSizeMatchNoMember) {
  // The horizontal bar turned is vertical, which its own one-member group does not hold.
  EXPECT_FALSE(Shape1010Utils::GetRotatedShape(Shape1010Utils::GetShapeInfo(2)));
  // Same cells as 3301, asked of the wrong group.
  EXPECT_FALSE(Shape1010Utils::GetShapeByCoords(3400, {{0, 0}, {0, 1}}));
  EXPECT_EQ(Shape1010Utils::GetShapeByCoords(3300, {{0, 1}, {0, 0}})->shapeID, 3301);
  EXPECT_EQ(Shape1010Utils::NO_MATCH_AFTER_ROTATION, "No match shape after rotation!");
}

// Lookups by id do not report an unknown one but return the first entry. A caller that must tell
// the difference has to ask IsKnownShape, or check for an empty member list.
TEST(ShapeCatalogueTest, UnknownIdsFallBackToTheFirstEntries) {
  EXPECT_EQ(Shape1010Utils::GetShapeInfo(0).shapeID, 1);
  EXPECT_EQ(Shape1010Utils::GetShapeInfo(9999).shapeID, 1);
  EXPECT_EQ(Shape1010Utils::GetFirstShapeOfGroup(4242).shapeID, 1);
  EXPECT_EQ(Shape1010Utils::GetFirstShapeOfGroup(2500).shapeID, 2501);
  EXPECT_TRUE(Shape1010Utils::GetShapesOfGroup(4242).empty());
  EXPECT_EQ(Shape1010Utils::GetUnlockCondition(4242).shapeGid, 1100);
  EXPECT_EQ(Shape1010Utils::GetUnlockCondition(3300).valueNeed, 100);
  EXPECT_FALSE(Shape1010Utils::IsKnownShape(20));
  EXPECT_TRUE(Shape1010Utils::IsKnownShape(3602));
}

TEST(ShapeCatalogueTest, DrawingOrderRunsByDescendingRowThenColumn) {
  // 17 is 0,2 1,2 2,0 2,1 2,2: the top row first, right to left; the anchor is its top right.
  const Shape1010Info s17 = Shape1010Utils::GetShapeInfo(17);
  EXPECT_EQ(Shape1010Utils::GetDrawingOrder(s17),
            (std::vector<Coords>{{2, 2}, {2, 1}, {2, 0}, {1, 2}, {0, 2}}));
  // Middle (1, 1): the anchor sits one pitch right of and above the shape's centre.
  EXPECT_EQ(Shape1010Utils::GetDragAnchorOffset(s17), (Point1010{100.f, 100.f}));
  // The tray pitch is 60 against 100 while dragging. Column 2 and row 0 lie one step right of and
  // below the middle, giving 60 and -60.
  EXPECT_EQ(Shape1010Utils::GetTrayBlockPos(s17, {0, 2}), (Point1010{60.f, -60.f}));
  const Shape1010Info bar = Shape1010Utils::GetShapeInfo(6);
  // Points hold x first, so the column comes before the row: a bar of four cells has its middle at
  // 1.5, 0. Its first cell then sits at (0 - 1.5) × 100 = -150.
  EXPECT_EQ(Shape1010Utils::GetShapeMiddle(bar), (Point1010{1.5f, 0.f}));
  EXPECT_EQ(Shape1010Utils::GetDragBlockPos(bar, {0, 0}), (Point1010{-150.f, 0.f}));
}

TEST(ShapeCatalogueTest, BoardAndTrayGeometry) {
  EXPECT_EQ(Utils1010::GetBlockPos(0, 0), (Point1010{-450.f, -450.f}));
  EXPECT_EQ(Utils1010::GetBlockPos(9, 9), (Point1010{450.f, 450.f}));
  // x comes from the column and y from the row: -450 + 7 × 100 = 250 and -450 + 2 × 100 = -250.
  EXPECT_EQ(Utils1010::GetBlockPos(Coords(2, 7)), (Point1010{250.f, -250.f}));
  EXPECT_EQ(Utils1010::GetShapeByIndex(0), (Point1010{-330.f, 0.f}));
  EXPECT_EQ(Utils1010::GetShapeByIndex(2), (Point1010{330.f, 0.f}));
  EXPECT_FALSE(Utils1010::IsGridValid(-1, 5));
  EXPECT_FALSE(Utils1010::IsGridValid(10, 0));
  EXPECT_FALSE(Utils1010::IsGridValid(0, 10));
  EXPECT_TRUE(Utils1010::IsGridValid(9, 9));
  EXPECT_EQ(Utils1010::GetGridName(3, 7), "3_7");
  EXPECT_EQ(Utils1010::CrushTextColor(3), 0xFFAD2D);
  // An index such as 42 still yields a colour instead of failing.
  EXPECT_EQ(Utils1010::CrushTextColor(42), 0x4ED9FF);
}

// A seeded uniform source as the game's random would be.
RandomRange Seeded(std::mt19937_64& engine) {
  // The engine is captured by reference, so it must outlive the returned function.
  return [&engine](int min, int max) {
    // The upper bound is exclusive. An empty range returns min, because the distribution below
    // requires its lower bound not to exceed its upper one.
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(engine);
  };
}

// Deals `draws` shapes and checks that exactly the expected ids come, each within five standard
// deviations of draws / expected.size() (a fair source fails this about once in 10^6 runs).
void ExpectUniformDeal(const std::vector<int32_t>& unlocked, const std::set<int>& expected) {
  std::mt19937_64 engine(20240310);
  const RandomRange rnd = Seeded(engine);
  // With 23 shapes this makes a mean of 10000 each and a standard deviation of about 98, so a
  // count may be off by about 489.
  constexpr int kDraws = 230000;
  std::map<int, int> counts;
  for (int i = 0; i < kDraws; ++i) ++counts[Shape1010Utils::GetRandomShape(unlocked, rnd).shapeID];
  const double p = 1.0 / static_cast<double>(expected.size());
  const double mean = kDraws * p;
  const double sd = std::sqrt(kDraws * p * (1 - p));
  std::set<int> seen;
  for (const auto& [id, n] : counts) {
    seen.insert(id);
    EXPECT_NEAR(n, mean, 5 * sd) << "shape " << id;
  }
  // A shape that is not dealt at all has no entry in the counts and skips the loop above; only
  // this comparison catches it.
  EXPECT_EQ(seen, expected);
}

TEST(ShapeDealingTest, NothingUnlockedDealsEachBasicShapeOneIn19) {
  std::set<int> basic;
  for (int id = 1; id <= 19; ++id) basic.insert(id);
  ExpectUniformDeal({}, basic);
}

// Each of the four members weighs as much as a basic shape, 19 + 4 = 23. Choosing a group evenly
// and then a member would give each of them 1 in 80 and fail.
TEST(ShapeDealingTest, Group1100UnlockedDealsEachOf23ShapesOneIn23) {
  std::set<int> eligible;
  for (int id = 1; id <= 19; ++id) eligible.insert(id);
  for (int id = 1101; id <= 1104; ++id) eligible.insert(id);
  ExpectUniformDeal({1100}, eligible);
}

TEST(ShapeDealingTest, EveryDealHasThreeSlotsInThreeColours) {
  std::mt19937_64 engine(7);
  const RandomRange rnd = Seeded(engine);
  for (int i = 0; i < 2000; ++i) {
    const std::vector<TrayShape1010> tray = Tray1010::Deal({1100, 3600}, rnd);
    ASSERT_EQ(tray.size(), 3u);
    std::set<int> colours;
    for (int slot = 0; slot < 3; ++slot) {
      EXPECT_EQ(tray[slot].slot, slot);
      EXPECT_TRUE(Shape1010Utils::IsKnownShape(tray[slot].shapeId));
      ASSERT_TRUE(Utils1010::IsColorValid(tray[slot].colorIndex));
      colours.insert(tray[slot].colorIndex);
    }
    // A set drops repeats, so three entries mean no two slots share a colour.
    EXPECT_EQ(colours.size(), 3u);
  }
}

TEST(ShapeDealingTest, AColourAlreadyDealtIsDrawnAgain) {
  // Per slot: the entry, the member, then colours until one is new.
  std::vector<int> script = {0, 0, 4, 0, 0, 4, 4, 6, 0, 0, 6, 4, 1};
  size_t next = 0;
  const RandomRange rnd = [&](int, int) { return script[next++]; };
  const std::vector<TrayShape1010> tray = Tray1010::Deal({}, rnd);
  // Using up all 13 values shows that a clash repeats only the colour draw, not the choice of
  // shape.
  EXPECT_EQ(next, script.size());
  EXPECT_EQ(tray, (std::vector<TrayShape1010>{{0, 1, 4}, {1, 1, 6}, {2, 1, 1}}));
}

}  // namespace
