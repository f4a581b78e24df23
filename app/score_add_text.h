// The "+score" label that floats away from where points were earned and then removes itself.
#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

enum class ScoreDirection { UP = 0, DOWN = 1 };

// Lives on an eng::Text node; the whole node is destroyed when its animation ends.
class ScoreAddText : public eng::Behaviour {
 public:
  // A label under parent, ready for ShowScore.
  static ScoreAddText* Create(eng::Node* parent, float fontSize = 72.f,
                              eng::Color color = eng::Color::White());

  // "+score" at pos (canvas space): rises 125 units in 1 s (exponential ease-out), grows to 1.5
  // in 0.5 s, fades to transparent white from 0.8 s for 0.2 s.
  void ShowScore(eng::Vec2 pos, int score);
  // As above, moving 100 units up or down in 0.6 s and fading from 0.5 s for 0.3 s.
  void ShowScore(eng::Vec2 pos, int score, ScoreDirection direction);

 private:
  void Play(eng::Vec2 pos, int score, float move, float moveTime, float fadeAt, float fadeTime);
};
