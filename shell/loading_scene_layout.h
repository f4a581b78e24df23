// The loading screen's look: the sky background, a glowing circle with the logo and the title,
// and a bouncing-dots indicator.
#pragma once

namespace eng {
class Node;
}

class LoadingSceneLayout {
 public:
  // Adds the screen's "Canvas" under root and starts the logo's sway and the indicator.
  static void Build(eng::Node& root);
};
