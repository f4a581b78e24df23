// The frame every game screen is laid out in: the canvas with its background, and above the
// screen's own content the dialog layer, a layer for popups that do not block play, and the toast.
#pragma once

#include "engine/math.h"

namespace eng {
class Node;
}

class GameScreenLayout {
 public:
  // The advert banner's strip at the bottom of the canvas, kept free.
  static constexpr float BANNER_STRIP = 150.f;
  // The toast's height above the banner strip.
  static constexpr float TOAST_Y = 290.f;

  // "Canvas" with its background, under root; the screen adds its content to it next.
  static eng::Node* Begin(eng::Node& root);
  // Above the content: "dialogLayer" (blocks touches while a dialog is open), "popupLayer" (takes
  // no touches) and the toast "MessageDialog".
  // The toast stands toastY above the point toastAnchor of the canvas (0..1 on each axis).
  static void End(eng::Node* canvas, eng::Vec2 toastAnchor = {0.5f, 0.f},
                  float toastY = BANNER_STRIP + TOAST_Y);
  // A zero-size group at a point of the parent's rectangle (anchor 0..1 on each axis), offset by
  // at: the rows that hang from an edge of the screen.
  static eng::Node* Anchored(eng::Node* parent, const char* name, eng::Vec2 anchor,
                             eng::Vec2 at = {0, 0});
};
