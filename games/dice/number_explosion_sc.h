// NumberExplosionSc: the blast of a die that grew past 7 (and of a revive): sparks and three
// rings that grow and fade, then the effect removes itself.
#pragma once

#include "engine/behaviour.h"

namespace eng {
class Image;
class Node;
class ParticleEffect;
}  // namespace eng

class NumberExplosionSc : public eng::Behaviour {
 public:
  // What the board waits after the blast before it goes on.
  static constexpr float BOARD_WAIT = 0.9f;

  eng::ParticleEffect* particle = nullptr;
  eng::Image* image1 = nullptr;
  eng::Image* image2 = nullptr;
  eng::Image* image3 = nullptr;

  static NumberExplosionSc* Create(eng::Node* parent, float x, float y);
  // Plays the blast; returns BOARD_WAIT.
  float ShowAnimation();
};
