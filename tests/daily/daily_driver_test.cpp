// The daily tasks in the real program under the headless driver: the login reward collected from
// the hub's dialog, and the next UTC day's first launch starting the tasks over.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr long long kDay = 86400;
constexpr long long kStart = 739000LL * kDay + 3600;  // one in the morning, UTC

class DailyDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("daily-driver-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
           std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // One launch on the same data folder at the given clock; the output lines.
  std::vector<std::string> Run(const std::string& script, long long clock) {
    const fs::path file = dir / "script.txt";
    std::ofstream(file) << script;
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") +
                            PUZZLE_BINARY + " --headless --clock " + std::to_string(clock) +
                            " --data-dir " + (dir / "data").string() + " --script " +
                            file.string() + " 2>" + (dir / "stderr.txt").string();
    std::string out;
    FILE* pipe = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf;
    for (size_t n; (n = fread(buf.data(), 1, buf.size(), pipe)) > 0;) out.append(buf.data(), n);
    EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 0) << std::ifstream(dir / "stderr.txt").rdbuf();
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  fs::path dir;
};

TEST_F(DailyDriverTest, TheLoginRewardIsCollectedOncePerUtcDay) {
  const std::string collect =
      "wait 2\n"
      "press OnClickDaily\n"
      "wait 1\n"
      "button OnClickGet\n"
      "press OnClickGet\n"
      "pref get KEY_DAILY_TASK_DATA_1\n"
      "button OnClickGet\n";
  EXPECT_EQ(Run(collect, kStart),
            (std::vector<std::string>{"{\"visible\": true, \"interactable\": true}", "1", "null"}));
  const std::string coins = "wait 2\npref get KEY_GOODS_COIN\npref get KEY_DAILY_TASK_DATA_1\n";
  // Later the same day: still collected.
  EXPECT_EQ(Run(coins, kStart + 12 * 3600), (std::vector<std::string>{"325", "1"}));
  // The first launch of the next day starts the tasks over: the login is ready again.
  EXPECT_EQ(Run(coins + "press OnClickDaily\nwait 1\nbutton OnClickGet\n", kStart + kDay),
            (std::vector<std::string>{"325", "0", "{\"visible\": true, \"interactable\": true}"}));
}

}  // namespace
