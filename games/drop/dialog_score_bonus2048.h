// DialogScoreBonus2048: the bonus for a new board maximum of 512 or more ("BonusDialog"): the
// number made, 80 coins and 40 more per power above 512 after a rewarded advert, or a fifth of that
// (followed by an interstitial); or no thanks.
#pragma once

#include "rewards/score_bonus_flow.h"

namespace eng {
class Image;
class Node;
class ParticleEffect;
class Text;
}  // namespace eng

class DialogScoreBonus2048 : public ScoreBonusFlow {
 public:
  static constexpr float REWARD_DELAY = 0.5f;
  static constexpr float SLIDE_TIME = 0.5f;
  static constexpr float EFFECT_DELAY = 0.5f;

  eng::Node* dialogTransform = nullptr;
  eng::Node* contentLayer = nullptr;
  eng::Image* bonusEffect = nullptr;
  eng::Text* titleText = nullptr;
  eng::Text* coinAddTextDefault = nullptr;
  eng::Text* coinAddTextBonus = nullptr;
  int powerGet = 0;

  DialogScoreBonus2048() : ScoreBonusFlow(REWARD_DELAY) {}

  // Builds the dialog as the last child of dialogLayer, sliding in from the left.
  static DialogScoreBonus2048* Create(eng::Node* dialogLayer, const char* name,
                                      IGameCallback* callback, MessageDialog* toast);

  void OnShow(int power);
  void OnClickDefault() { TakeDefault(); }
  void OnClickWatch() { Watch(); }
  // No thanks: out of the layer, the screen told, gone.
  void OnGiveUp();

 private:
  void StartEffect();
};
