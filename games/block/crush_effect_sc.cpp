// The crush effect's parts and its animation.
#include "games/block/crush_effect_sc.h"

#include <string>

#include "app/game_utils.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "games/block/block1010_sc.h"
#include "games/block/rules/utils1010.h"

// Builds the parts only. The digits are empty and the bits and ring have no block colour until
// SetScore is called.
CrushEffectSc* CrushEffectSc::Create(eng::Node* parent, eng::Vec2 position) {
  eng::Node* root = eng::Node::New(parent, "CrushEffect");
  root->SetSize(Block1010Sc::TILE_SIZE, Block1010Sc::TILE_SIZE);
  root->SetPosition(position);

  auto* aura = eng::Node::New<eng::Image>(root, "Aura", "Images/block/ring");
  aura->SetSize(70, 70);
  eng::ParticleSettings s;
  s.burst = 9;
  s.lifetimeMin = 0.35f;
  s.lifetimeMax = 0.65f;
  s.speedMin = 160.f;
  s.speedMax = 380.f;
  s.gravity = {0.f, -900.f};
  s.sizeStart = 26.f;
  s.sizeEnd = 4.f;
  auto* bits = eng::Node::New<eng::ParticleEffect>(root, "Particles", s);
  bits->SetSize(10, 10);
  // The digits sit on a soft dark copy of themselves, so every colour reads over the bits.
  eng::Node* group = eng::Node::New(root, "ScoreGroup");
  group->SetSize(160, 80);
  // Shadow and score come from the same builder, so size and font cannot drift apart; only the
  // offset and colour differ.
  auto digits = [group](const char* name, eng::Vec2 at) {
    auto* text = eng::Node::New<eng::Text>(group, name, "");
    text->SetSize(160, 80);
    text->SetPosition(at);
    text->SetFontSize(54.f);
    text->SetBold(true);
    text->SetWrap(false);
    return text;
  };
  // Created before the score so that it is drawn beneath it.
  eng::Text* shadow = digits("Shadow", {3.f, -4.f});
  shadow->SetColor(eng::Color::Hex(0x0B1433, 0.7f));
  eng::Text* text = digits("Score", {0.f, 0.f});

  auto* effect = root->AddBehaviour<CrushEffectSc>();
  effect->scoreGroup = group;
  effect->shadowText = shadow;
  effect->scoreText = text;
  effect->aura = aura;
  effect->particles = bits;
  return effect;
}

void CrushEffectSc::SetScore(int color, int score) {
  if (scoreText) {
    scoreText->SetText(std::to_string(score));
    scoreText->SetColor(GameUtils::Hex2RgbColor(Utils1010::CrushTextColor(color), 1.f));
  }
  if (shadowText) shadowText->SetText(std::to_string(score));
  // Scale, fade and move all start together after 1.2 s. The fade is done at 1.7 s, a quarter of
  // the way through the 2 s of growth; the growth would run to 3.2 s, but the effect is destroyed
  // at 2 s, so its full scale is never reached.
  if (scoreGroup)
    eng::tw::NewSequence()
        .AppendInterval(TEXT_DELAY)
        .Append(eng::tw::Scale(scoreGroup, TEXT_SCALE, TEXT_SCALE_TIME))
        .Join(eng::tw::Fade(scoreGroup, 0.f, TEXT_FADE_TIME))
        .Join(eng::tw::Move(scoreGroup, TEXT_MOVE_TO, TEXT_MOVE_TIME))
        .SetTarget(scoreGroup);
  if (particles) {
    const eng::Color tone = Block1010Sc::ToneOf(color);
    particles->settings().colorStart = tone;
    // Same tone with zero alpha, so the bits fade out without shifting towards another colour.
    particles->settings().colorEnd = {tone.r, tone.g, tone.b, 0.f};
    particles->Play();
  }
  if (aura) {
    // A pale ring of the block's tone, lighter than the digits it frames.
    const eng::Color tone = Block1010Sc::ToneOf(color);
    // Halving each channel and adding a half mixes the tone evenly with white: 0 becomes 0.5, 0.4
    // becomes 0.7 and 1 stays 1.
    aura->SetColor({0.5f + tone.r * 0.5f, 0.5f + tone.g * 0.5f, 0.5f + tone.b * 0.5f, 0.9f});
    eng::tw::Scale(aura, AURA_SCALE, AURA_TIME).SetEase(eng::Ease::OutExpo);
    eng::tw::FadeColor(aura, 0.f, AURA_TIME).SetEase(eng::Ease::Linear);
  }
  // The lifetime counts from this call, not from Create, so an effect that never gets a score is
  // not removed by this timer.
  eng::Node* self = node();
  eng::tw::NewSequence()
      .AppendInterval(LIFE_TIME)
      .AppendCallback([self] { self->Destroy(); })
      .SetTarget(self);
}
