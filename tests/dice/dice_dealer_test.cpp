// Dealing: the shape drawn for the tray, the candidate faces, the sparse-board shuffle, the
// board-following rule and its score thresholds.
#include "games/dice/rules/dice_dealer.h"

#include <gtest/gtest.h>

#include <set>

#include "dice_test_support.h"

namespace {

TEST(DiceDealerTest, ATrayDrawOfOneGivesAPairElseASingleDie) {
  const struct {
    int first, member, shape;
  } cases[] = {{1, 0, 11}, {1, 3, 14}, {2, 0, 1}, {3, 0, 1}};
  for (const auto& c : cases) {
    ScriptedRandom rnd({c.first, c.member});
    EXPECT_EQ(ShapeMergedUtils::GetRandomShape2Fill(rnd.Fn()).shapeID, c.shape) << c.first;
    EXPECT_EQ(rnd.ranges.front(), (std::pair<int, int>{1, 4}));
  }
}

TEST(DiceDealerTest, DealtPairsNeverRepeatAFaceAndStayWithinTheCandidates) {
  std::mt19937 gen(7);
  const DiceRandom rnd = Seeded(gen);
  const struct {
    std::vector<std::string> rows;
    int score;
    int highest;  // the highest face that may be dealt
  } boards[] = {
      {{".....", ".....", ".....", ".....", "1...."}, 0, 3},
      {{".....", ".....", ".....", ".....", "5...."}, 0, 5},
      {{"12345", "1234.", ".....", ".....", "....."}, 0, 5},     // follows the board at times
      {{"66666", "6666.", ".....", ".....", "....."}, 2000, 7},  // one face: filled up
      {{"77777", "7777.", "6....", ".....", "....."}, 2000, 7},  // a frequent 7, rarely dealt
      {{"12121", "21212", "12...", ".....", "....."}, 300, 3},
  };
  for (const auto& b : boards) {
    const DiceBoard board = BoardFrom(b.rows);
    for (int i = 0; i < 2000; ++i) {
      const std::vector<int> faces = DiceDealer::GenerateNumbers(board, 2, b.score, rnd);
      ASSERT_GE(faces.size(), 2u);
      ASSERT_NE(faces[0], faces[1]) << b.rows[0];
      for (int f : faces) ASSERT_TRUE(f >= 1 && f <= b.highest) << f << " on " << b.rows[0];
    }
  }
}

TEST(DiceDealerTest, ASevenJoinsTheCandidatesOnlyOnItsRareDraw) {
  const DiceBoard board = BoardFrom({".....", ".....", ".....", ".....", "6...."});
  // Draws: the 7 check, then one sort key per candidate; the 7's key is the smallest.
  ScriptedRandom lucky({1, 9, 9, 9, 9, 9, 9, 0});
  EXPECT_EQ(DiceDealer::GenerateNumbers(board, 1, 0, lucky.Fn()), (std::vector<int>{7}));
  EXPECT_EQ(lucky.ranges.front(), (std::pair<int, int>{1, 120}));
  ScriptedRandom unlucky({2, 9, 9, 9, 9, 9, 0});
  EXPECT_EQ(DiceDealer::GenerateNumbers(board, 1, 0, unlucky.Fn()), (std::vector<int>{6}));
}

TEST(DiceDealerTest, AFullerBoardFollowsItsFacesWhenTheDrawBeatsTheThreshold) {
  // Ten dice: four 3s, three 5s, two 1s, a 4; the highest face 5 gives no 7 check.
  const DiceBoard board = BoardFrom({"33335", "55114", ".....", ".....", "....."});
  const struct {
    int score, draw;
    std::vector<int> faces;
  } cases[] = {
      {0, 30, {3, 5}},    // 30 > 29: the most frequent, then the second
      {201, 27, {3, 5}},  // 27 > 26
      {1501, 16, {3, 5}},
  };
  for (const auto& c : cases) {
    ScriptedRandom rnd({c.draw});
    EXPECT_EQ(DiceDealer::GenerateNumbers(board, 1, c.score, rnd.Fn()), c.faces) << c.score;
  }
  // At or below the threshold: a shuffle of 1 to 5 (keys make 4 first).
  ScriptedRandom shuffle({29, 5, 5, 5, 0, 5});
  EXPECT_EQ(DiceDealer::GenerateNumbers(board, 1, 0, shuffle.Fn()), (std::vector<int>{4}));

  const struct {
    int score, threshold;
  } thresholds[] = {{0, 29},   {200, 29},  {201, 26},  {500, 26},  {501, 23}, {750, 23},
                    {751, 22}, {1000, 22}, {1001, 19}, {1500, 19}, {1501, 15}};
  for (const auto& t : thresholds) EXPECT_EQ(DiceDealer::FollowThreshold(t.score), t.threshold);
}

TEST(DiceDealerTest, ASparseBoardShufflesWhateverTheScore) {
  const DiceBoard board = BoardFrom({"3333.", "5555.", ".....", ".....", "....."});  // eight dice
  ScriptedRandom rnd({9, 9, 0, 9, 9});
  EXPECT_EQ(DiceDealer::GenerateNumbers(board, 1, 5000, rnd.Fn()), (std::vector<int>{3}));
  EXPECT_EQ(rnd.ranges.size(), 5u);  // only the sort keys of 1 to 5
}

TEST(DiceDealerTest, AMostFrequentSevenNeedsItsOwnDraw) {
  // Seven 7s, two 2s: a 6 or 7 on the board, so the first draw is the 7 check.
  const DiceBoard board = BoardFrom({"77777", "7722.", ".....", ".....", "....."});
  ScriptedRandom skipped({2, 39, 0});
  EXPECT_EQ(DiceDealer::GenerateNumbers(board, 2, 0, skipped.Fn()), (std::vector<int>{2, 1}));
  ScriptedRandom taken({2, 39, 1});
  EXPECT_EQ(DiceDealer::GenerateNumbers(board, 2, 0, taken.Fn()), (std::vector<int>{7, 2}));
}

TEST(DiceDealerTest, ARefreshDealsTheMostFrequentFace) {
  const DiceBoard board = BoardFrom({".....", ".....", "44...", "2....", "....."});
  ScriptedRandom rnd({});
  EXPECT_EQ(DiceDealer::RefreshShape(board, 0, rnd.Fn()), (TrayShapeMerged{0, 1, {4}}));
  const TrayShapeMerged onEmpty = DiceDealer::RefreshShape(DiceBoard{}, 0, rnd.Fn());
  EXPECT_EQ(onEmpty.shapeID, 1);
  ASSERT_EQ(onEmpty.numbers.size(), 1u);
  EXPECT_TRUE(onEmpty.numbers[0] >= 1 && onEmpty.numbers[0] <= 3);
}

}  // namespace
