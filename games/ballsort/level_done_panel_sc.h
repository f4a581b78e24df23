// LevelDonePanelSc: the panel of a finished level: its header slides in, the moves beside par and
// the stars they earned pop in, the coin reward shows, two effects play and the buttons (next,
// home, share) fade in.
#pragma once

#include <array>
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace eng {
class Image;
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
  // The result: three stars under the header (the middle one raised) and the moves beside par
  // under the finished bottles, above the reward.
  static constexpr float RESULT_Y = 470.f;
  static constexpr float MOVES_Y = -190.f;
  static constexpr float STAR_SIZE = 130.f;
  static constexpr float STAR_SPACING = 150.f;
  // Each star pops in after the header has landed, one after another.
  static constexpr float STAR_DELAY = 0.4f;
  static constexpr float STAR_STAGGER = 0.15f;
  static constexpr float STAR_POP = 0.35f;

  eng::Node* header = nullptr;
  eng::Node* gemSection = nullptr;
  eng::Text* gemAmount = nullptr;
  eng::ParticleEffect* effect1 = nullptr;
  eng::ParticleEffect* effect2 = nullptr;
  eng::Node* btnSection = nullptr;
  eng::Node* result = nullptr;
  std::array<eng::Image*, 3> stars{};
  eng::Text* movesText = nullptr;

  // The parts ("Header", "Result" with "Star0" to "Star2" and "MovesText", "GemSection" with
  // "GemAmount", "Effect1", "Effect2", "BtnSection").
  void Awake() override;

  // Shows the panel for a reward of `coins`, with `earned` stars (0: no result row, the level
  // has no par) and the moves text beside them.
  void Show(int coins, int earned = 0, const std::string& moves = "");
  // Hidden at once, its animations stopped.
  void Hide();
  bool IsShown() const;
};
