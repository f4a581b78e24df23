// The hub's node tree: balance, gift, badge and buttons along the top, the four game cards in the
// middle, sound, vibration and rate above the advert strip, the dialog layer and the toast.
#pragma once

namespace eng {
class Node;
}

class GameIndexLayout {
 public:
  // The strip at the bottom of the canvas that the advert banner covers.
  static constexpr float BANNER_STRIP = 150.f;

  // Builds "Canvas" under root. Corners and edges are anchored, so the layout follows the canvas
  // from 1080 x 1920 to wider and taller shapes.
  static void Build(eng::Node& root);
};
