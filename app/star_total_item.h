// A second coin-balance display with a burst effect for coins arriving.
#pragma once

#include "engine/behaviour.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

// Its node's children: "AmountText" (an eng::Text) and "Burst" (any node; a particle effect is
// replayed). Attach it after they exist.
class StarTotalItem : public eng::Behaviour {
 public:
  // A balance pill with a star, the amount and a burst of sparks, under parent.
  static StarTotalItem* Create(eng::Node* parent, const char* name);

  void Awake() override;
  // Shows the balance with the burst hidden.
  void Start() override;

  void RefreshCoinCount();
  // Switches the burst off and on again, so it plays from the start.
  void ShowBurst();

  eng::Text* amountText() const { return amountText_; }
  eng::Node* burst() const { return burst_; }

 private:
  eng::Text* amountText_ = nullptr;
  eng::Node* burst_ = nullptr;
};
