// Where levels come from: the built-in table, the level files, the one-file cache and what a
// missing or damaged file gives.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "games/ballsort/rules/sort_level_config.h"

namespace {

// Level files in memory; line i of file n is a level string naming its level in its first field.
class LevelFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int file = 5; file < 70; ++file) {
      std::string text;
      for (int line = 0; line < 100; ++line) {
        text += std::to_string(file * 100 + line + 1) + ",2,3;a,a,b,b\n";
      }
      files_["Data/" + std::to_string(file)] = text;
    }
    // The source looks into files_ at each call, so a test can still change the files before its
    // first lookup. The name is recorded before the search, so requests for missing files are
    // counted as well.
    SortLevelConfig::SetTextSource([this](const std::string& name) -> std::optional<std::string> {
      reads_.push_back(name);
      auto it = files_.find(name);
      if (it == files_.end()) return std::nullopt;
      return it->second;
    });
  }
  // The source holds a pointer to this fixture, which is destroyed after each test, so it must not
  // stay installed.
  void TearDown() override { SortLevelConfig::SetTextSource(nullptr); }

  // The level number written in the record's level string.
  static int Written(int level) { return std::stoi(*SortLevelConfig::LevelString(level)); }

  std::map<std::string, std::string> files_;
  std::vector<std::string> reads_;
};

TEST_F(LevelFiles, LevelsMapToTheTableAndToFilesByHundreds) {
  EXPECT_EQ(*SortLevelConfig::LevelString(500), SortLevelConfig::LEVEL_CONFIG[499]);
  EXPECT_TRUE(reads_.empty());
  const struct {
    int level, file, line;
  } cases[] = {{501, 5, 0}, {650, 6, 49}, {600, 5, 99}, {7000, 69, 99}};
  for (const auto& c : cases) {
    EXPECT_EQ(SortLevelConfig::FileOf(c.level), c.file) << c.level;
    EXPECT_EQ(SortLevelConfig::LineOf(c.level), c.line) << c.level;
    EXPECT_EQ(Written(c.level), c.file * 100 + c.line + 1) << c.level;
    EXPECT_EQ(reads_.back(), "Data/" + std::to_string(c.file)) << c.level;
  }
}

TEST_F(LevelFiles, LevelNumbersAreClampedBeforeTheLookup) {
  EXPECT_EQ(SortLevelConfig::GetLevelStr(7001).level, 7000);
  EXPECT_EQ(SortLevelConfig::GetLevelStr(123456).level, 7000);
  // LevelString clamps by itself, not only GetLevelStr.
  EXPECT_EQ(Written(99999), 7000);
  EXPECT_EQ(SortLevelConfig::GetLevelStr(-4).level, 1);
  EXPECT_EQ(SortLevelConfig::GetLevelStr(0).capacity, SortLevelConfig::GetLevelStr(1).capacity);
  const SortLevelInfo info = SortLevelConfig::GetLevelStr(650);
  EXPECT_EQ(info.level, 650);
  // Themes cycle through five by level: (650 - 1) mod 5 + 1 = 5.
  EXPECT_EQ(info.theme, 5);
  EXPECT_EQ(info.problem, "");
}

TEST_F(LevelFiles, OneFileIsCachedAtATime) {
  SortLevelConfig::GetLevelStr(501);
  SortLevelConfig::GetLevelStr(560);
  SortLevelConfig::GetLevelStr(600);
  // Levels 501, 560 and 600 all lie in Data/5, so the first lookup serves the other two.
  EXPECT_EQ(reads_.size(), 1u);
  EXPECT_EQ(SortLevelConfig::levelCache.size(), 100u);
  EXPECT_EQ(SortLevelConfig::levelCache.begin()->first, 501);
  SortLevelConfig::GetLevelStr(601);
  EXPECT_EQ(reads_, (std::vector<std::string>{"Data/5", "Data/6"}));
  EXPECT_EQ(SortLevelConfig::levelCache.begin()->first, 601);
  // Data/6 has replaced Data/5 in the cache, so going back costs a third read.
  SortLevelConfig::GetLevelStr(599);
  EXPECT_EQ(reads_.size(), 3u);
}

TEST_F(LevelFiles, AMissingFileOrBadLineGivesABuiltInStandIn) {
  files_.erase("Data/37");
  files_["Data/38"] = "3801,2,3;a,a,b,b\nnot a level\n";
  const struct {
    int level;
    const char* mentions;
  } cases[] = {
      {3705, "Data/37 is missing"},
      {3802, "level 3802: "},
      {3850, "Data/38 has no line 49"},
  };
  for (const auto& c : cases) {
    const SortLevelInfo info = SortLevelConfig::GetLevelStr(c.level);
    EXPECT_NE(info.problem.find(c.mentions), std::string::npos) << info.problem;
    EXPECT_NE(info.problem.find("is played instead"), std::string::npos) << info.problem;
    // The record keeps the number that was asked for although its bottles come from another level,
    // and it has to pass Check() so that it can be played.
    EXPECT_EQ(info.level, c.level);
    EXPECT_EQ(info.Check(), "") << c.level;
    EXPECT_GE(info.bottleCount, 2);
  }
  // A missing file is asked for once, not at every lookup.
  const size_t reads = reads_.size();
  // Data/38 is still cached from the last case, so even a level it has no line for needs no new
  // read.
  SortLevelConfig::GetLevelStr(3805);
  EXPECT_EQ(reads_.size(), reads);
  SortLevelConfig::GetLevelStr(3706);
  SortLevelConfig::GetLevelStr(3707);
  // Only level 3706 caused a read: the absence of Data/37 is remembered for 3707.
  EXPECT_EQ(reads_.size(), reads + 1);
  // A bad line spoils only its own level; the sound line before it still loads without a problem.
  EXPECT_EQ(SortLevelConfig::GetLevelStr(3801).problem, "");
}

TEST(SortLevelConfigTest, WithoutASourceFileLevelsStillPlay) {
  SortLevelConfig::SetTextSource(nullptr);
  // With no source at all, a file level takes the same way out as a missing file: a problem is
  // noted and a playable level is given.
  const SortLevelInfo info = SortLevelConfig::GetLevelStr(2500);
  EXPECT_NE(info.problem, "");
  EXPECT_EQ(info.Check(), "");
  EXPECT_EQ(SortLevelConfig::GetLevelStr(499).problem, "");
}

TEST(SortLevelConfigTest, TheBuiltInTableIsPlayable) {
  // No source is needed here because levels below LEVEL_IN_FILE come from the table.
  for (int level = 1; level < SortLevelConfig::LEVEL_IN_FILE; ++level) {
    const SortLevelInfo info = SortLevelConfig::GetLevelStr(level);
    ASSERT_EQ(info.problem, "") << level;
  }
  EXPECT_EQ(SortLevelConfig::LEVEL_CONFIG[0], "1,4,2;a,a,a,-1,a,-1,-1,-1");
}

}  // namespace
