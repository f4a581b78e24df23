// The bottle grid and scale by bottle count and capacity, bottle places and ball slots.
#include <gtest/gtest.h>

#include "games/ballsort/rules/bottle_layout.h"
#include "games/ballsort/rules/sort_level.h"

namespace {

TEST(BottleLayoutTest, GridAndScaleByBottlesAndCapacity) {
  const struct {
    int bottles, capacity, row, col;
    float scale;
  } cases[] = {
      {1, 4, 1, 1, 1},
      {5, 7, 1, 5, 1},
      {4, 7, 1, 4, 1},  // one row keeps scale 1
      {6, 4, 2, 3, 1},
      {7, 4, 2, 4, 1},
      {8, 4, 2, 4, 1},
      {9, 4, 2, 5, 1},
      {10, 4, 2, 5, 1},
      {11, 4, 2, 6, 0.8f},
      {12, 4, 2, 6, 0.8f},
      {13, 4, 2, 7, 0.7f},
      {14, 4, 2, 7, 0.7f},
      {15, 4, 2, 8, 0.65f},
      {16, 4, 2, 8, 0.65f},
      {0, 4, 2, 5, 1},
      {-3, 4, 2, 5, 1},
      {17, 4, 2, 5, 1},
      // Tall bottles cap the scale; the smaller value wins.
      {11, 5, 2, 6, 0.8f},
      {13, 5, 2, 7, 0.7f},
      {9, 5, 2, 5, 0.85f},
      {9, 6, 2, 5, 0.78f},
      {11, 6, 2, 6, 0.78f},
      {16, 6, 2, 8, 0.65f},
      {6, 7, 2, 3, 0.7f},
      {13, 7, 2, 7, 0.7f},
      {16, 7, 2, 8, 0.65f},
  };
  for (const auto& c : cases) {
    const BottleLayout layout(c.bottles, c.capacity);
    EXPECT_EQ(layout.row, c.row) << c.bottles << " of " << c.capacity;
    EXPECT_EQ(layout.col, c.col) << c.bottles << " of " << c.capacity;
    EXPECT_FLOAT_EQ(layout.scale, c.scale) << c.bottles << " of " << c.capacity;
    EXPECT_EQ(layout.bottleCount, c.bottles);
  }
  EXPECT_EQ(BottleLayout(11, 5).ToString(), "Row: 2,Col: 6,Scale: 0.8");
  EXPECT_EQ(BottleLayout(4, 7).ToString(), "Row: 1,Col: 4,Scale: 1");
}

TEST(BottleLayoutTest, SevenBottlesOfFourCentreEachRow) {
  const BallVec2 expected[] = {{-270, 340},  {-90, 340}, {90, 340},  {270, 340},
                               {-180, -340}, {0, -340},  {180, -340}};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(UtilsBall::GetBottlePos(4, i, 7), expected[i]) << i;
  }
}

TEST(BottleLayoutTest, FullLastRowsAndSingleRows) {
  // 8 bottles: the second row is full, so it is centred like the first.
  EXPECT_EQ(UtilsBall::GetBottlePos(4, 4, 8), (BallVec2{-270, -340}));
  // Three bottles of 7 in one row, on the centre line.
  EXPECT_EQ(UtilsBall::GetBottlePos(7, 0, 3), (BallVec2{-180, 0}));
  EXPECT_EQ(UtilsBall::GetBottlePos(7, 2, 3), (BallVec2{180, 0}));
  // 13 bottles of 7: rows of 7 and 6, row height 7 x 120 + 200.
  EXPECT_EQ(UtilsBall::GetBottlePos(7, 6, 13), (BallVec2{540, 520}));
  EXPECT_EQ(UtilsBall::GetBottlePos(7, 7, 13), (BallVec2{-450, -520}));
}

TEST(BottleLayoutTest, BallSlotsAndBottleArtFollowTheCapacity) {
  EXPECT_EQ(UtilsBall::BallSlotPos(4, 0), (BallVec2{0, -180}));
  EXPECT_EQ(UtilsBall::BallSlotPos(4, 3), (BallVec2{0, 180}));
  EXPECT_EQ(UtilsBall::BallSlotPos(7, 3), (BallVec2{0, 0}));
  EXPECT_EQ(UtilsBall::LiftedPos(4), (BallVec2{0, 360}));
  const BottleArt four = UtilsBall::ArtFor(4);
  EXPECT_EQ(four.bodySize, (BallVec2{150, 540}));
  EXPECT_EQ(four.contentSize, (BallVec2{160, 580}));
  EXPECT_EQ(four.capPos, (BallVec2{0, 260}));
  EXPECT_EQ(four.capLinePos, (BallVec2{1, 267}));
  const BottleArt seven = UtilsBall::ArtFor(7);
  EXPECT_EQ(seven.bodySize, (BallVec2{150, 900}));
  EXPECT_EQ(seven.capPos, (BallVec2{0, 440}));
}

}  // namespace
