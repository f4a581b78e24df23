// The level-done panel's entrance.
#include "games/ballsort/level_done_panel_sc.h"

#include <string>

#include "engine/image.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "games/ballsort/ball_sprites.h"

// Looks up the panel's parts once by name, then plays the entrance as tweens that start together
// and are timed by their own delays. Awake has to run before Show and Hide, which work on the
// pointers it stores and skip most parts that were not found. Show begins with Hide, so a repeated
// Show starts from stopped tweens and effects instead of adding to those still running.
void LevelDonePanelSc::Awake() {
  header = node()->FindDescendant("Header");
  gemSection = node()->FindDescendant("GemSection");
  gemAmount = dynamic_cast<eng::Text*>(node()->FindDescendant("GemAmount"));
  effect1 = dynamic_cast<eng::ParticleEffect*>(node()->FindDescendant("Effect1"));
  effect2 = dynamic_cast<eng::ParticleEffect*>(node()->FindDescendant("Effect2"));
  btnSection = node()->FindDescendant("BtnSection");
  result = node()->FindDescendant("Result");
  for (size_t i = 0; i < stars.size(); ++i)
    stars[i] = dynamic_cast<eng::Image*>(node()->FindDescendant("Star" + std::to_string(i)));
  movesText = dynamic_cast<eng::Text*>(node()->FindDescendant("MovesText"));
}

void LevelDonePanelSc::Show(int coins, int earned, const std::string& moves) {
  Hide();
  node()->SetActive(true);
  if (result) result->SetActive(earned > 0);
  if (movesText) movesText->SetText(moves);
  // With earned = 2, stars 0 and 1 get the full sprite and star 2 the empty one; they start to pop
  // at 0.4, 0.55 and 0.7 seconds.
  for (size_t i = 0; i < stars.size(); ++i) {
    eng::Image* star = stars[i];
    if (!star || earned <= 0) continue;
    const bool full = static_cast<int>(i) < earned;
    star->SetSprite(std::string(full ? ballsort::sprite::kStarFull : ballsort::sprite::kStarEmpty));
    star->SetScale(0.f);
    eng::tw::NewSequence()
        .AppendInterval(STAR_DELAY + STAR_STAGGER * static_cast<float>(i))
        .Append(eng::tw::Scale(star, 1.f, STAR_POP).SetEase(eng::Ease::OutBack))
        .SetTarget(star);
  }
  if (header) {
    header->SetPosition(HEADER_FROM);
    eng::tw::Move(header, HEADER_TO, HEADER_TIME).SetEase(eng::Ease::OutBack);
  }
  if (gemAmount) gemAmount->SetText("+" + std::to_string(coins));
  if (effect1) effect1->Play();
  if (effect2) effect2->Play();
  if (btnSection) {
    // Not tappable before it shows.
    btnSection->SetActive(false);
    btnSection->SetAlpha(0.f);
    eng::Node* buttons = btnSection;
    eng::tw::NewSequence()
        .AppendInterval(BUTTONS_DELAY)
        .AppendCallback([buttons] { buttons->SetActive(true); })
        .Append(eng::tw::Fade(buttons, 1.f, BUTTONS_FADE))
        .SetTarget(buttons);
  }
}

void LevelDonePanelSc::Hide() {
  // The button sequence has btnSection as its target, so killing it also drops a pending callback
  // that would switch the buttons on later.
  for (eng::Node* part : {header, btnSection})
    if (part) eng::tw::KillTarget(part);
  for (eng::Image* star : stars)
    if (star) {
      eng::tw::KillTarget(star);
      // A pop stopped halfway would otherwise leave the star at a partial scale.
      star->SetScale(1.f);
    }
  if (effect1) effect1->Stop(true);
  if (effect2) effect2->Stop(true);
  node()->SetActive(false);
}

bool LevelDonePanelSc::IsShown() const {
  return node()->active();
}
