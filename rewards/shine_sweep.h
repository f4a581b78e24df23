// The shine sweep: two light bars ("Line1" and "Line2" under a button's child "Mask") that cross
// the button again and again, tagged with the button so they stop together.
#pragma once

namespace eng {
class Node;
}

// One bar's pass: it jumps to fromX, moves to toX in `duration`, waits `pause`, and repeats.
struct ShineLine {
  float fromX = 0.f;
  float toX = 0.f;
  float duration = 1.f;
  float pause = 1.f;
};

struct ShineSweepParams {
  ShineLine line1;
  ShineLine line2;
  // Before the first pass.
  float delay = 0.f;
  bool unscaled = false;
};

class ShineSweep {
 public:
  // The shared dialogs' sweeps.
  static constexpr ShineSweepParams VOTE{
      {-440.f, 400.f, 1.f, 0.8f}, {-380.f, 460.f, 1.f, 0.8f}, 0.5f};
  static constexpr ShineSweepParams WATCH_AD{
      {-420.f, 360.f, 1.2f, 1.f}, {-340.f, 440.f, 1.2f, 1.f}, 0.5f};
  static constexpr ShineSweepParams DAILY_TASK{
      {-210.f, 210.f, 1.5f, 1.4f}, {-170.f, 250.f, 1.5f, 1.4f}, 0.5f};

  // Starts both bars' endless passes (each bar waits at its fromX until its first pass). A button
  // without the bars is reported once in the log and left alone.
  static void Start(eng::Node* button, const ShineSweepParams& params);
  // Stops every tween tagged with the button: its sweeps and anything else aimed at it.
  static void Stop(eng::Node* button);
};
