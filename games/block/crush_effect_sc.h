// CrushEffectSc: what a cleared block leaves behind: its points in the colour of its block, a
// spray of bits and an aura ring, gone after two seconds.
#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"

namespace eng {
class Image;
class Node;
class ParticleEffect;
class Text;
}  // namespace eng

class CrushEffectSc : public eng::Behaviour {
 public:
  static constexpr float LIFE_TIME = 2.f;
  static constexpr float TEXT_DELAY = 1.2f;
  static constexpr float TEXT_SCALE = 2.f;
  static constexpr float TEXT_SCALE_TIME = 2.f;
  static constexpr float TEXT_FADE_TIME = 0.5f;
  static constexpr float TEXT_MOVE_TIME = 0.3f;
  static constexpr eng::Vec2 TEXT_MOVE_TO{0.f, 30.f};
  static constexpr float AURA_SCALE = 3.f;
  static constexpr float AURA_TIME = 0.6f;

  // The digits and their shadow, moved, grown and faded together.
  eng::Node* scoreGroup = nullptr;
  eng::Text* shadowText = nullptr;
  eng::Text* scoreText = nullptr;
  eng::Image* aura = nullptr;
  eng::ParticleEffect* particles = nullptr;

  // An effect under parent at position (the cell's centre in the parent's space).
  static CrushEffectSc* Create(eng::Node* parent, eng::Vec2 position);

  // Shows score as digits in the crush text colour of the block colour and plays the effect.
  void SetScore(int color, int score);
};
