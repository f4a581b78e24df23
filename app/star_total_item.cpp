// The second coin-balance display.
#include "app/star_total_item.h"

#include <string>

#include "app/user_data.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/text.h"

// Builds the pill with its star, amount text and spark burst, then attaches the behaviour, which
// looks up the text and the burst by name in Awake. Start hides the burst and shows the balance
// held by UserData. Nothing here watches that balance, so whoever changes it has to call
// RefreshCoinCount, and ShowBurst for the effect.
StarTotalItem* StarTotalItem::Create(eng::Node* parent, const char* name) {
  auto* pill = eng::Node::New<eng::Image>(parent, name);
  pill->SetSize(320, 100);
  pill->SetColor(eng::Color::Hex(0x000000, 0.25f));
  pill->SetCornerRadius(50);
  auto* star = eng::Node::New<eng::Image>(pill, "Coin");
  star->SetPosition(-110, 0);
  star->SetSize(80, 80);
  star->SetColor(eng::Color::Hex(0xFFC83D));
  star->SetCornerRadius(40);
  auto* amount = eng::Node::New<eng::Text>(pill, "AmountText");
  amount->SetPosition(40, 0);
  amount->SetSize(220, 90);
  amount->SetFontSize(56);
  amount->SetBold(true);
  eng::ParticleSettings sparks;
  sparks.burst = 18;
  sparks.speedMin = 200.f;
  sparks.speedMax = 420.f;
  sparks.sizeStart = 18.f;
  sparks.gravity = {0.f, -300.f};
  sparks.colorStart = eng::Color::Hex(0xFFE066);
  sparks.colorEnd = eng::Color::Hex(0xFFB703, 0.f);
  auto* burst = eng::Node::New<eng::ParticleEffect>(pill, "Burst", sparks);
  // The sparks start from the coin, at (-110, 0), not from the middle of the pill.
  burst->SetPosition(star->position());
  return pill->AddBehaviour<StarTotalItem>();
}

void StarTotalItem::Awake() {
  // Stays null when the node is absent or is not a Text; RefreshCoinCount then does nothing.
  amountText_ = dynamic_cast<eng::Text*>(node()->FindDescendant("AmountText"));
  burst_ = node()->FindDescendant("Burst");
}

void StarTotalItem::Start() {
  if (burst_) burst_->SetActive(false);
  RefreshCoinCount();
}

void StarTotalItem::RefreshCoinCount() {
  if (amountText_) amountText_->SetText(std::to_string(UserData::GetCoinAmount()));
}

void StarTotalItem::ShowBurst() {
  if (!burst_) return;
  // Switching off first makes the switch-on a real change even while an earlier burst is still
  // showing.
  burst_->SetActive(false);
  burst_->SetActive(true);
  if (auto* effect = dynamic_cast<eng::ParticleEffect*>(burst_)) effect->Play();
}
