// The loading screen's look: a bright background, the title and a bouncing-dots indicator.
#pragma once

namespace eng {
class Node;
}

class LoadingSceneLayout {
 public:
  // Adds the screen's "Canvas" under root and starts the indicator.
  static void Build(eng::Node& root);
};
