// Button press, release and click.
#include "engine/button.h"

namespace eng {

// Turns pointer events into a pressed state and a click. The pointer methods set pressed_ and
// over_, and the two draw methods read them together with interactable_ to pick scale and colour.
// Changes to the look call Touch().
Button::Button(std::string sprite) : Image(std::move(sprite)) {
  SetRaycastTarget(true);
}

void Button::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  Touch();
}

void Button::SetPressedLook(float pressScale, float darken) {
  pressScale_ = pressScale;
  darken_ = darken;
  Touch();
}

void Button::SetDisabledTint(Color tint) {
  disabledTint_ = tint;
  Touch();
}

void Button::OnPointerDown(const PointerEvent& e) {
  pressed_ = true;
  over_ = true;
  Touch();
  Image::OnPointerDown(e);
}

// Sliding off a held button drops its pressed look and sliding back restores it.
void Button::OnPointerMove(const PointerEvent& e) {
  bool over = HitTest(e.local);
  if (over != over_) {
    over_ = over;
    Touch();
  }
  Image::OnPointerMove(e);
}

void Button::OnPointerUp(const PointerEvent& e) {
  pressed_ = false;
  over_ = false;
  Touch();
  Image::OnPointerUp(e);
}

void Button::OnClick(const PointerEvent& e) {
  if (!interactable_) return;
  // The handler may destroy this button (a dialog closing itself): call a copy, and keep the
  // button alive until it returns (the back key clicks a close button nothing else holds).
  const NodePtr keep = weak_from_this().lock();
  if (auto handler = onClick) handler();
  if (!destroyed()) Image::OnClick(e);
}

// Scales about the centre: with k = 0.95 and a centre at x = 100 the offset is 5, so 100 stays at
// 100 and 0 moves to 5.
Affine Button::DrawTransform() const {
  if (!pressed() || !interactable_ || pressScale_ == 1.f) return {};
  Rect r = LocalRect();
  Vec2 c{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  float k = pressScale_;
  return {k, 0.f, 0.f, k, c.x * (1.f - k), c.y * (1.f - k)};
}

// Disabled wins over pressed. The disabled tint also scales alpha; darkening leaves it alone.
Color Button::TintForDraw() const {
  Color c = color();
  if (!interactable_)
    return {c.r * disabledTint_.r, c.g * disabledTint_.g, c.b * disabledTint_.b,
            c.a * disabledTint_.a};
  if (pressed()) return {c.r * darken_, c.g * darken_, c.b * darken_, c.a};
  return c;
}

}  // namespace eng
