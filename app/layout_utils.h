// The layout rule: whether the screen is tall (the canvas matches width) and the canvas size in
// design units.
#pragma once

#include "engine/math.h"

class LayoutUtils {
 public:
  static constexpr float DESIGN_WIDTH = 1080.f;
  static constexpr float DESIGN_HEIGHT = 1920.f;
  // height / width at or above this is a tall screen.
  static constexpr float FIX_WIDTH_RATIO = 1.7666667f;

  // The screen in pixels; the window layer sets it (1080 x 1920 until then). A new size drops the
  // cached canvas size, so a resized desktop window lays out for its new shape.
  static void SetScreenSize(float width, float height);
  static eng::Vec2 ScreenSize() { return {screenWidth_, screenHeight_}; }

  static bool IsFixWidth();
  // The canvas-scaler match for the current screen: 0 matches width, 1 matches height.
  static float MatchWidthOrHeight() { return IsFixWidth() ? 0.f : 1.f; }
  // Canvas width and height in design units, computed once and cached.
  static float RealWidth();
  static float RealHeight();
  // Gives the current scene's canvas the size of the rule (the screen's canvas scaler).
  static void FitCanvas();

  // Forgets the cached sizes (tests, and a new screen size).
  static void ResetCache();
  // Back to the default screen size with nothing cached.
  static void ResetStatics();

 private:
  static inline float screenWidth_ = DESIGN_WIDTH;
  static inline float screenHeight_ = DESIGN_HEIGHT;
  static inline float realWidth_ = 0.f;
  static inline float realHeight_ = 0.f;
};
