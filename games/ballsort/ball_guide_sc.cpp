// The guide panel and pointer of the first two levels.
#include "games/ballsort/ball_guide_sc.h"

#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/tween.h"

namespace {

// The pointer's tweens carry this id, so its loop is stopped as a group.
constexpr int kCursorIdBase = 84000;

}  // namespace

void BallGuideSc::Awake() {
  guideTitle = dynamic_cast<eng::Text*>(node()->FindDescendant("GuideTitle"));
  guideText = dynamic_cast<eng::Text*>(node()->FindDescendant("GuideText"));
  // The pointer lies outside the panel, over the bottles: found from the screen's root.
  eng::Node* root = node();
  while (root->parent()) root = root->parent();
  guideCursor = dynamic_cast<eng::Image*>(root->FindDescendant("guideCursor"));
}

void BallGuideSc::ShowText(const std::string& title, const std::string& text) {
  node()->SetActive(true);
  if (guideTitle) guideTitle->SetText(title);
  if (guideText) guideText->SetText(text);
}

void BallGuideSc::Hide() {
  StopCursor();
  if (guideTitle) guideTitle->SetText("");
  if (guideText) guideText->SetText("");
  node()->SetActive(false);
}

int BallGuideSc::CursorId() const {
  return kCursorIdBase;
}

void BallGuideSc::PointAt(eng::Vec2 world) {
  if (!guideCursor) return;
  StopCursor();
  guideCursor->SetActive(true);
  guideCursor->SetWorldPosition(world);
  guideCursor->SetRotation(0.f);
  guideCursor->SetAlpha(0.f);
  eng::Node* cursor = guideCursor;
  eng::tw::NewSequence()
      .AppendCallback([cursor] { cursor->SetRotation(0.f); })
      .Append(eng::tw::Fade(cursor, 1.f, CURSOR_FADE_IN))
      .Append(eng::tw::Rotate(cursor, CURSOR_TILT, CURSOR_TILT_TIME))
      .AppendInterval(CURSOR_HOLD)
      .Append(eng::tw::Fade(cursor, 0.f, CURSOR_FADE_OUT))
      .AppendInterval(CURSOR_REST)
      .SetLoops(-1)
      .SetId(CursorId())
      .SetTarget(cursor);
}

void BallGuideSc::StopCursor() {
  eng::tw::Kill(CursorId());
  if (guideCursor) guideCursor->SetActive(false);
}

bool BallGuideSc::CursorLooping() const {
  return eng::tw::IsTweening(CursorId());
}
