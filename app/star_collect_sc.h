// A collected star: it pops up, settles, and trails behind as it flies.
#pragma once

#include "engine/behaviour.h"

namespace eng {
class Node;
}

// Its node's children: "Star" (the picture) and "Trail" (switched on 0.1 s after showing; a
// particle effect is played). Shows itself when its node first runs; Show repeats it.
class StarCollectSc : public eng::Behaviour {
 public:
  static constexpr float TRAIL_DELAY = 0.1f;

  static StarCollectSc* Create(eng::Node* parent, const char* name);

  void Awake() override;
  void Start() override { Show(); }

  // The star scales to 2 in 0.2 s, then to 1.5 in 0.2 s; the trail comes on after 0.1 s.
  void Show();
  // Scale 0: the star disappears at once.
  void HideStar();

  eng::Node* star() const { return star_; }
  eng::Node* trail() const { return trail_; }

 private:
  eng::Node* star_ = nullptr;
  eng::Node* trail_ = nullptr;
};
