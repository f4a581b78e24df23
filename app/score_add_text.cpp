// The floating score label's one sequence.
#include "app/score_add_text.h"

#include <string>

#include "engine/node.h"
#include "engine/text.h"
#include "engine/tween.h"

// Builds a text node that carries this behaviour, then plays one sequence that moves, scales and
// fades it. Both ShowScore overloads only choose distances and times for Play. A label serves one
// showing, because the sequence destroys its node on completion.
ScoreAddText* ScoreAddText::Create(eng::Node* parent, float fontSize, eng::Color color) {
  auto* text = eng::Node::New<eng::Text>(parent, "ScoreAddText");
  text->SetSize(400, fontSize * 1.5f);
  text->SetFontSize(fontSize);
  text->SetBold(true);
  text->SetColor(color);
  return text->AddBehaviour<ScoreAddText>();
}

void ScoreAddText::ShowScore(eng::Vec2 pos, int score) {
  Play(pos, score, 125.f, 1.f, 0.8f, 0.2f);
}

void ScoreAddText::ShowScore(eng::Vec2 pos, int score, ScoreDirection direction) {
  float move = direction == ScoreDirection::UP ? 100.f : -100.f;
  Play(pos, score, move, 0.6f, 0.5f, 0.3f);
}

void ScoreAddText::Play(eng::Vec2 pos, int score, float move, float moveTime, float fadeAt,
                        float fadeTime) {
  eng::Node* self = node();
  auto* text = dynamic_cast<eng::Text*>(self);
  if (text) text->SetText("+" + std::to_string(score));
  self->SetWorldPosition(pos);
  // Without this, a second call during the animation would leave two sequences driving the same
  // node.
  eng::tw::KillTarget(self);
  auto sequence = eng::tw::NewSequence();
  sequence.SetTarget(self);
  sequence.Insert(0.f,
                  eng::tw::MoveY(self, move, moveTime).SetRelative().SetEase(eng::Ease::OutExpo));
  sequence.Insert(0.f, eng::tw::Scale(self, 1.5f, 0.5f));
  if (text) sequence.Insert(fadeAt, eng::tw::Tint(text, eng::Color::Clear(), fadeTime));
  // The sequence lasts as long as its longest part: 1 s for the plain overload (0.8 + 0.2), and
  // 0.8 s for the directional one (0.5 + 0.3), whose move already stops at 0.6 s.
  sequence.OnComplete([self] { self->Destroy(); });
}
