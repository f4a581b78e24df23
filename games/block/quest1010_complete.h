// Quest1010Complete: the announcement that slides down from the top of the screen during play
// when a quest becomes ready: the quest's text and its shape on two turning bursts.
#pragma once

#include "engine/behaviour.h"

class Shape1010Sc;

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

class Quest1010Complete : public eng::Behaviour {
 public:
  static constexpr const char* NODE_NAME = "QuestCompletePopup";
  // Offsets from the canvas's top edge: it comes down from above to below it.
  static constexpr float FROM_ABOVE = 200.f;
  static constexpr float SLIDE_TIME = 0.5f;
  static constexpr float STAY_TIME = 2.f;
  static constexpr float SHAPE_SCALE = 0.7f;

  eng::Node* panel = nullptr;
  eng::Text* descText = nullptr;
  eng::Node* shapeHolder = nullptr;
  Shape1010Sc* shape = nullptr;

  // The popup under parent (the screen's popup layer, which takes no touches).
  static Quest1010Complete* Create(eng::Node* parent);

  // Shows the group's quest and first shape, then slides in, stays and slides out.
  void OnShow(int gid);
};
