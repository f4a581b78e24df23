// The pieces the platform's advert panel is built of:
// a shade that takes every touch, flat rounded panels, plain labels and pill buttons. They draw in
// the platform's look, not the game's kit.
#pragma once

#include <functional>
#include <string>

#include "engine/math.h"
#include "engine/text.h"

namespace eng {
class Button;
class Image;
class Node;
}  // namespace eng

namespace services::overlay {

struct TextLook {
  float fontSize = 46.f;
  eng::Color colour = eng::Color::White();
  bool bold = false;
  eng::HAlign align = eng::HAlign::Center;
  // One line, shrunk to fit down to half its size.
  bool singleLine = false;
};

// A stretched image of that colour over parent that takes every touch, so nothing below is pressed.
eng::Image* Shade(eng::Node* parent, std::string name, eng::Color colour);
eng::Image* Panel(eng::Node* parent, std::string name, eng::Vec2 pos, eng::Vec2 size,
                  eng::Color colour, float radius);
// Plain text (no markup).
eng::Text* Label(eng::Node* parent, std::string name, const std::string& text, eng::Vec2 pos,
                 eng::Vec2 size, const TextLook& look);
// A pill bound to handler with a centred label "Label" or "Text".
eng::Button* PillButton(eng::Node* parent, std::string name, const std::string& handler,
                        eng::Vec2 pos, eng::Vec2 size, eng::Color colour,
                        std::function<void()> onClick);

}  // namespace services::overlay
