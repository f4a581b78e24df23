// MessageDialog: the toast. A short message rises into a dark pill and fades away after 1.5 s; a
// new message replaces a running one at once. Each screen (and some dialogs) holds one.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

class MessageDialog : public eng::Behaviour {
 public:
  // The tag of the toast's animation.
  static constexpr int MSG_TWEEN = 20001;
  static constexpr float RISE_TIME = 0.1f;
  static constexpr float FADE_START = 1.2f;
  static constexpr float FADE_TIME = 0.3f;
  static constexpr eng::Vec2 TEXT_FROM{0.f, -30.f};

  // The toast panel, faded through its group alpha.
  eng::Node* dialogTrans = nullptr;
  eng::Text* msgText = nullptr;

  // Builds the toast under parent (drawn above what parent already holds, taking no touches) with
  // its panel transparent, and returns its behaviour.
  static MessageDialog* Create(eng::Node* parent, eng::Vec2 position = {0.f, 0.f},
                               std::string name = "MessageDialog");

  // Activates the toast and, at the end of this frame, shows msg for 1.5 s. The driver's `toasts`
  // hears of it at once.
  void ShowMessage(const std::string& msg);

 private:
  void Present(const std::string& msg);
};
