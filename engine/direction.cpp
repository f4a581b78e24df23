// The process-wide reading direction.
#include "engine/direction.h"

#include "engine/engine.h"
#include "engine/node.h"

namespace eng {

namespace {

bool sRightToLeft = false;

[[maybe_unused]] const bool kDirectionResetRegistered = [] {
  // Writes the flag directly, so a reset does not go through Node::TouchAll().
  Engine::Get().AddResetHook([] { sRightToLeft = false; });
  return true;
}();

}  // namespace

bool RightToLeft() {
  return sRightToLeft;
}

void SetRightToLeft(bool rtl) {
  // Setting the same direction again must not force a redraw of every node.
  if (rtl == sRightToLeft) return;
  sRightToLeft = rtl;
  Node::TouchAll();
}

bool IsRtlLanguage(std::string_view code) {
  // Matches "ar" and "ar-eg" but not a longer code such as "arn".
  return code == "ar" || code.starts_with("ar-");
}

HAlign DirectionalAlign(HAlign align) {
  if (!sRightToLeft || align == HAlign::Center) return align;
  return align == HAlign::Left ? HAlign::Right : HAlign::Left;
}

}  // namespace eng
