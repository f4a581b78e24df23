// The quest list's scrolling.
#include "games/block/quest_list_scroll.h"

#include <algorithm>

#include "engine/node.h"
#include "engine/tween.h"

// Moves a list inside its viewport by one number from 0 to 1, which drags and glides both change
// through SetVerticalNormalizedPosition. Glides are tied to the node, so a new glide or a touch
// stops the running one. Set content and listHeight first.
float QuestListScroll::ViewportHeight() const {
  return node()->size().y;
}

float QuestListScroll::Scrollable() const {
  return std::max(0.f, listHeight - ViewportHeight());
}

void QuestListScroll::SetVerticalNormalizedPosition(float v) {
  position_ = std::clamp(v, 0.f, 1.f);
  // At 1 the list's top meets the viewport's top; lower positions move the list up.
  if (content)
    content->SetPosition(0.f,
                         (ViewportHeight() - listHeight) * 0.5f + (1.f - position_) * Scrollable());
}

void QuestListScroll::ScrollTo(float v, float duration) {
  eng::tw::KillTarget(node());
  eng::tw::Float([this] { return position_; },
                 [this](float p) { SetVerticalNormalizedPosition(p); }, std::clamp(v, 0.f, 1.f),
                 duration)
      .SetTarget(node());
}

void QuestListScroll::OnPointerDown(const eng::PointerEvent& e) {
  eng::tw::KillTarget(node());
  lastY_ = e.local.y;
}

void QuestListScroll::OnPointerMove(const eng::PointerEvent& e) {
  const float dy = e.local.y - lastY_;
  lastY_ = e.local.y;
  // With 300 to scroll, a finger moving up 30 lowers the position by 0.1, which lifts the list by
  // the same 30. A list that fits the viewport is skipped, which also avoids dividing by zero.
  if (Scrollable() > 0.f) SetVerticalNormalizedPosition(position_ - dy / Scrollable());
}
