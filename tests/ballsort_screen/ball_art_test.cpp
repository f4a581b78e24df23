// The ball pictures: the generator's colour check passes its floors, and the shipped pictures are
// the ones the generator writes (a palette change that was not written out shows here).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(BallArt, ColoursStayApartAndTheShippedPicturesAreTheGeneratorsOwn) {
  if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  const fs::path assets = PUZZLE_ASSETS;
  const fs::path script = assets.parent_path() / "tools" / "ball_art" / "make_ball_art.py";
  const fs::path out = fs::path(::testing::TempDir()) / "ball_art_test";
  fs::remove_all(out);
  const std::string command =
      "python3 '" + script.string() + "' --check '" + out.string() + "' > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << "a pair of ball colours is too close";
  int compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out / "Images" / "ball")) {
    if (!entry.is_regular_file()) continue;
    const fs::path shipped = assets / fs::relative(entry.path(), out);
    EXPECT_EQ(Read(entry.path()), Read(shipped)) << shipped << " differs from the generator's";
    ++compared;
  }
  EXPECT_GT(compared, 55) << "five themes of eleven colours at least";
  fs::remove_all(out);
}

}  // namespace
