// The level-done panel's entrance.
#include "games/ballsort/level_done_panel_sc.h"

#include <string>

#include "engine/node.h"
#include "engine/particles.h"
#include "engine/text.h"
#include "engine/tween.h"

// A part that is missing or of another type leaves its pointer null, which is why Show and Hide
// test the parts before use.
void LevelDonePanelSc::Awake() {
  header = node()->FindDescendant("Header");
  gemSection = node()->FindDescendant("GemSection");
  gemAmount = dynamic_cast<eng::Text*>(node()->FindDescendant("GemAmount"));
  effect1 = dynamic_cast<eng::ParticleEffect*>(node()->FindDescendant("Effect1"));
  effect2 = dynamic_cast<eng::ParticleEffect*>(node()->FindDescendant("Effect2"));
  btnSection = node()->FindDescendant("BtnSection");
}

// Starts with Hide so that a repeated call drops the running animations and plays the entrance
// from its beginning.
void LevelDonePanelSc::Show(int coins) {
  Hide();
  node()->SetActive(true);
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
    // The sequence is bound to the buttons so that Hide can stop it through KillTarget. Otherwise
    // its callback could switch the buttons on after the panel was hidden.
    eng::tw::NewSequence()
        .AppendInterval(BUTTONS_DELAY)
        .AppendCallback([buttons] { buttons->SetActive(true); })
        .Append(eng::tw::Fade(buttons, 1.f, BUTTONS_FADE))
        .SetTarget(buttons);
  }
}

// Leaves the header and buttons wherever the stopped animations had them; Show resets both.
void LevelDonePanelSc::Hide() {
  for (eng::Node* part : {header, btnSection})
    if (part) eng::tw::KillTarget(part);
  if (effect1) effect1->Stop(true);
  if (effect2) effect2->Stop(true);
  node()->SetActive(false);
}

bool LevelDonePanelSc::IsShown() const {
  return node()->active();
}
