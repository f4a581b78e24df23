// TutorialHand: the looping pointer of the tutorials. It either glides (from a piece to where it
// goes: fade in, wait, move, hold, fade out, rest; a tilt instead of a move points at one place)
// or presses (it jumps large and shrinks while a circle grows and fades under it). Its tweens
// carry its own id, so Stop ends the loop as a group.
#pragma once

#include "engine/math.h"

namespace eng {
class Node;
}

// One glide of the loop; positions are in the hand's parent space.
struct HandGlide {
  float fadeIn = 0.1f;
  float wait = 0.3f;
  float move = 1.f;
  float hold = 0.2f;
  float fadeOut = 0.2f;
  float rest = 0.f;
  // A tilt to this many degrees (over tiltTime) after the move; 0 for none.
  float tilt = 0.f;
  float tiltTime = 0.f;
};

// One press of the loop.
struct HandPress {
  float pressScale = 1.3f;
  float releaseScale = 1.1f;
  float pressTime = 0.3f;
  float circleDelay = 0.3f;
  float circleScale = 1.1f;
  float circleGrow = 0.5f;
  float circleFadeAt = 0.6f;
  float circleFade = 0.2f;
  float handFade = 0.3f;
  float rest = 0.3f;
};

class TutorialHand {
 public:
  // hand: the pointer; circle: the press circle (may be nullptr); tweenId: the loop's id, unique
  // among the screen's tweens.
  TutorialHand(eng::Node* hand, int tweenId, eng::Node* circle = nullptr)
      : hand_(hand), circle_(circle), tweenId_(tweenId) {}

  // Stops any loop, shows the hand and loops the glide from `from` to `to` until Stop.
  void Glide(eng::Vec2 from, eng::Vec2 to, const HandGlide& glide = {});
  // Stops any loop, places hand and circle at `at` and loops the press until Stop.
  void Press(eng::Vec2 at, const HandPress& press = {});
  // Ends the loop and hides the hand (and the circle).
  void Stop();
  bool Looping() const;
  int tweenId() const { return tweenId_; }

 private:
  eng::Node* hand_;
  eng::Node* circle_;
  int tweenId_;
};
