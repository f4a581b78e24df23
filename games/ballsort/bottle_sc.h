// BottleSc: one bottle of the level on screen: its balls, the lift of a selected ball, the flight
// of a ball coming in, and the cap of a finished bottle. The board's rules decide; this animates.
#pragma once

#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

class BallSc;

namespace eng {
class Image;
class Node;
class ParticleEffect;
}  // namespace eng

class BottleSc : public eng::Behaviour {
 public:
  // The geometry of a bottle of 4 balls; other capacities grow by BALL_SIZE a ball (ArtFor).
  static constexpr eng::Vec2 DEFAULT_SIZE_DELTA{150.f, 540.f};
  static constexpr eng::Vec2 DEFAULT_CAP_POS{0.f, 260.f};
  static constexpr eng::Vec2 DEFAULT_CAP_LINE_POS{0.f, 267.f};

  // Timings of the lift, the drop back and the flight (up, down, bounce: 0.85 s in all).
  static constexpr float LIFT_TIME = 0.15f;
  static constexpr float DROP_BACK_TIME = 0.1f;
  static constexpr float FLIGHT_UP_TIME = 0.15f;
  static constexpr float FLIGHT_DOWN_TIME = 0.2f;
  static constexpr float BOUNCE_TIME = 0.5f;
  static constexpr float BOUNCE_HEIGHT = 60.f;
  static constexpr int BOUNCE_VIBRATO = 15;
  static constexpr float FLIGHT_SOUND_AT = 0.3f;
  static constexpr float FLIGHT_TIME = FLIGHT_UP_TIME + FLIGHT_DOWN_TIME + BOUNCE_TIME;
  // The cap of a finished bottle appears this much too high and drops into place.
  static constexpr float CAP_RISE = 50.f;
  static constexpr float CAP_DROP_DELAY = 0.4f;
  static constexpr float CAP_DROP_TIME = 0.2f;

  int capacity = 0;
  int bottleIndex = 0;
  int theme = 1;
  bool IsSelected = false;
  // Balls flying into this bottle; they are in `balls` too.
  std::vector<BallSc*> ballsMovingIn;
  // Bottom first, balls flying in included (each at its target slot).
  std::vector<BallSc*> balls;

  // Tapping the bottle's area.
  std::function<void(BottleSc*)> onClickBottle;

  // The bottle node "Bottle_<index>" under the board holding balls of these colours, bottom first
  // (at most `capacity` of them).
  static BottleSc* Create(eng::Node* board, int index, int capacity, int theme,
                          const std::vector<int>& colors);

  void OnClick(const eng::PointerEvent& e) override;
  void OnClickBottle();

  // The ball whose target slot is the highest, or nullptr when empty.
  BallSc* TopBall() const;
  int BallCount() const { return static_cast<int>(balls.size()); }
  // The bottle's colours, bottom first.
  std::vector<int> Colors() const;

  // Lifts the top ball above the mouth and draws this bottle above the others.
  void Select();
  // The lifted ball drops back to its slot, animated or at once.
  void Deselect(bool animate);
  // Takes the top ball out of this bottle (its lift stops where it is); nullptr when empty.
  BallSc* TakeTopBall();
  // The ball joins this bottle at once, at the slot after the last, and flies in from where it
  // is drawn: up to the lifted position, down to its slot, a bounce. `landed` runs when it rests.
  void MoveBallToTop(BallSc* ball, std::function<void(BallSc*)> landed);

  // The finished look: sparkles, the cap and its line appear above the mouth, then drop on.
  void ShowComplete();
  // Cap and line hidden (an undo took a ball out of a finished bottle).
  void HideCap();
  bool CapShown() const;

  eng::Vec2 CapPosition() const;

 private:
  eng::Node* ballLayer_ = nullptr;
  eng::Image* cap_ = nullptr;
  eng::ParticleEffect* completeEffect_ = nullptr;
};
