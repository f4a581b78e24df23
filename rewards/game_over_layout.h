// The node tree of an end-of-game dialog in the kit's look, with the parts GameOverFlow finds by
// name: the score and best numbers, the new-best icon, the reward section with its two buttons,
// the button section with restart and home, its own dialog layer and toast.
#pragma once

#include <string>

#include "engine/math.h"

namespace eng {
class Node;
}

struct GameOverLayoutOptions {
  // Text key of the title ribbon.
  const char* titleKey = nullptr;
  eng::Vec2 rest{0.f, 0.f};
};

class GameOverLayout {
 public:
  static constexpr eng::Vec2 PANEL_SIZE{900.f, 1120.f};

  // Builds the dialog as the last child of dialogLayer and returns its root; the caller attaches
  // its behaviour to it.
  static eng::Node* Build(eng::Node* dialogLayer, std::string name,
                          const GameOverLayoutOptions& options);
};
