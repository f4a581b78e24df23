// CoinItem: a screen's coin balance, with the "Coin" icon that rewards fly to and a sparkle burst
// that plays at most once a second however many coins land.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace eng {
class Node;
class ParticleEffect;
class Text;
}  // namespace eng

class CoinItem : public eng::Behaviour {
 public:
  // How long one burst counts as playing: requests meanwhile are ignored.
  static constexpr float BURST_TIME = 1.f;
  // The icon's node name; coin rewards fly to it.
  static constexpr const char* COIN_NODE = "Coin";

  eng::Text* coinAmountText = nullptr;
  eng::ParticleEffect* burstEffect = nullptr;
  bool particlePlaying = false;

  // Builds the balance pill "CoinItem" under parent and returns its behaviour; a handler makes the
  // pill a button bound to it (the hub's OnClickCoinItem). Screens with a balance of their own look
  // attach the behaviour to any node holding "coinAmountText", "burstEffect" and "Coin".
  static CoinItem* Create(eng::Node* parent, std::string handler = {}, eng::Vec2 size = {380, 110},
                          eng::Vec2 position = {0, 0});

  // Finds the parts by name; a missing part is reported once and its work skipped.
  void Awake() override;
  // Shows the balance, burst hidden.
  void Start() override;

  // The balance text = UserData's coins.
  void RefreshCoinCount();
  // Restarts the burst unless one started less than BURST_TIME ago.
  void ShowBurst();
  // The icon rewards fly to (nullptr when the node has none).
  eng::Node* Coin() const;
};
