// Four border lines that keep sliding into place from an offset: a running-light frame.
#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"

namespace eng {
class Node;
}

// Its node's children "lineBottom", "lineRight", "lineTop" and "lineLeft" are the lines (a missing
// one is skipped). Starts when its node first runs; Play restarts it. The tweens stop with the
// lines' nodes.
class BorderAnimationSc : public eng::Behaviour {
 public:
  static constexpr float OFFSET = 76.f;
  static constexpr float DURATION = 0.5f;

  // A frame of four lines of that thickness around a size x size rectangle centred on the node.
  static BorderAnimationSc* Create(eng::Node* parent, const char* name, eng::Vec2 size,
                                   float thickness, eng::Color color);

  void Awake() override;
  void Start() override { Play(); }

  // Each line jumps to its offset (bottom left, right down, top right, left up) and moves back to
  // its place in 0.5 s with the flash ease, again and again.
  void Play();

 private:
  struct Line {
    eng::Node* node = nullptr;
    eng::Vec2 home;
    eng::Vec2 offset;
  };
  Line lines_[4];
};
