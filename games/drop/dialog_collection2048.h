// DialogCollection2048: every number from the highest worth showing down to 4, with how many times
// it has been made by merging in all games; numbers never made show ×0 in red.
#pragma once

#include <functional>

#include "engine/behaviour.h"

namespace eng {
class Node;
}

class DialogCollection2048 : public eng::Behaviour {
 public:
  static constexpr float SLIDE_TIME = 0.5f;
  static constexpr float LAYER_WIDTH = 880.f;
  static constexpr float LINE_HEIGHT = 220.f;

  eng::Node* dialogTransform = nullptr;
  eng::Node* mCollectionLayer = nullptr;
  // The dialog has gone (the screen resumes).
  std::function<void()> onClosed;

  static DialogCollection2048* Create(eng::Node* dialogLayer, const char* name,
                                      std::function<void()> onClosed);

  void OnClose();
};
