// The node tree of a revive offer in the kit's look, with the parts ReviveFlow finds by name: the
// countdown ring and number, the coin and advert buttons, the give-up button and a toast.
#pragma once

#include <string>

#include "engine/math.h"

struct ReviveConfig;

namespace eng {
class Node;
}

struct ReviveLayoutOptions {
  // Where the panel rests.
  eng::Vec2 rest{0.f, 50.f};
  // The panel rises from just below the screen in entranceTime (the dice and sliding puzzle
  // offers); otherwise the common entrance.
  bool enterFromBelowScreen = false;
  float entranceTime = 0.5f;
};

class ReviveLayout {
 public:
  static constexpr eng::Vec2 PANEL_SIZE{860.f, 1020.f};

  // Builds the offer as the last child of dialogLayer (named `name`, "ReviveDialog" as a rule),
  // with its buttons bound to the config's handler names, plays its entrance and returns its
  // root; the caller attaches its ReviveFlow to it and calls OnShow.
  static eng::Node* Build(eng::Node* dialogLayer, std::string name, const ReviveConfig& config,
                          const ReviveLayoutOptions& options = {});
};
