// The shipped catalogue: certificates, the level plan, and every level replayed.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "games/ballsort/rules/ball_catalogue.h"
#include "games/ballsort/rules/ball_level_plan.h"
#include "games/ballsort/rules/ball_solver.h"
#include "tests/ballsort/ball_test_data.h"

namespace {

using balltest::kAssets;
using balltest::kCertificates;

// Each move is two lower case hex digits, the bottle it leaves and then the bottle it goes to.
// Move 12 to 15 becomes "cf", so the three moves join into "10cf09".
TEST(BallCertificateTest, EncodeAndDecode) {
  const std::vector<BallMove> moves = {{1, 0}, {12, 15}, {0, 9}};
  EXPECT_EQ(BallCertificate::Encode(moves), "10cf09");
  EXPECT_EQ(BallCertificate::Decode("10cf09"), moves);
  EXPECT_EQ(BallCertificate::Decode(""), std::vector<BallMove>{});
  // Decoding must report failure rather than return a partial list: an odd number of digits, a
  // character outside hex and an upper case digit are each refused.
  EXPECT_FALSE(BallCertificate::Decode("1"));
  EXPECT_FALSE(BallCertificate::Decode("1g"));
  EXPECT_FALSE(BallCertificate::Decode("1A"));
}

TEST(BallCertificateTest, CheckReplaysWithThePlayRules) {
  // Four balls to a bottle, with the last one on top: [a,a,b,b], [b,b,a,a] and an empty bottle.
  // The first case takes two b out to bottle 2, two a over to bottle 0 and then the last two b to
  // bottle 2.
  const SortLevelInfo level(2, "2,4,3;a,a,b,b,b,b,a,a");
  const struct {
    std::vector<BallMove> moves;
    const char* problem;
  } cases[] = {
      {{{0, 2}, {0, 2}, {1, 0}, {1, 0}, {1, 2}, {1, 2}}, ""},
      {{{0, 2}, {0, 2}, {1, 0}, {1, 0}, {1, 2}}, "not sorted after the last move"},
      {{{0, 1}}, "move 1 (0 to 1) is not allowed"},
      {{{0, 2}, {0, 2}, {1, 0}, {1, 0}, {1, 2}, {1, 2}, {2, 1}}, "sorted before move 7"},
      {{{0, 5}}, "move 1 (0 to 5) is not allowed"},
  };
  // An empty text means the certificate holds. The cases cover stopping one move short, moving
  // onto a full bottle, going on after the level is sorted, and naming a bottle that does not
  // exist.
  for (const auto& c : cases) EXPECT_EQ(BallCertificate::Check(level, c.moves), c.problem);
  EXPECT_NE(BallCertificate::Check(SortLevelInfo(1, "1,2,2;a"), {}), "");
}

TEST(BallLevelPlanTest, ShapesFollowTheRanges) {
  // Shape values are capacity, bottles and colours, so {4, 5, 3} for level 3 leaves 5 - 3 = 2
  // spare bottles. Levels 301 and 302 sit on either side of a change of capacity.
  const struct {
    int level;
    LevelShape shape;
  } cases[] = {
      {1, {4, 2, 1}},     {2, {4, 3, 2}},      {3, {4, 5, 3}},     {8, {4, 7, 5}},
      {9, {4, 8, 6}},     {15, {4, 5, 4}},     {20, {4, 6, 5}},    {75, {4, 7, 6}},
      {51, {4, 9, 7}},    {301, {4, 13, 11}},  {302, {5, 12, 10}}, {500, {5, 12, 10}},
      {501, {5, 12, 10}}, {7000, {7, 13, 11}},
  };
  for (const auto& c : cases) EXPECT_EQ(BallLevelPlan::ShapeOf(c.level), c.shape) << c.level;
  int twoSpare = 0;
  for (int level = 1; level <= SortLevelConfig::TOTAL_LEVEL; ++level) {
    const LevelShape s = BallLevelPlan::ShapeOf(level);
    ASSERT_LE(s.colors, 11) << level;
    ASSERT_LE(s.bottles, 15) << level;  // room for the extra bottle in the layouts
    if (s.Spare() == 2) ++twoSpare;
    // Fewer than two spare bottles is exactly what marks a challenge level, so the two functions
    // have to change together.
    EXPECT_EQ(BallLevelPlan::IsChallenge(level), s.Spare() < 2) << level;
  }
  EXPECT_EQ(twoSpare, SortLevelConfig::TOTAL_LEVEL - 5);  // all but 1, 2, 15, 20 and 75
}

TEST(BallLevelPlanTest, FillsDependOnSeedLevelAndAttemptOnly) {
  // The arguments are seed, level and attempt. The same three must give the same fill again, while
  // a new attempt or a new seed must give another one.
  const BallPosition a = BallLevelPlan::RandomFill(7000, 640, 3);
  EXPECT_EQ(a, BallLevelPlan::RandomFill(7000, 640, 3));
  EXPECT_NE(a, BallLevelPlan::RandomFill(7000, 640, 4));
  EXPECT_NE(a, BallLevelPlan::RandomFill(7001, 640, 3));
  const LevelShape shape = BallLevelPlan::ShapeOf(640);
  ASSERT_EQ(a.bottles.size(), static_cast<size_t>(shape.bottles));
  std::map<int, int> count;
  for (int b = 0; b < shape.bottles; ++b) {
    const auto& bottle = a.bottles[static_cast<size_t>(b)];
    // A fresh fill puts the balls in the first bottles, one full bottle per colour, and leaves the
    // spare ones at the end empty.
    EXPECT_EQ(static_cast<int>(bottle.size()), b < shape.colors ? shape.capacity : 0);
    for (int c : bottle) ++count[c];
  }
  EXPECT_EQ(static_cast<int>(count.size()), shape.colors);
  // Every colour needs exactly one bottle's worth of balls, or the level could never be sorted.
  for (auto [c, n] : count) EXPECT_EQ(n, shape.capacity);
}

TEST(BallLevelPlanTest, SameLevelSeesThroughBottleOrderAndColourNames) {
  const BallPosition a{3, {{1, 1, 2}, {2, 3, 3}, {3, 2, 1}, {}}};
  const BallPosition renamed{3, {{}, {3, 1, 1}, {1, 3, 2}, {2, 2, 3}}};  // 1->2, 2->3, 3->1
  // Same bottle patterns, but no renaming turns one into the other.
  const BallPosition other{3, {{1, 1, 2}, {2, 3, 3}, {3, 1, 2}, {}}};
  EXPECT_TRUE(BallLevelPlan::SameLevel(a, renamed));
  EXPECT_EQ(BallLevelPlan::Signature(a), BallLevelPlan::Signature(renamed));
  // Equal signatures do not prove equal levels. The signature can rule a pair out, but SameLevel
  // has to settle the pairs that share one.
  EXPECT_EQ(BallLevelPlan::Signature(a), BallLevelPlan::Signature(other));
  EXPECT_FALSE(BallLevelPlan::SameLevel(a, other));
  // The empty bottle counts: the same balls with one bottle less are a different level.
  EXPECT_FALSE(BallLevelPlan::SameLevel(a, BallPosition{3, {{1, 1, 2}, {2, 3, 3}, {3, 2, 1}}}));
}

TEST(BallCatalogueTest, EveryLevelIsReplayedFromItsCertificate) {
  const CatalogueReport report = BallCatalogue::VerifyAll(
      SortLevelConfig::FolderSource(kAssets), SortLevelConfig::FolderSource(kCertificates));
  for (const std::string& failure : report.failures) ADD_FAILURE() << failure;
  // An empty failure list would also come from a run that read no levels, so both counts must
  // reach the total.
  EXPECT_EQ(report.levels, SortLevelConfig::TOTAL_LEVEL);
  EXPECT_EQ(report.verified, SortLevelConfig::TOTAL_LEVEL);
}

TEST(BallCatalogueTest, TheHandMadeLevelsAreTheTablesFirst) {
  for (int level : {1, 2, 3, 15}) {
    // The table starts at level 1, so level 15 is entry 14.
    EXPECT_EQ(SortLevelConfig::LEVEL_CONFIG[static_cast<size_t>(level - 1)],
              *BallLevelPlan::FixedLevel(level));
  }
}

// measures.tsv: level, capacity, bottles, colours, optimal, reachable, solvable, traps, choices.
std::map<int, std::vector<long long>> Measures() {
  // If the file cannot be opened, no line is read and the map stays empty, which the size check in
  // the shortest solution test reports.
  std::ifstream in(kCertificates / "measures.tsv");
  std::map<int, std::vector<long long>> rows;
  std::string line;
  // The first line holds the column names and is dropped.
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::vector<long long> row;
    for (long long v; fields >> v;) row.push_back(v);
    // Reading a row stops at the first field that is not a whole number, and a row without exactly
    // nine numbers is left out. If a level appears twice, the later row wins.
    if (row.size() == 9) rows[static_cast<int>(row[0])] = row;
  }
  return rows;
}

TEST(BallCatalogueTest, CertificatesAreShortestSolutions) {
  // Certificates are as long as the optimal counts recorded for them; for a sample of levels the
  // solver finds that count again.
  const auto measures = Measures();
  ASSERT_EQ(measures.size(), static_cast<size_t>(SortLevelConfig::TOTAL_LEVEL));
  // GetLevelStr reads through this shared source, so it must point at the shipped files before the
  // loop, and it is reset once the sample is done.
  SortLevelConfig::SetTextSource(SortLevelConfig::FolderSource(kAssets));
  std::set<int> sample = {1, 2, 3, 15, 20, 75};
  // Steps of 49 give 10, 59, 108 and so on up to 500. With the six levels above and the six from
  // the next loop, 23 levels are solved.
  for (int level = 10; level <= 500; level += 49) sample.insert(level);
  // Levels past 1000 take the solver up to a second each: those are left to the generator.
  for (int level = 501; level <= 1000; level += 99) sample.insert(level);
  for (int level : sample) {
    const BallPosition position = BallPosition::FromLevel(SortLevelConfig::GetLevelStr(level));
    const SolveResult result = BallSolver::Optimal(position);
    ASSERT_EQ(result.status, SolveStatus::Solved) << level;
    // Column 4 is the recorded optimal count. Only the length is compared, since a level can have
    // several shortest solutions.
    EXPECT_EQ(static_cast<long long>(result.moves.size()), measures.at(level)[4]) << level;
  }
  SortLevelConfig::SetTextSource(nullptr);
}

TEST(BallCatalogueTest, DifficultyGrowsAlongTheCatalogue) {
  // Medians by block of 500 levels: more moves, and no easier share of solvable positions
  // than far earlier blocks.
  const auto measures = Measures();
  std::vector<double> optimal;
  std::vector<double> share;
  for (int from = 1; from <= SortLevelConfig::TOTAL_LEVEL; from += 500) {
    std::vector<double> o;
    std::vector<double> s;
    // Blocks run 1 to 500, 501 to 1000 and so on. Each needs a row for all of its 500 levels,
    // because at() throws on a missing one.
    for (int level = from; level < from + 500; ++level) {
      const auto& row = measures.at(level);
      o.push_back(static_cast<double>(row[4]));
      // Solvable over reachable positions, converted first because whole number division would
      // give 0 for every share below 1.
      s.push_back(static_cast<double>(row[6]) / static_cast<double>(row[5]));
    }
    std::sort(o.begin(), o.end());
    std::sort(s.begin(), s.end());
    // With 500 values this takes index 250, the upper of the two middle ones.
    optimal.push_back(o[o.size() / 2]);
    share.push_back(s[s.size() / 2]);
  }
  for (size_t i = 1; i < optimal.size(); ++i) {
    EXPECT_GE(optimal[i], optimal[i - 1]) << "block " << i;
    // Moves are compared with the block just before, but the share only with the first block, so
    // it may rise and fall between later blocks.
    EXPECT_LE(share[i], share[0]) << "block " << i;
  }
}

}  // namespace
