// The platform overlays' pieces.
#include "services/overlay_kit.h"

#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"

namespace services::overlay {

// Builds the plain nodes that platform overlays are put together from. Each function creates one
// node under the given parent, sets its look and returns a plain pointer so the caller can adjust
// it further. Positions, sizes and colours come from the caller, and nothing is kept here between
// calls.
eng::Image* Shade(eng::Node* parent, std::string name, eng::Color colour) {
  auto* shade = eng::Node::New<eng::Image>(parent, std::move(name));
  shade->SetStretch(true);
  shade->SetColor(colour);
  shade->SetRaycastTarget(true);
  return shade;
}

eng::Image* Panel(eng::Node* parent, std::string name, eng::Vec2 pos, eng::Vec2 size,
                  eng::Color colour, float radius) {
  auto* image = eng::Node::New<eng::Image>(parent, std::move(name));
  image->SetPosition(pos);
  image->SetSize(size);
  image->SetColor(colour);
  image->SetCornerRadius(radius);
  return image;
}

eng::Text* Label(eng::Node* parent, std::string name, const std::string& text, eng::Vec2 pos,
                 eng::Vec2 size, const TextLook& look) {
  auto* label = eng::Node::New<eng::Text>(parent, std::move(name), text);
  label->SetPosition(pos);
  label->SetSize(size);
  label->SetFontSize(look.fontSize);
  label->SetColor(look.colour);
  label->SetBold(look.bold);
  label->SetAlignment(look.align);
  // With markup off, characters that look like tags are shown as written.
  label->SetRichText(false);
  // Wrapping goes off so that a long text shrinks instead of breaking into a second line. At the
  // default size of 46 it can shrink to 23.
  if (look.singleLine) {
    label->SetWrap(false);
    label->SetBestFit(true, look.fontSize * 0.5f);
  }
  return label;
}

eng::Button* PillButton(eng::Node* parent, std::string name, const std::string& handler,
                        eng::Vec2 pos, eng::Vec2 size, eng::Color colour,
                        std::function<void()> onClick) {
  auto* button = eng::Node::New<eng::Button>(parent, std::move(name));
  button->SetHandler(handler);
  button->SetPosition(pos);
  button->SetSize(size);
  button->SetColor(colour);
  // Half the height turns both ends into half circles: a button 90 high gets a radius of 45.
  button->SetCornerRadius(size.y / 2.f);
  button->onClick = std::move(onClick);
  return button;
}

}  // namespace services::overlay
