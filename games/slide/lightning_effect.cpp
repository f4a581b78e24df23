// The lightning bolt between two blocks.
#include "games/slide/lightning_effect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/image.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/tween.h"

// Draws a short-lived bolt between two points of a layer. Create puts a root node at the midpoint,
// turns it by AngleBetween and builds two mirrored strokes and a spark emitter along its local x
// axis, so no child needs the angle. A last sequence destroys the root after the given time, and
// the children go with it. The angle lies between -180 and 180 degrees: a target straight above
// gives 90, and equal points give 0.
float LightningEffect::AngleBetween(eng::Vec2 from, eng::Vec2 to) {
  return static_cast<float>(std::atan2(to.y - from.y, to.x - from.x) * 180.0 / std::numbers::pi);
}

LightningEffect* LightningEffect::Create(eng::Node* layer, eng::Vec2 from, eng::Vec2 to,
                                         float during) {
  eng::Node* root = eng::Node::New(layer, "LightningEffect");
  root->SetPosition((from.x + to.x) / 2.f, (from.y + to.y) / 2.f);
  root->SetRotation(AngleBetween(from, to));
  const float distance = std::hypot(to.x - from.x, to.y - from.y);
  // A distance of 220 gives a stretch of 2 and a bolt 220 long. A distance of 110 would give 1, so
  // the minimum applies and the bolt is 154 long, reaching past both centres.
  const float stretch = std::max(MIN_STRETCH, distance / LENGTH_UNIT);
  auto* bolt = eng::Node::New<eng::Image>(root, "Bolt", "Images/slide/spark");
  bolt->SetSize(LENGTH_UNIT * stretch, 40.f * 2.f);
  auto* flip = eng::Node::New<eng::Image>(root, "BoltFlip", "Images/slide/spark");
  flip->SetSize(LENGTH_UNIT * stretch, 40.f * 2.f);
  // The negative y scale mirrors the same picture, so the two strokes cross instead of covering
  // each other.
  flip->SetScale({1.f, -1.f});
  flip->SetAlpha(0.6f);
  // The two strokes flicker against each other while the bolt lives.
  eng::tw::NewSequence()
      .Append(eng::tw::Fade(bolt, 0.35f, 0.06f))
      .Append(eng::tw::Fade(bolt, 1.f, 0.06f))
      .SetLoops(-1)
      .SetTarget(bolt);
  // This cycle takes 0.16 s and the other 0.12 s, so they fall into step only every 0.48 s.
  eng::tw::NewSequence()
      .Append(eng::tw::Fade(flip, 1.f, 0.08f))
      .Append(eng::tw::Fade(flip, 0.2f, 0.08f))
      .SetLoops(-1)
      .SetTarget(flip);
  eng::ParticleSettings sparks;
  sparks.sprite = "Images/ui/sparkle";
  sparks.burst = 0;
  sparks.rate = 30.f;
  sparks.lifetimeMin = 0.2f;
  sparks.lifetimeMax = 0.4f;
  sparks.speedMin = 40.f;
  sparks.speedMax = 120.f;
  sparks.gravity = {0.f, 0.f};
  // The area is in the root's turned space, so sparks rise along the whole bolt at any angle.
  sparks.emitArea = {LENGTH_UNIT * stretch, 20.f};
  sparks.sizeStart = 20.f;
  sparks.colorStart = eng::Color::Hex(0xFFF38A);
  sparks.colorEnd = eng::Color::Hex(0xFFFFFF, 0.f);
  eng::Node::New<eng::ParticleEffect>(root, "Particles", sparks)->Play();
  auto* effect = root->AddBehaviour<LightningEffect>();
  eng::tw::NewSequence()
      .AppendInterval(during)
      .AppendCallback([root] { root->Destroy(); })
      .SetTarget(root);
  return effect;
}
