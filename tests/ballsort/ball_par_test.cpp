// Par of every shipped level against its certificate, and the stars a finished level earns.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "games/ballsort/rules/ball_catalogue.h"
#include "games/ballsort/rules/ball_par.h"
#include "tests/ballsort/ball_test_data.h"

namespace {

using balltest::kAssets;
using balltest::kCertificates;

SortLevelInfo Played(int level) {
  SortLevelInfo info;
  info.level = level;
  return info;
}

TEST(BallParTest, ParIsTheCertificateLengthOfEveryShippedLevel) {
  // The certificates are shortest solutions, so a stale table shows here.
  const auto certificates = SortLevelConfig::FolderSource(kCertificates);
  const int files = SortLevelConfig::TOTAL_LEVEL / SortLevelConfig::LEVELS_PER_FILE;
  for (int file = 0; file < files; ++file) {
    std::istringstream lines(certificates(BallCertificate::FileName(file)).value_or(""));
    std::string line;
    for (int k = 0; k < SortLevelConfig::LEVELS_PER_FILE; ++k) {
      const int level = file * SortLevelConfig::LEVELS_PER_FILE + k + 1;
      ASSERT_TRUE(std::getline(lines, line)) << level;
      const auto moves = BallCertificate::Decode(line);
      ASSERT_TRUE(moves) << level;
      ASSERT_EQ(BallPar::Of(Played(level)), static_cast<int>(moves->size())) << level;
    }
  }
}

TEST(BallParTest, LevelsPastTheLastShareItsParAndStandInsHaveNone) {
  EXPECT_EQ(BallPar::Of(Played(9000)), BallPar::Of(Played(SortLevelConfig::TOTAL_LEVEL)));
  EXPECT_EQ(BallPar::Of(Played(1)), 1);
  SortLevelInfo standIn = Played(650);
  standIn.problem = "Data/6 is missing";
  EXPECT_EQ(BallPar::Of(standIn), std::nullopt);
}

TEST(BallParTest, StarsAtTheBoundaries) {
  const struct {
    int moves;
    std::optional<int> par;
    int stars;
  } cases[] = {
      {37, 37, 3},
      {30, 37, 3},  // an extra bottle can beat par
      {38, 37, 2},
      {46, 37, 2},  // 46.25 is par + 25 %
      {47, 37, 1},
      {200, 37, 1},
      {5, 4, 2},  // exactly par + 25 %
      {6, 4, 1},
      {1, 1, 3},
      {2, 1, 1},  // a quarter of one move is less than one
      {20, std::nullopt, 0},
      {0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BallPar::Stars(c.moves, c.par), c.stars)
        << c.moves << " moves, par " << c.par.value_or(-1);
  }
}

TEST(BallParTest, ABestRecordOnlyGrows) {
  std::map<int, int> best;
  EXPECT_TRUE(BallPar::KeepBest(best, 12, 2));
  EXPECT_FALSE(BallPar::KeepBest(best, 12, 1));
  EXPECT_FALSE(BallPar::KeepBest(best, 12, 2));
  EXPECT_TRUE(BallPar::KeepBest(best, 12, 3));
  EXPECT_FALSE(BallPar::KeepBest(best, 40, 0));  // no par, no record
  EXPECT_EQ(best, (std::map<int, int>{{12, 3}}));
}

}  // namespace
