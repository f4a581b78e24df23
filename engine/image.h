// Image: a sprite (or a plain, optionally rounded, colour rectangle) over the node's rectangle,
// tinted by its colour, with optional preserved aspect and partial fills for bars and rings.
#pragma once

#include <string>

#include "engine/colored.h"
#include "engine/node.h"
#include "engine/render.h"

namespace eng {

class Image : public Node, public Colored {
 public:
  explicit Image(std::string sprite = {});

  Color color() const override { return color_; }
  void SetColor(Color c) override;

  // Extension-less resource path ("Images/ui/panel"); empty draws a plain colour rectangle.
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string path);

  // Keeps the sprite's own proportions inside the rectangle (centred).
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool p);

  // Setting a method also sets its usual origin: Left, Bottom, or Top for radial fills.
  FillMethod fillMethod() const { return fill_.method; }
  void SetFillMethod(FillMethod method);
  float fillAmount() const { return fill_.amount; }
  void SetFillAmount(float amount);  // clamped to 0..1
  FillOrigin fillOrigin() const { return fill_.origin; }
  void SetFillOrigin(FillOrigin origin);
  bool fillClockwise() const { return fill_.clockwise; }
  void SetFillClockwise(bool clockwise);

  // Rounded corners for plain colour panels (canvas units); sprites ignore it.
  float cornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float radius);

  // Sizes the node to the sprite's own size; nothing happens when the sprite is missing.
  void SetNativeSize();
  // The rectangle the picture covers: LocalRect, narrowed when the aspect is preserved.
  Rect DrawRect() const;

  void DrawSelf(DrawContext& dc, const Affine& world, float alpha) override;

 protected:
  // The colour the picture is drawn with (a pressed button darkens it).
  virtual Color TintForDraw() const { return color_; }

 private:
  Color color_ = Color::White();
  std::string sprite_;
  bool preserveAspect_ = false;
  Fill fill_;
  float cornerRadius_ = 0.f;
};

}  // namespace eng
