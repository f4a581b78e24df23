// DialogVote: the rate dialog that sends the player to the store page.
#pragma once

#include <string>

#include "engine/behaviour.h"

namespace eng {
class Node;
}

namespace ui {
class KitButton;
}

class DialogVote : public eng::Behaviour {
 public:
  eng::Node* dialogTransform = nullptr;
  // Carries the shine bars.
  ui::KitButton* btnVote = nullptr;

  // Builds the dialog as the last child of dialogLayer.
  static DialogVote* Create(eng::Node* dialogLayer, std::string name = "VoteDialog");

  // Opens the store page (which records the vote), then closes.
  void OnClickVote();
  void OnClickClose();

  // Shown: the entrance, and the shine on the rate button half a second later.
  void Start() override;
};
