// The explosion's sparks and rings.
#include "games/dice/number_explosion_sc.h"

#include "app/ui/sprites.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/tween.h"

namespace {

// Builds a burst of sparks and three rings at one point and plays them once. Create leaves the
// sparks inactive and the rings at size 0, so nothing shows until ShowAnimation starts them. The
// rings share one table of sizes and times, read by index. The node destroys itself at the end of
// the sequence, so a pointer to the effect must not be used after that.
struct Ring {
  float size;
  float growAt;
  float fadeAt;
};
// Each ring begins to fade as its growth of 0.4 s ends, for example 0.1 + 0.4 = 0.5 for the
// second.
constexpr Ring kRings[] = {{200.f, 0.f, 0.4f}, {350.f, 0.1f, 0.5f}, {500.f, 0.2f, 0.6f}};
constexpr float kGrowTime = 0.4f;
constexpr float kFadeTime = 0.3f;
// The effect stays this long after the last fade has ended.
constexpr float kLinger = 1.f;

eng::ParticleSettings Sparks() {
  eng::ParticleSettings s;
  s.sprite = std::string(ui::sprite::kSparkle);
  s.burst = 40;
  s.lifetimeMin = 0.5f;
  s.lifetimeMax = 1.1f;
  s.speedMin = 300.f;
  s.speedMax = 900.f;
  s.gravity = {0.f, -600.f};
  s.sizeStart = 60.f;
  s.colorStart = eng::Color::Hex(0xFFD54F);
  s.colorEnd = eng::Color::Hex(0xFF5C3D, 0.f);
  return s;
}

}  // namespace

NumberExplosionSc* NumberExplosionSc::Create(eng::Node* parent, float x, float y) {
  eng::Node* root = eng::Node::New(parent, "Explosion");
  root->SetPosition(x, y);
  auto* sparks = eng::Node::New<eng::ParticleEffect>(root, "particle", Sparks());
  sparks->SetSize(10, 10);
  sparks->SetActive(false);
  auto* fx = root->AddBehaviour<NumberExplosionSc>();
  fx->particle = sparks;
  eng::Image** rings[] = {&fx->image1, &fx->image2, &fx->image3};
  for (int i = 0; i < 3; ++i) {
    auto* ring =
        eng::Node::New<eng::Image>(root, "image" + std::to_string(i + 1), "Images/dice/ring");
    ring->SetSize(0.f, 0.f);
    *rings[i] = ring;
  }
  return fx;
}

float NumberExplosionSc::ShowAnimation() {
  particle->SetActive(true);
  particle->Play();
  eng::Image* rings[] = {image1, image2, image3};
  eng::Sequence seq = eng::tw::NewSequence();
  for (int i = 0; i < 3; ++i) {
    const Ring& r = kRings[i];
    rings[i]->SetSize(0.f, 0.f);
    seq.Insert(r.growAt,
               eng::tw::Resize(rings[i], {r.size, r.size}, kGrowTime).SetEase(eng::Ease::OutBack));
    seq.Insert(r.fadeAt, eng::tw::Fade(rings[i], 0.f, kFadeTime));
  }
  eng::Node* self = node();
  // The last fade ends at 0.6 + 0.3 = 0.9 s, which equals the BOARD_WAIT returned below; the
  // removal follows at 1.9 s.
  seq.InsertCallback(kRings[2].fadeAt + kFadeTime + kLinger, [self] { self->Destroy(); })
      .SetTarget(self);
  return BOARD_WAIT;
}
