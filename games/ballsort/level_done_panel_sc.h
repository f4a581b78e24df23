// LevelDonePanelSc: the panel of a finished level: its header slides in, the coin reward shows,
// two effects play and the buttons (next, home, share) fade in.
#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"

namespace eng {
class Node;
class ParticleEffect;
class Text;
}  // namespace eng

class LevelDonePanelSc : public eng::Behaviour {
 public:
  static constexpr eng::Vec2 HEADER_FROM{0.f, 1200.f};
  static constexpr eng::Vec2 HEADER_TO{0.f, 700.f};
  static constexpr float HEADER_TIME = 0.5f;
  static constexpr float BUTTONS_DELAY = 1.f;
  static constexpr float BUTTONS_FADE = 0.5f;

  eng::Node* header = nullptr;
  eng::Node* gemSection = nullptr;
  eng::Text* gemAmount = nullptr;
  eng::ParticleEffect* effect1 = nullptr;
  eng::ParticleEffect* effect2 = nullptr;
  eng::Node* btnSection = nullptr;

  // The parts ("Header", "GemSection" with "GemAmount", "Effect1", "Effect2", "BtnSection").
  void Awake() override;

  // Shows the panel for a reward of `coins`.
  void Show(int coins);
  // Hidden at once, its animations stopped.
  void Hide();
  bool IsShown() const;
};
