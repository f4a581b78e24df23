// The headless driver run as a separate process, as testers and scripted scenarios use it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// status stays -1 unless the process exits by itself, so a run that never reported an exit code
// can't pass for success.
struct RunResult {
  std::string out;
  std::string err;
  int status = -1;
  // Splits on newlines: the final newline adds no empty entry, a blank line in the middle is kept,
  // and empty output gives an empty vector.
  std::vector<std::string> lines() const {
    std::vector<std::string> v;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  }
};

// Each test works in a folder named after the test and the process id, so parallel runs don't
// share stored data.
class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("driver-test-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
           std::to_string(getpid()));
    // A process id can come round again, so leftovers under the same name are cleared first.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs the game headless on a script; extra arguments go before the data folder.
  RunResult Run(const std::string& script, const std::string& extra = "") {
    // The script and stderr files are rewritten on each call, but nothing here clears the data
    // folder. A second Run in the same test therefore starts from what the first one stored.
    fs::path file = dir / "script.txt";
    // The temporary stream closes at the end of this statement, so the script is fully on disk
    // before the game starts.
    std::ofstream(file) << script;
    fs::path err = dir / "stderr.txt";
    // The shell splits this line into words, so extra may hold several options. popen carries only
    // stdout, which is why stderr goes to a file.
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + PUZZLE_BINARY +
                      " --headless " + extra + " --data-dir " + (dir / "data").string() +
                      " --script " + file.string() + " 2>" + err.string();
    RunResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    // pclose waits for the process to end, so the stderr file is complete when it is read below.
    int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream e(err);
    r.err.assign(std::istreambuf_iterator<char>(e), {});
    return r;
  }
  fs::path dir;
};

TEST_F(DriverTest, TheLoadingScreenOpensTheHubAfterItsFirstLaunchPause) {
  // The samples fall at 1.4 and 1.6 seconds, so the change of scene must happen between the two.
  auto r = Run("scene\nwait 1.4\nscene\nwait 0.2\nscene\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.lines(), (std::vector<std::string>{"LoadingScene", "LoadingScene", "GameIndex"}));
}

TEST_F(DriverTest, QueriesAnswerOneLineEach) {
  // Setting, deleting, going back and taking a screenshot print nothing. A string value runs to
  // the end of its line, so spaces and the comma belong to it.
  auto r =
      Run("wait 2\n"
          "pref set KEY_TEST string a b, c\n"
          "pref get KEY_TEST\n"
          "pref set KEY_N int 42\n"
          "pref get KEY_N\n"
          "pref del KEY_N\n"
          "pref get KEY_N\n"
          "sounds\nvibrations\nevents\n"
          "back\ntoasts\ntoasts\n"
          "echo done  here\n"
          "exists Canvas\nexists NoSuchNode\n"
          "ads\n"
          "screenshot " +
          (dir / "shot.png").string() + "\n");
  ASSERT_EQ(r.status, 0) << r.err;
  auto lines = r.lines();
  // Four kinds of query make up the twelve: three pref gets, three empty lists, two toasts, then
  // echo, two exists and ads. Stopping here on a mismatch keeps the indexing below in range.
  ASSERT_EQ(lines.size(), 12u) << r.out;
  EXPECT_EQ(lines[0], "\"a b, c\"");
  EXPECT_EQ(lines[1], "42");
  EXPECT_EQ(lines[2], "null");
  EXPECT_EQ(lines[3], "[]");
  EXPECT_EQ(lines[4], "[]");
  EXPECT_EQ(lines[5], "[]");
  EXPECT_EQ(lines[6], "[\"Press again to exit game.\"]");
  EXPECT_EQ(lines[7], "[]") << "drained by the previous call";
  EXPECT_EQ(lines[8], "done  here");
  EXPECT_EQ(lines[9], "true");
  EXPECT_EQ(lines[10], "false");
  // rfind from position 0 is a starts-with test, leaving the rest of the object open.
  EXPECT_EQ(lines[11].rfind("{\"showing\": ", 0), 0u);
  EXPECT_GT(fs::file_size(dir / "shot.png"), 1000u);
}

TEST_F(DriverTest, StoredValuesSurviveARestart) {
  // The second run shares only the data folder with the first, so the value must have reached disk
  // before the kill.
  ASSERT_EQ(Run("wait 2\npref set KEY_GOODS_COIN int 77\nkill\n").status, 0);
  auto r = Run("wait 2\npref get KEY_GOODS_COIN\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.lines().at(0), "77");
}

TEST_F(DriverTest, BackTwiceWithinASecondQuits) {
  // The first back only warns; the second, half a second later, ends the run with status 0 before
  // echo is reached.
  auto r = Run("wait 2\nback\nwait 0.5\nback\necho not reached\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(DriverTest, ClockAndSeedOptionsFixTheStart) {
  // 63,900,000,000 clock seconds is day 739,583.
  auto r =
      Run("wait 2\npref get KEY_LOGIN_DAYS\nclock add 86400\ngoto GameIndex\nwait 0.1\n"
          "pref get KEY_LOGIN_DAYS\n",
          "--clock 63900000000 --seed 7");
  EXPECT_EQ(r.status, 0) << r.err;
  // 63,900,000,000 / 86,400 is 739,583 with 28,800 seconds over, so adding 86,400 lands on the
  // next day, which reopening the hub appends to the list.
  EXPECT_EQ(r.lines(), (std::vector<std::string>{"\"739583\"", "\"739583,739584\""}));
}

// The number after "key": in the JSON object named group, e.g. Field(line, "allocations",
// "median").
double Field(const std::string& json, const std::string& group, const std::string& key) {
  // Several groups hold the same keys, so the key is looked for only from the group's opening
  // onwards. A missing group or key gives -1.
  size_t at = json.find("\"" + group + "\": {");
  if (at == std::string::npos) return -1;
  at = json.find("\"" + key + "\": ", at);
  if (at == std::string::npos) return -1;
  // The 4 skips two quotes, the colon and the space: for median that is 6 + 4 = 10 characters,
  // leaving stod at the number.
  return std::stod(json.substr(at + key.size() + 4));
}

TEST_F(DriverTest, ProfileReportsEveryFrameAndASteadyHubAllocatesNothing) {
  auto r = Run("wait 3\nprofile 1\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = r.lines();
  ASSERT_EQ(lines.size(), 1u);
  const std::string& line = lines[0];
  // One second of profiling is 60 frames.
  EXPECT_NE(line.find("\"frames\": 60"), std::string::npos) << line;
  for (const char* group : {"logic", "tweens", "logicAndTweens", "draw", "total"}) {
    EXPECT_LE(Field(line, group, "min"), Field(line, group, "median")) << group;
    EXPECT_LE(Field(line, group, "median"), Field(line, group, "p99")) << group;
    EXPECT_LE(Field(line, group, "p99"), Field(line, group, "max")) << group;
  }
  EXPECT_GT(Field(line, "draw", "median"), 0.0);
  // Nothing changes on the idle hub, so its frames reuse every buffer.
  EXPECT_EQ(Field(line, "updateAllocations", "median"), 0.0) << line;
  // The median tolerates a few frames that allocate, while a missing field reads as -1 and fails.
  EXPECT_EQ(Field(line, "drawAllocations", "median"), 0.0) << line;
}

// message is the text expected right after "error: " on stderr.
struct BadLine {
  const char* script;
  const char* message;
};

class DriverErrorTest : public DriverTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(DriverErrorTest, ABadCommandStopsWithStatusTwo) {
  // The valid wait runs first and the echo must stay silent, which shows that the script stops at
  // the bad line itself.
  auto r = Run(std::string("wait 0.1\n") + GetParam().script + "\necho after\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find(std::string("error: ") + GetParam().message), std::string::npos) << r.err;
}

// Values such as 1e39 parse as a double but exceed the largest float, about 3.4e38, so parsing
// alone is not enough to accept a number.
INSTANTIATE_TEST_SUITE_P(
    Commands, DriverErrorTest,
    ::testing::Values(BadLine{"dance", "unknown command"}, BadLine{"wait soon", "bad seconds"},
                      BadLine{"tap NoSuchNode", "no active node"},
                      BadLine{"press OnClickNothing", "no visible button"},
                      BadLine{"goto Nowhere", "unknown scene"},
                      BadLine{"pref set K int 1.5", "not a 32-bit int"},
                      BadLine{"ads finish", "no"}, BadLine{"clock set 1e300", "clock out of range"},
                      BadLine{"clock set -1", "clock out of range"},
                      BadLine{"clock add 1e19", "clock out of range"},
                      BadLine{"clock add -1e12", "clock out of range"},
                      BadLine{"frames 1e20", "frame count out of range"},
                      BadLine{"wait 1e300", "seconds out of range"},
                      BadLine{"tap Canvas 1e39 0", "x out of range"},
                      BadLine{"drag Canvas 0 0 0 -1e300", "y2 out of range"},
                      BadLine{"drag Canvas 0 0 1 1 1e12", "seconds out of range"},
                      BadLine{"pref set K float 1e39", "float value out of range"},
                      BadLine{"profile 0", "profile needs a positive time"},
                      BadLine{"profile 2222222222222222", "profile time out of range"}));

TEST_F(DriverTest, AClockOptionOutOfRangeIsRefused) {
  // These are the largest signed 64-bit value, a negative time, and the first second past the
  // accepted range.
  for (const char* clock : {"9223372036854775807", "-86400", "315537897600"}) {
    auto r = Run("echo started\n", std::string("--clock ") + clock);
    EXPECT_EQ(r.status, 2) << clock;
    EXPECT_EQ(r.out, "") << clock;
    EXPECT_NE(r.err.find("error: --clock"), std::string::npos) << r.err;
  }
  // One second less than the refused 315537897600 must still start, which pins the limit exactly.
  EXPECT_EQ(Run("echo started\n", "--clock 315537897599").lines(),
            std::vector<std::string>{"started"});
}


// ---- the soak monkey ----

TEST_F(DriverTest, TheMonkeyReplaysTheSamePlayFromItsSeed) {
  const std::string monkey = "--monkey 11 --monkey-seconds 40 --clock 63900000000";
  std::vector<std::string> runs;
  for (int i = 0; i < 2; ++i) {
    // Both plays must start without stored data, or the second would carry on from the first.
    fs::remove_all(dir / "data");
    auto played = Run("", monkey);
    ASSERT_EQ(played.status, 0) << played.err;
    // A separate run without the monkey reads back what the play stored, so the comparison covers
    // saved state as well as printed output.
    auto stored =
        Run("pref get KEY_GOODS_COIN\npref get KEY_1010_BOARD\npref get KEY_BOARD_DICE_MERGE\n",
            "--clock 63900000000");
    runs.push_back(played.out + stored.out);
  }
  // Without this, two equally empty outputs would count as a match.
  EXPECT_NE(runs[0].find("monkey: seed 11, "), std::string::npos) << runs[0];
  EXPECT_EQ(runs[0], runs[1]);
}

TEST_F(DriverTest, AKilledMonkeyPrintsTheStoredValuesThatMustSurvive) {
  auto r =
      Run("pref set KEY_GOODS_COIN int 250\n",
          "--monkey 3 --monkey-seconds 10 --monkey-kill --monkey-watch KEY_GOODS_COIN,KEY_NONE");
  EXPECT_EQ(r.status, 128 + 9) << "ended by SIGKILL, as the shell reports it";
  EXPECT_NE(r.out.find("monkey: kill at frame "), std::string::npos) << r.out;
  // The closing brace shows that the watched keys print in the order given, with null for one that
  // was never stored.
  EXPECT_NE(r.out.find("\"KEY_NONE\": null}"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("{\"KEY_GOODS_COIN\": "), std::string::npos) << r.out;
}

TEST_F(DriverTest, AMonkeyCheckFailsLoudlyWithTheSeedAndFrame) {
  // A stored board the block puzzle's reader cannot read: the first stored-game check fails.
  auto r = Run("pref set KEY_1010_BOARD string 0,0,x\n", "--monkey 5 --monkey-seconds 10");
  // Status 3 marks a failed check, apart from the 2 given for a bad command or option.
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("monkey: FAILED (seed 5, frame 30, "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("the stored game of Game1010 reads as damaged"), std::string::npos) << r.err;
}

}  // namespace
