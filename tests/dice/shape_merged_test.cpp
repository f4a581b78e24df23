// The shape catalogue: lookups, the quarter turn of a pair, the tray's stored form and the geometry
// of a shape.
#include "games/dice/rules/shape_merged_utils.h"

#include <gtest/gtest.h>

#include "games/dice/rules/tray_merged.h"

namespace {

// An unknown shape id (99) or group number (7) gives shape 1 instead of failing, so a caller
// cannot tell from the result that its lookup missed.
TEST(ShapeMergedTest, LookupsFallBackToTheSingleDie) {
  EXPECT_EQ(ShapeMergedUtils::GetShapeInfo(99).shapeID, 1);
  EXPECT_EQ(ShapeMergedUtils::GetFirstShapeOfGroup(7).shapeID, 1);
  EXPECT_EQ(ShapeMergedUtils::GetFirstShapeOfGroup(2).shapeID, 11);
  EXPECT_EQ(ShapeMergedUtils::GetShapesOfGroup(2).size(), 4u);
  EXPECT_FALSE(ShapeMergedUtils::GetShapeInfo(1).rotatable);
  // A shape that cannot turn gives an empty optional, not itself, so callers must test the result
  // before using it.
  EXPECT_FALSE(ShapeMergedUtils::GetRotatedShape(ShapeMergedUtils::GetShapeInfo(1)));
}

TEST(ShapeMergedTest, AQuarterTurnCyclesThePairAndKeepsNumbersWithTheirCells) {
  ShapeMergedInfo shape = ShapeMergedUtils::GetShapeInfo(11);
  const int order[] = {12, 13, 14, 11};
  // Each turn starts from the previous result, so the four steps walk 11, 12, 13, 14 and close the
  // circle at 11.
  for (int next : order) {
    const std::optional<ShapeMergedInfo> turned = ShapeMergedUtils::GetRotatedShape(shape);
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->shapeID, next);
    shape = *turned;
  }
  // 11 with (3, 5): 3 on the left. As 12, die 0 (the 3) is on top.
  const ShapeMergedInfo vertical = ShapeMergedUtils::GetShapeInfo(12);
  // Places are measured from the middle of the shape with y upwards: die 0 sits at 90 and die 1 at
  // -90.
  EXPECT_GT(ShapeMergedUtils::GetBlockPosInShape(vertical, vertical.coordsList[0]).y,
            ShapeMergedUtils::GetBlockPosInShape(vertical, vertical.coordsList[1]).y);
}

TEST(ShapeMergedTest, CellListsMatchPositionByPosition) {
  // The same two cells in the two orders are two different shapes.
  const std::vector<DiceCell> topFirst = {{1, 0}, {0, 0}};
  const std::vector<DiceCell> bottomFirst = {{0, 0}, {1, 0}};
  // The position in the list is the die's index, which also selects its face. A match that ignored
  // the order would take 12 for 14 and swap the two faces.
  EXPECT_EQ(ShapeMergedUtils::GetShapeByCoords(2, topFirst)->shapeID, 12);
  EXPECT_EQ(ShapeMergedUtils::GetShapeByCoords(2, bottomFirst)->shapeID, 14);
  // The group limits the search: these cells are shape 14 in group 2 but match nothing in group 1.
  EXPECT_FALSE(ShapeMergedUtils::GetShapeByCoords(1, bottomFirst));
  const std::vector<DiceCell> diagonal = {{0, 0}, {1, 1}};
  EXPECT_FALSE(ShapeMergedUtils::GetShapeByCoords(2, diagonal));
}

TEST(ShapeMergedTest, TheCentreAndPlacesOfDiceInAShape) {
  // The middle is in cells (x the column, y the row), die 0 in board units with 180 between
  // neighbours. Shape 13 has die 0 in column 1, so x is (1 - 0.5) * 180 = 90.
  const struct {
    int shape;
    DicePoint middle, die0;
  } cases[] = {
      {1, {0, 0}, {0, 0}},      {11, {0.5f, 0}, {-90, 0}}, {12, {0, 0.5f}, {0, 90}},
      {13, {0.5f, 0}, {90, 0}}, {14, {0, 0.5f}, {0, -90}},
  };
  for (const auto& c : cases) {
    const ShapeMergedInfo info = ShapeMergedUtils::GetShapeInfo(c.shape);
    EXPECT_EQ(ShapeMergedUtils::GetShapeMiddle(info), c.middle) << c.shape;
    EXPECT_EQ(ShapeMergedUtils::GetBlockPosInShape(info, info.coordsList[0]), c.die0) << c.shape;
  }
}

TEST(ShapeMergedTest, TrayStoredForm) {
  EXPECT_EQ((TrayShapeMerged{0, 12, {3, 5}}).ToStoredString(), "0,12,3,5");
  EXPECT_EQ((TrayShapeMerged{0, 1, {4, 2}}).ToStoredString(), "0,1,4,2");
  const struct {
    // Slot, shape id, then at least one face from 1 to 7 for each die. A surplus face is accepted,
    // as in {0, 1, 4, 2} for a single die.
    std::vector<int> list;
    bool valid;
  } cases[] = {
      {{0, 1, 4, 2}, true},   {{0, 12, 3, 5}, true}, {{0, 11, 3}, false},  // a die without a face
      {{1, 1, 4}, false},                                                  // no such slot
      {{0, 15, 3, 5}, false},                                              // no such shape
      {{0, 1, 8}, false},     {{0, 1, 0}, false},    {{0}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TrayShapeMerged::FromStoredList(c.list).has_value(), c.valid) << c.list.size();
}

}  // namespace
