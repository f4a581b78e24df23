// BallGuideSc: the guide panel of the first two levels (a title and a text) and its pointer, whose
// loop carries the pointer's own tween id so it stops as a group.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "rewards/tutorial_hand.h"

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

class BallGuideSc : public eng::Behaviour {
 public:
  // The pointer's loop: fade in, tilt, hold, fade out, rest.
  static constexpr float CURSOR_FADE_IN = 0.2f;
  static constexpr float CURSOR_TILT = 10.f;
  static constexpr float CURSOR_TILT_TIME = 0.3f;
  static constexpr float CURSOR_HOLD = 0.15f;
  static constexpr float CURSOR_FADE_OUT = 0.1f;
  static constexpr float CURSOR_REST = 0.2f;
  // Where the pointer's finger tip rests from the centre of the bottle it points at (board
  // units): on the glass, a little below the middle.
  static constexpr eng::Vec2 CURSOR_OFFSET{0.f, -40.f};

  eng::Text* guideTitle = nullptr;
  eng::Text* guideText = nullptr;
  eng::Image* guideCursor = nullptr;

  // The panel's parts, found by name under it.
  void Awake() override;

  // Shows the panel with the title and the text (rich text).
  void ShowText(const std::string& title, const std::string& text);
  // Hides the panel and clears its texts; the pointer stops.
  void Hide();
  // The pointer, at `world` (canvas space), loops without end until StopCursor.
  void PointAt(eng::Vec2 world);
  // Stops the pointer's loop and hides it.
  void StopCursor();
  bool CursorLooping() const;
  // The pointer's tween id.
  int CursorId() const;

 private:
  TutorialHand hand_{nullptr, 0};
};
