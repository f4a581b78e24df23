// Button: an image that takes touches, shows a pressed look while held, and calls onClick when
// released over it while interactable. It is bound to a handler name ("OnClickRestart") by which
// the automation driver finds it.
#pragma once

#include <functional>
#include <string>

#include "engine/image.h"
#include "engine/render.h"

namespace eng {

class Button : public Image, public DrawAdjust {
 public:
  explicit Button(std::string sprite = {});

  const std::string& handler() const { return handler_; }
  void SetHandler(std::string name) { handler_ = std::move(name); }

  // Called on a click while interactable.
  std::function<void()> onClick;

  // A button that is not interactable still takes the touch (nothing below it gets it), but
  // neither onClick nor its behaviours' OnClick run, and it shows no pressed look.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);

  // Held down with the pointer over it.
  bool pressed() const { return pressed_ && over_; }
  // The pressed look: the button and its children drawn at pressScale around the rectangle's
  // centre, the image's colour multiplied by darken. Defaults 0.95 and 0.9.
  void SetPressedLook(float pressScale, float darken);
  // Multiplies the image's colour while not interactable (default white: no change).
  void SetDisabledTint(Color tint);

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerMove(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnClick(const PointerEvent& e) override;

  Affine DrawTransform() const override;

 protected:
  Color TintForDraw() const override;

 private:
  std::string handler_;
  bool interactable_ = true;
  bool pressed_ = false;
  bool over_ = false;
  float pressScale_ = 0.95f;
  float darken_ = 0.9f;
  Color disabledTint_ = Color::White();
};

}  // namespace eng
