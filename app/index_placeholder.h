// The plain "GameIndex" screen shown until the hub exists: the title and the coin balance.
#pragma once

#include "engine/behaviour.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

class IndexPlaceholder : public eng::Behaviour {
 public:
  // The scene builder: layout, then this behaviour on "GameController".
  static void Build(eng::Node& root);

  void Awake() override;
  void Start() override;
  void RefreshCoinCount();

 private:
  eng::Text* coinText_ = nullptr;
};
