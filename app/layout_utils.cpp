// The tall-screen rule and the cached canvas size.
#include "app/layout_utils.h"

#include "engine/engine.h"
#include "engine/scene.h"

namespace {

// Derives the canvas size in design units from the screen's pixel size: one side is pinned to its
// design length and the other follows the screen's shape. Zero marks a cached side as not yet
// computed, so a change of screen size has to clear both.
[[maybe_unused]] const bool kLayoutUtilsResetRegistered = [] {
  eng::Engine::Get().AddResetHook([] { LayoutUtils::ResetStatics(); });
  return true;
}();

}  // namespace

void LayoutUtils::SetScreenSize(float width, float height) {
  if (width <= 0.f || height <= 0.f) return;
  if (width == screenWidth_ && height == screenHeight_) return;
  screenWidth_ = width;
  screenHeight_ = height;
  ResetCache();
}

bool LayoutUtils::IsFixWidth() {
  return screenHeight_ / screenWidth_ >= FIX_WIDTH_RATIO;
}

// A 1536 x 2048 screen has ratio 1.33, below the limit, so its width is 1920 / 2048 * 1536 = 1440.
float LayoutUtils::RealWidth() {
  if (realWidth_ == 0.f)
    realWidth_ = IsFixWidth() ? DESIGN_WIDTH : DESIGN_HEIGHT / screenHeight_ * screenWidth_;
  return realWidth_;
}

float LayoutUtils::RealHeight() {
  if (realHeight_ == 0.f)
    realHeight_ = IsFixWidth() ? DESIGN_WIDTH / screenWidth_ * screenHeight_ : DESIGN_HEIGHT;
  return realHeight_;
}

void LayoutUtils::FitCanvas() {
  eng::Engine::Get().scenes().SetCanvasSize({RealWidth(), RealHeight()});
}

void LayoutUtils::ResetCache() {
  realWidth_ = 0.f;
  realHeight_ = 0.f;
}

void LayoutUtils::ResetStatics() {
  screenWidth_ = DESIGN_WIDTH;
  screenHeight_ = DESIGN_HEIGHT;
  ResetCache();
}
