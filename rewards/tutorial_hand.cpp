// The tutorials' pointer loops.
#include "rewards/tutorial_hand.h"

#include "engine/node.h"
#include "engine/tween.h"

// Runs the tutorial pointer as one endless tween sequence, either a glide between two points or a
// press in place. Both start with Stop, which kills the tweens under tweenId_ and hides the nodes,
// then show the hand and build a new loop under the same id. A callback at the head of each pass
// resets what the last pass changed. Without a hand nothing starts.
void TutorialHand::Glide(eng::Vec2 from, eng::Vec2 to, const HandGlide& glide) {
  Stop();
  if (!hand_) return;
  eng::Node* hand = hand_;
  hand->SetActive(true);
  hand->SetPosition(from);
  hand->SetAlpha(0.f);
  eng::Sequence loop = eng::tw::NewSequence();
  loop.AppendCallback([hand, from] {
        hand->SetPosition(from);
        hand->SetRotation(0.f);
        hand->SetAlpha(0.f);
      })
      .Append(eng::tw::Fade(hand, 1.f, glide.fadeIn))
      .AppendInterval(glide.wait);
  // A zero move is left out altogether, so the hand stays at `from` and a tilt can point there.
  if (glide.move > 0.f) loop.Append(eng::tw::Move(hand, to, glide.move));
  if (glide.tiltTime > 0.f) loop.Append(eng::tw::Rotate(hand, glide.tilt, glide.tiltTime));
  loop.AppendInterval(glide.hold).Append(eng::tw::Fade(hand, 0.f, glide.fadeOut));
  if (glide.rest > 0.f) loop.AppendInterval(glide.rest);
  loop.SetLoops(-1).SetId(tweenId_).SetTarget(hand);
}

void TutorialHand::Press(eng::Vec2 at, const HandPress& press) {
  Stop();
  if (!hand_) return;
  eng::Node* hand = hand_;
  eng::Node* circle = circle_;
  hand->SetActive(true);
  hand->SetPosition(at);
  hand->SetAlpha(1.f);
  hand->SetScale(1.f);
  if (circle) {
    circle->SetActive(true);
    circle->SetPosition(at);
    circle->SetAlpha(1.f);
  }
  eng::Sequence loop = eng::tw::NewSequence();
  // The circle goes back to scale 0 here, or the next pass would find it already grown.
  loop.AppendCallback([hand, circle] {
    hand->SetScale(1.f);
    hand->SetAlpha(1.f);
    if (circle) {
      circle->SetScale(0.f);
      circle->SetAlpha(1.f);
    }
  });
  loop.AppendCallback([hand, press] { hand->SetScale(press.pressScale); })
      .Append(eng::tw::Scale(hand, press.releaseScale, press.pressTime));
  if (circle) {
    // Inserted steps are placed by time and may overlap: by default the circle grows from 0.3 s to
    // 0.8 s and fades from 0.6 s to 0.8 s.
    loop.Insert(press.circleDelay, eng::tw::Scale(circle, press.circleScale, press.circleGrow));
    loop.Insert(press.circleFadeAt, eng::tw::Fade(circle, 0.f, press.circleFade));
  }
  loop.Insert(press.pressTime, eng::tw::Fade(hand, 0.f, press.handFade))
      .AppendInterval(press.rest)
      .SetLoops(-1)
      .SetId(tweenId_)
      .SetTarget(hand);
}

void TutorialHand::Stop() {
  eng::tw::Kill(tweenId_);
  if (hand_) hand_->SetActive(false);
  if (circle_) circle_->SetActive(false);
}

bool TutorialHand::Looping() const {
  return eng::tw::IsTweening(tweenId_);
}
