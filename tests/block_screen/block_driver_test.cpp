// A whole block puzzle game played through the headless driver of the real program, from a fresh
// profile: the tutorial and its first shape, then moves chosen from the driver's state until
// nothing fits, a knock paid with coins and one paid by an advert, the end of the game, the coins
// of the game-over dialog, and a restart.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "games/block/rules/board1010.h"
#include "games/block/rules/rules1010.h"
#include "games/block/rules/shape1010_utils.h"
#include "games/block/rules/tray1010.h"

namespace fs = std::filesystem;

namespace {

// The program under the driver, talked to line by line: commands go to its standard input and
// each query's one line is read back from its standard output.
class DriverProcess {
 public:
  DriverProcess(const fs::path& dataDir, const std::string& extra) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[1]);
      close(out[0]);
      const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec ") +
                              PUZZLE_BINARY + " --headless " + extra + " --data-dir " +
                              dataDir.string() + " 2>" +
                              (dataDir.parent_path() / "err.txt").string();
      execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
  }
  ~DriverProcess() { Finish(); }

  bool ok() const { return to_ && from_; }
  void Send(const std::string& line) {
    fprintf(to_, "%s\n", line.c_str());
    fflush(to_);
  }
  std::string Ask(const std::string& query) {
    Send(query);
    std::string line;
    for (int c; (c = fgetc(from_)) != EOF && c != '\n';) line.push_back(static_cast<char>(c));
    return line;
  }
  // Ends the script; the exit status.
  int Finish() {
    if (pid_ <= 0) return -1;
    if (to_) fclose(to_);
    to_ = nullptr;
    int status = 0;
    waitpid(pid_, &status, 0);
    if (from_) fclose(from_);
    from_ = nullptr;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

// A flat integer array or a number of the driver's state line.
std::vector<int> Array(const std::string& json, const std::string& key) {
  std::vector<int> values;
  size_t at = json.find("\"" + key + "\": [");
  if (at == std::string::npos) return values;
  at = json.find('[', at) + 1;
  const size_t end = json.find(']', at);
  std::string body = json.substr(at, end - at);
  for (size_t i = 0; i < body.size();) {
    size_t next = body.find(',', i);
    if (next == std::string::npos) next = body.size();
    const std::string piece = body.substr(i, next - i);
    if (piece.find_first_not_of(' ') != std::string::npos) values.push_back(std::stoi(piece));
    i = next + 1;
  }
  return values;
}
// A whole number after the key, or -1 when there is none (a JSON number or a bare reply).
int Number(const std::string& json, const std::string& key) {
  const size_t at = json.find("\"" + key + "\": ");
  return at == std::string::npos
             ? -1
             : static_cast<int>(std::strtol(json.c_str() + at + key.size() + 4, nullptr, 10));
}

bool Flag(const std::string& json, const std::string& key) {
  return json.find("\"" + key + "\": true") != std::string::npos;
}

// A move the player makes: the finger's end in board units for a shape picked up in its slot.
struct Drag {
  int slot = 0;
  Point1010 finger;
};

// The move that fills the board fastest without clearing a line (so the game soon runs out of
// room): the highest placement of a shape as it is; failing that, any placement.
std::optional<Drag> ChooseMove(const std::string& state) {
  const std::vector<int> cells = Array(state, "board");
  const std::optional<Board1010> board =
      Board1010::FromStoredList(std::vector<int32_t>(cells.begin(), cells.end()));
  const std::vector<int> trayList = Array(state, "tray");
  const std::vector<int> enabled = Array(state, "enabled");
  if (!board || enabled.size() * 3 != trayList.size()) return std::nullopt;
  std::optional<Drag> best, fallback;
  int bestRow = -1;
  for (size_t i = 0; i < enabled.size(); ++i) {
    if (!enabled[i]) continue;
    const int slot = trayList[3 * i];
    const Shape1010Info shape = Shape1010Utils::GetShapeInfo(trayList[3 * i + 1]);
    const Coords anchor = Shape1010Utils::GetDrawingOrder(shape).front();
    const Point1010 offset = Shape1010Utils::GetDragAnchorOffset(shape);
    for (int r = Utils1010::ROWS - 1; r >= 0; --r)
      for (int c = 0; c < Utils1010::COLS; ++c) {
        const Point1010 at = Utils1010::GetBlockPos(r + anchor.row(), c + anchor.col());
        const std::vector<Coords> grids = board->MatchShape(shape, at);
        if (grids.empty()) continue;
        const Drag drag{slot, {at.x - offset.x, at.y - offset.y - Utils1010::SELECT_LIFT}};
        if (!fallback) fallback = drag;
        Board1010 next = *board;
        next.PlaceShape(grids, 0);
        if (!next.CheckMatchLine(grids).HasClear() && r > bestRow) {
          bestRow = r;
          best = drag;
        }
      }
  }
  return best ? best : fallback;
}

class BlockDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / "block-driver-test";
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  void Play(DriverProcess& d, const Drag& drag) {
    d.Send("down Shape_" + std::to_string(drag.slot) + " 0 0");
    d.Send("move Board " + std::to_string(drag.finger.x) + " " + std::to_string(drag.finger.y));
    d.Send("up");
    d.Send("wait 2");
  }
  // Plays until the end test offers a knock; false when the game ended instead or ran long.
  bool PlayUntilKnockOffer(DriverProcess& d) {
    for (int turn = 0; turn < 200; ++turn) {
      if (d.Ask("exists KnockDialog") == "true") return true;
      const std::string state = d.Ask("state");
      if (Flag(state, "gameOver")) return false;
      if (d.Ask("exists BonusDialog") == "true") {
        d.Send("press OnClickGet");
        d.Send("wait 2.5");
        if (d.Ask("ads").find("\"showing\": \"interstitial\"") != std::string::npos)
          d.Send("ads skip");
        continue;
      }
      const std::optional<Drag> drag = ChooseMove(state);
      if (!drag) {
        // Only a turned shape fits: turn the first rotatable one.
        const std::vector<int> tray = Array(state, "tray");
        for (size_t i = 0; i + 2 < tray.size(); i += 3)
          if (Shape1010Utils::GetShapeInfo(tray[i + 1]).rotatable) {
            d.Send("tap Shape_" + std::to_string(tray[i]) + " 0 0");
            break;
          }
        d.Send("wait 0.5");
        continue;
      }
      Play(d, *drag);
    }
    return false;
  }

  fs::path dir;
};

TEST_F(BlockDriverTest, AWholeGameFromAFreshProfile) {
  DriverProcess d(dir / "data", "--seed 7");
  ASSERT_TRUE(d.ok());
  d.Send("wait 2");
  ASSERT_EQ(d.Ask("scene"), "GameIndex");
  d.Send("press OnClick1010");
  d.Send("wait 0.5");
  std::string state = d.Ask("state");
  ASSERT_EQ(Number(state, "guideStep"), 0) << state;
  ASSERT_TRUE(Flag(state, "guideMode"));

  // The tutorial: the column of three into column 8, then the corner into rows 2 to 4.
  Play(d, {0, {350.f, -600.f}});
  Play(d, {1, {350.f, -500.f}});
  state = d.Ask("state");
  EXPECT_EQ(Number(state, "currentScore"), 480);
  EXPECT_EQ(Number(state, "guideStep"), 2);
  d.Send("wait 2.5");
  ASSERT_EQ(d.Ask("exists FirstShapeDialog"), "true");
  d.Send("press OnClickCollect");
  d.Send("wait 1.2");
  state = d.Ask("state");
  EXPECT_TRUE(Flag(state, "canOperate"));
  EXPECT_EQ(Array(state, "tray"), (std::vector<int>{0, 1101, 2, 2, 14, 5}));
  EXPECT_EQ(d.Ask("pref get KEY_1010_UNLOCK_SHAPES"), "\"1100\"");

  // Play until nothing fits; pay the first knock with coins.
  ASSERT_TRUE(PlayUntilKnockOffer(d));
  EXPECT_EQ(d.Ask("text KnockDialog/Title"), "\"No Move\"");
  EXPECT_EQ(d.Ask("text KnockDialog/BtnUseStar/Label"), "\"100\"");
  const int coins = Number(d.Ask("state"), "coins");
  d.Send("press OnClickUseStar");
  d.Send("wait 2.5");
  EXPECT_EQ(Number(d.Ask("state"), "coins"), coins - 100);
  EXPECT_EQ(Number(d.Ask("state"), "starRefreshTime"), 1);

  // The second knock is paid by a rewarded advert.
  ASSERT_TRUE(PlayUntilKnockOffer(d));
  EXPECT_EQ(d.Ask("text KnockDialog/BtnUseStar/Label"), "\"140\"");
  d.Send("press OnWatchAd");
  EXPECT_NE(d.Ask("ads").find("\"showing\": \"rewarded\""), std::string::npos);
  d.Send("ads finish");
  d.Send("wait 3");
  EXPECT_EQ(Number(d.Ask("state"), "adRefreshTime"), 1);

  // The third offer is declined: the game ends.
  ASSERT_TRUE(PlayUntilKnockOffer(d));
  const int score = Number(d.Ask("state"), "currentScore");
  d.Ask("toasts");
  d.Send("press OnClickClose");
  EXPECT_EQ(d.Ask("toasts"), "[\"No move...\"]");
  d.Send("wait 2.1");
  if (d.Ask("ads").find("\"showing\": \"interstitial\"") != std::string::npos) d.Send("ads skip");
  d.Send("wait 0.4");
  ASSERT_EQ(d.Ask("exists DialogGameOver"), "true");
  d.Send("wait 3");
  const int before = Number(d.Ask("state"), "coins");
  d.Send("press OnClickDefaultBonus");
  d.Send("wait 3");
  EXPECT_EQ(Number(d.Ask("state"), "coins"), before + Rules1010::GetCoinBonus(score));
  EXPECT_EQ(d.Ask("pref get KEY_COMPLETE_TIME"), "1");

  d.Send("press OnClickRestart");
  d.Send("wait 0.5");
  state = d.Ask("state");
  EXPECT_EQ(Number(state, "currentScore"), 0);
  EXPECT_EQ(Array(state, "board"), std::vector<int>{});
  EXPECT_EQ(Number(state, "hammerLeft"), 3);
  EXPECT_EQ(d.Finish(), 0);
}

}  // namespace
