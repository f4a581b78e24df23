// The coin balance widget: its text and its rate-limited burst.
#include "rewards/coin_item.h"

#include "app/ui/kit.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/schedule.h"
#include "engine/text.h"

// Shows the coin balance and a burst on a node whose parts are looked up by name. Create builds
// the pill and attaches the behaviour, Awake finds the parts, and Start hides the burst and writes
// the balance. Later changes appear only when RefreshCoinCount is called.
CoinItem* CoinItem::Create(eng::Node* parent, std::string handler, eng::Vec2 size,
                           eng::Vec2 position) {
  ui::CoinBadgeParts parts = ui::CoinBadge(parent, std::move(handler), size, position);
  return parts.root->AddBehaviour<CoinItem>();
}

void CoinItem::Awake() {
  // The cast gives null for a missing node and for one of another type, so later uses test the
  // pointer.
  coinAmountText = dynamic_cast<eng::Text*>(node()->FindDescendant("coinAmountText"));
  burstEffect = dynamic_cast<eng::ParticleEffect*>(node()->FindDescendant("burstEffect"));
  if (!coinAmountText || !burstEffect || !Coin())
    eng::log::WarnOnce("coin-item-parts",
                       "CoinItem \"" + node()->name() + "\" lacks a text, burst or Coin part");
}

void CoinItem::Start() {
  if (burstEffect) burstEffect->SetActive(false);
  RefreshCoinCount();
}

void CoinItem::RefreshCoinCount() {
  if (coinAmountText) coinAmountText->SetText(std::to_string(UserData::GetCoinAmount()));
}

void CoinItem::ShowBurst() {
  if (particlePlaying) return;
  if (burstEffect) {
    burstEffect->SetActive(false);
    burstEffect->SetActive(true);
    burstEffect->Play();
  }
  particlePlaying = true;
  // This timer, not the effect's end, reopens the gate: a request 0.9 s after a burst is dropped.
  eng::Engine::Get().scheduler().After(node(), BURST_TIME, [this] { particlePlaying = false; });
}

eng::Node* CoinItem::Coin() const {
  return node()->FindChild(COIN_NODE);
}
