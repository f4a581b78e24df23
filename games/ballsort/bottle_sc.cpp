// A bottle view: its balls, their lifts and flights, and the cap.
#include "games/ballsort/bottle_sc.h"

#include <algorithm>
#include <string>

#include "app/ui/kit.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/tween.h"
#include "games/ballsort/ball_sc.h"
#include "games/ballsort/ball_sprites.h"
#include "games/ballsort/ball_vec.h"
#include "games/ballsort/rules/sort_level.h"
#include "services/audio_manager.h"
#include "services/sound.h"
#include "shell/game_screen.h"

namespace {

constexpr eng::Vec2 kCapSize{170.f, 64.f};
constexpr eng::Vec2 kCapLineSize{160.f, 14.f};

}  // namespace

BottleSc* BottleSc::Create(eng::Node* board, int index, int capacity, int theme,
                           const std::vector<int>& colors) {
  const BottleArt art = UtilsBall::ArtFor(capacity);
  eng::Node* root = eng::Node::New(board, "Bottle_" + std::to_string(index));
  root->SetSize(ToVec(art.contentSize));
  root->SetRaycastTarget(true);

  // Children are drawn in the order they are added: glass, balls, front, cap. Creating the ball
  // layer between the two glass pictures puts the balls inside the bottle.
  auto* back = eng::Node::New<eng::Image>(root, "Glass", ballsort::sprite::BottleBack(capacity));
  back->SetSize(ToVec(art.bodySize));
  eng::Node* balls = eng::Node::New(root, "Balls");
  balls->SetSize(ToVec(art.contentSize));
  auto* front =
      eng::Node::New<eng::Image>(root, "GlassFront", ballsort::sprite::BottleFront(capacity));
  front->SetSize(ToVec(art.bodySize));

  // The cap line belongs to the cap, so it drops on with it.
  auto* cap = eng::Node::New<eng::Image>(root, "Cap", std::string(ballsort::sprite::kCap));
  cap->SetSize(kCapSize);
  cap->SetPosition(ToVec(art.capPos));
  auto* line = eng::Node::New<eng::Image>(cap, "CapLine", std::string(ballsort::sprite::kCapLine));
  line->SetSize(kCapLineSize);
  // The line is a child of the cap, so its place is relative to it: for a bottle of 4, 267 - 260
  // puts it 7 above the cap's own position.
  line->SetPosition(ToVec(art.capLinePos) - ToVec(art.capPos));
  cap->SetActive(false);

  eng::ParticleEffect* effect = ui::SparkleBurst(root, "CompleteEffect", 1.2f);
  effect->SetPosition(ToVec(art.capPos));

  auto* bottle = root->AddBehaviour<BottleSc>();
  bottle->capacity = capacity;
  bottle->bottleIndex = index;
  bottle->theme = theme;
  bottle->ballLayer_ = balls;
  bottle->cap_ = cap;
  bottle->completeEffect_ = effect;
  // Stops at the shorter of the two, so colours beyond the capacity get no ball and missing ones
  // leave free slots at the top.
  for (int slot = 0; slot < capacity && slot < static_cast<int>(colors.size()); ++slot)
    bottle->balls.push_back(
        BallSc::Create(balls, colors[static_cast<size_t>(slot)], theme, capacity, slot));
  return bottle;
}

void BottleSc::OnClick(const eng::PointerEvent&) {
  OnClickBottle();
}

void BottleSc::OnClickBottle() {
  if (onClickBottle) onClickBottle(this);
}

BallSc* BottleSc::TopBall() const {
  // Goes by target slot, so a ball still flying in already counts as the top one. With 3 balls it
  // looks for slot 2; an empty bottle has nothing to search.
  for (BallSc* ball : balls)
    if (ball->TargetPosOfBottle == BallCount() - 1) return ball;
  return nullptr;
}

std::vector<int> BottleSc::Colors() const {
  std::vector<int> colors;
  for (BallSc* ball : balls) colors.push_back(ball->colorType);
  return colors;
}

void BottleSc::Select() {
  IsSelected = true;
  node()->SetAsLastSibling();
  BallSc* ball = TopBall();
  if (!ball) return;
  // A drop or flight still running on this ball would fight the lift over its position.
  eng::tw::KillTarget(ball->node());
  eng::tw::Move(ball->node(), ball->LiftedPosition(), LIFT_TIME).SetEase(eng::Ease::OutBack);
}

void BottleSc::Deselect(bool animate) {
  IsSelected = false;
  BallSc* ball = TopBall();
  if (!ball) return;
  eng::tw::KillTarget(ball->node());
  if (animate)
    eng::tw::Move(ball->node(), ball->SlotPosition(ball->posInBottle), DROP_BACK_TIME)
        .SetEase(eng::Ease::OutExpo);
  else
    ball->SnapToSlot();
}

BallSc* BottleSc::TakeTopBall() {
  BallSc* ball = TopBall();
  if (!ball) return nullptr;
  IsSelected = false;
  eng::tw::KillTarget(ball->node());
  // From here on BallCount() is one lower, so the ball below becomes the top ball. The view stays
  // in this bottle's layer until MoveBallToTop of the next bottle takes it over.
  balls.erase(std::find(balls.begin(), balls.end(), ball));
  ballsMovingIn.erase(std::remove(ballsMovingIn.begin(), ballsMovingIn.end(), ball),
                      ballsMovingIn.end());
  return ball;
}

void BottleSc::MoveBallToTop(BallSc* ball, std::function<void(BallSc*)> landed) {
  // Must be read before the push_back: with 3 balls the free slot is 3, while the count afterwards
  // would give 4.
  ball->TargetPosOfBottle = BallCount();
  ball->bottleCapacity = capacity;
  balls.push_back(ball);
  ballsMovingIn.push_back(ball);

  // Drawn where it was, now in this bottle's space (this bottle is drawn above the others).
  eng::Node* view = ball->node();
  // The local position would mean another place under the new parent, so the world position is
  // saved and put back after the change.
  const eng::Vec2 world = view->WorldPosition();
  view->SetParent(ballLayer_);
  view->SetWorldPosition(world);

  // Timeline: up until 0.15 s, down until 0.35 s, bounce until 0.85 s. The sound is inserted at
  // 0.3 s, just before the ball reaches its slot.
  eng::Sequence flight = eng::tw::NewSequence();
  flight.Append(eng::tw::Move(view, ball->LiftedPosition(), FLIGHT_UP_TIME))
      .Append(eng::tw::Move(view, ball->SlotPosition(ball->TargetPosOfBottle), FLIGHT_DOWN_TIME)
                  .SetEase(eng::Ease::InCubic))
      .Append(eng::tw::PunchPosition(view, {0.f, BOUNCE_HEIGHT}, BOUNCE_TIME, BOUNCE_VIBRATO, 0.f))
      .InsertCallback(FLIGHT_SOUND_AT, [] { sound::Play(&AudioManager::PlayBallSelect); })
      .AppendCallback([this, ball, landed = std::move(landed)] {
        ball->SnapToSlot();
        // Taken off the list before `landed` runs, so the callback finds the ball at rest.
        ballsMovingIn.erase(std::remove(ballsMovingIn.begin(), ballsMovingIn.end(), ball),
                            ballsMovingIn.end());
        if (landed) landed(ball);
      });
  // Ties the flight to the ball's node, which is what Select, Deselect and TakeTopBall pass to
  // KillTarget.
  flight.SetTarget(view);
}

void BottleSc::ShowComplete() {
  if (completeEffect_) completeEffect_->Play();
  if (!cap_) return;
  // The resting place comes from the capacity, not from where the cap is now, so a drop cut short
  // cannot shift it. The cap waits 0.4 s at 50 above, then falls for 0.2 s.
  const eng::Vec2 place = CapPosition();
  eng::tw::KillTarget(cap_);
  cap_->SetActive(true);
  cap_->SetPosition(place + eng::Vec2{0.f, CAP_RISE});
  sound::Play(&AudioManager::PlayBottleComplete);
  eng::tw::Move(cap_, place, CAP_DROP_TIME)
      .SetDelay(CAP_DROP_DELAY)
      .SetEase(eng::Ease::InQuad)
      .OnComplete([] { sound::Play(&AudioManager::PlayPutCapOn); });
}

void BottleSc::HideCap() {
  if (!cap_) return;
  eng::tw::KillTarget(cap_);
  // A drop stopped halfway leaves the cap too high; it is put back at rest before it is hidden.
  cap_->SetPosition(CapPosition());
  cap_->SetActive(false);
}

bool BottleSc::CapShown() const {
  return cap_ && cap_->active();
}

eng::Vec2 BottleSc::CapPosition() const {
  return ToVec(UtilsBall::ArtFor(capacity).capPos);
}
