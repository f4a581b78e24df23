// DialogScoreBonusSc: the block puzzle's score-milestone bonus ("BonusDialog"), opened each time
// the score passes a multiple of 2500: 10 coins at the first milestone and 5 more at each next
// one, or eight times that (at most 200) after a rewarded advert.
#pragma once

#include "engine/math.h"
#include "rewards/score_bonus_flow.h"

namespace eng {
class Image;
class Node;
class ParticleEffect;
class Text;
}  // namespace eng

class DialogScoreBonusSc : public ScoreBonusFlow {
 public:
  static constexpr const char* NODE_NAME = "BonusDialog";
  static constexpr eng::Vec2 REST{0.f, 25.f};
  static constexpr float REWARD_DELAY = 0.25f;
  static constexpr float EFFECT_DELAY = 0.5f;

  eng::Node* dialogTransform = nullptr;
  eng::Text* titleText = nullptr;
  eng::Text* descText = nullptr;
  eng::Text* defaultText = nullptr;
  eng::Text* adsText = nullptr;
  eng::Image* bonusEffect = nullptr;
  eng::ParticleEffect* sparkles = nullptr;

  DialogScoreBonusSc() : ScoreBonusFlow(REWARD_DELAY) {}

  // Builds the dialog as the last child of dialogLayer; the entrance starts at once.
  static DialogScoreBonusSc* Create(eng::Node* dialogLayer);

  // The milestone reached: its title, text and the two amounts.
  void OnShow(int score);
  void OnClickGet() { TakeDefault(); }
  void OnClickWatch() { Watch(); }

 private:
  void StartEffect();
};
