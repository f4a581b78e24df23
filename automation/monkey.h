// Monkey: random play of the running app for soak runs, reproducible from its seed. It taps the
// buttons and touch areas it finds in the live node tree and random points, drags, presses the
// back key, changes screens (under adverts and dialogs too), pauses and resumes, jumps the clock,
// finishes or skips adverts; after every frame it runs MonkeyChecks and stops at the first failure.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <random>
#include <string>
#include <vector>

#include "automation/monkey_checks.h"
#include "engine/math.h"

namespace automation {

class Host;

struct MonkeyOptions {
  uint64_t seed = 1;
  // Virtual seconds of play.
  double seconds = 60;
  // The scene most screen changes go to (the others and the hub get the rest); empty: all alike.
  std::string focusScene;
  // End with a SIGKILL at a random frame instead of a quit.
  bool kill = false;
  // Stored keys printed (as JSON) just before the kill, so a harness can check nothing was lost.
  std::vector<std::string> watchKeys;
  // Each action on standard error, with its frame (for replaying a failure).
  bool trace = false;
};

class Monkey {
 public:
  Monkey(Host& host, MonkeyOptions options, std::ostream& out, std::ostream& err);

  // Plays until the time is up (status 0), the app quits by itself (0), or a check fails (3).
  int Run();

  static constexpr int kFailed = 3;

 private:
  // One random action, with the frames it takes; false once the run must stop.
  bool Act();
  // n frames, each checked; false once the run must stop.
  bool Frames(int n);
  void Trace(const std::string& action);
  static std::string Point(eng::Vec2 at);
  void Tap(eng::Vec2 at);
  bool Drag(eng::Vec2 from, eng::Vec2 to, int steps);
  // A random point within a random live target: a visible button, the board, the tray, a bottle.
  eng::Vec2 TargetPoint(const std::vector<std::string>& names);
  // Near a piece of the tray (a child of "Tray"), where drags start.
  eng::Vec2 TrayPoint();
  // Where a drag onto the board ends.
  eng::Vec2 BoardDropPoint();
  eng::Vec2 RandomCanvasPoint();
  std::string PickScene();
  void Kill();

  int Int(int min, int max) { return std::uniform_int_distribution<int>(min, max)(rng_); }
  double Real(double min, double max) {
    return std::uniform_real_distribution<double>(min, max)(rng_);
  }
  bool Chance(double p) { return Real(0, 1) < p; }

  Host& host_;
  MonkeyOptions options_;
  std::ostream& out_;
  std::ostream& err_;
  std::mt19937_64 rng_;
  MonkeyChecks checks_;
  uint64_t frame_ = 0;
  uint64_t endFrame_ = 0;
  uint64_t killFrame_ = 0;
  uint64_t actions_ = 0;
  bool pointerHeld_ = false;
  bool failed_ = false;
};

}  // namespace automation
