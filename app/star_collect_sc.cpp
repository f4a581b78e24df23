// The collected star's pop and trail.
#include "app/star_collect_sc.h"

#include "engine/engine.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/schedule.h"
#include "engine/tween.h"

// Builds a star picture and a particle trail under one root, then attaches the behaviour that
// finds both by name in Awake. Show, run by Start and callable again, pops the star at once and
// switches the trail on through a scheduled callback. HideStar shrinks only the star and leaves
// the trail alone.
StarCollectSc* StarCollectSc::Create(eng::Node* parent, const char* name) {
  auto* root = eng::Node::New(parent, name);
  root->SetSize(100, 100);
  eng::ParticleSettings trail;
  trail.burst = 0;
  trail.rate = 60.f;
  trail.speedMin = 20.f;
  trail.speedMax = 60.f;
  trail.lifetimeMin = 0.3f;
  trail.lifetimeMax = 0.5f;
  trail.sizeStart = 26.f;
  trail.gravity = {0.f, 0.f};
  trail.colorStart = eng::Color::Hex(0xFFE066, 0.9f);
  trail.colorEnd = eng::Color::Hex(0xFFB703, 0.f);
  eng::Node::New<eng::ParticleEffect>(root, "Trail", trail);
  auto* star = eng::Node::New<eng::Image>(root, "Star");
  star->SetSize(80, 80);
  star->SetColor(eng::Color::Hex(0xFFC83D));
  star->SetCornerRadius(40);
  return root->AddBehaviour<StarCollectSc>();
}

void StarCollectSc::Awake() {
  star_ = node()->FindDescendant("Star");
  trail_ = node()->FindDescendant("Trail");
  if (trail_) trail_->SetActive(false);
}

void StarCollectSc::Show() {
  if (star_) {
    eng::tw::KillTarget(star_);
    auto pop = eng::tw::NewSequence();
    pop.SetTarget(star_);
    pop.Append(eng::tw::Scale(star_, 2.f, 0.2f)).Append(eng::tw::Scale(star_, 1.5f, 0.2f));
  }
  if (!trail_) return;
  // Off again on every Show, so a repeat also waits for the delay before trailing.
  trail_->SetActive(false);
  // The callback runs later, when the trail may be gone, so it holds a weak reference and checks
  // it before use.
  std::weak_ptr<eng::Node> weak = trail_->Weak();
  eng::Engine::Get().scheduler().After(node(), TRAIL_DELAY, [weak] {
    eng::NodePtr trail = weak.lock();
    if (!trail || trail->destroyed()) return;
    trail->SetActive(true);
    if (auto* effect = dynamic_cast<eng::ParticleEffect*>(trail.get())) effect->Play();
  });
}

void StarCollectSc::HideStar() {
  if (!star_) return;
  // A pop still running would otherwise write the scale again and bring the star back.
  eng::tw::KillTarget(star_);
  star_->SetScale(0.f);
}
