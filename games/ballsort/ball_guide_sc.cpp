// The guide panel and pointer of the first two levels.
#include "games/ballsort/ball_guide_sc.h"

#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"

namespace {

// The pointer's tweens carry this id, so its loop is stopped as a group.
constexpr int kCursorId = 84000;

}  // namespace

void BallGuideSc::Awake() {
  guideTitle = dynamic_cast<eng::Text*>(node()->FindDescendant("GuideTitle"));
  guideText = dynamic_cast<eng::Text*>(node()->FindDescendant("GuideText"));
  // The pointer lies outside the panel, over the bottles: found from the screen's root.
  eng::Node* root = node();
  while (root->parent()) root = root->parent();
  guideCursor = dynamic_cast<eng::Image*>(root->FindDescendant("guideCursor"));
  hand_ = TutorialHand(guideCursor, kCursorId);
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
  return hand_.tweenId();
}

void BallGuideSc::PointAt(eng::Vec2 world) {
  if (!guideCursor) return;
  const eng::Vec2 at = guideCursor->parent()->WorldToLocal(world);
  hand_.Glide(at, at,
              {.fadeIn = CURSOR_FADE_IN,
               .wait = 0.f,
               .move = 0.f,
               .hold = CURSOR_HOLD,
               .fadeOut = CURSOR_FADE_OUT,
               .rest = CURSOR_REST,
               .tilt = CURSOR_TILT,
               .tiltTime = CURSOR_TILT_TIME});
}

void BallGuideSc::StopCursor() {
  hand_.Stop();
}

bool BallGuideSc::CursorLooping() const {
  return hand_.Looping();
}
