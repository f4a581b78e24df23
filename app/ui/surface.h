// Surface: a rounded, shaded rectangle drawn by code (drop shadow, darker lip, rim, body, top
// gloss), so panels and buttons stay crisp at any size; and the looks the kit gives it.
#pragma once

#include "app/ui/palette.h"
#include "engine/button.h"
#include "engine/image.h"

namespace eng {
class Text;
}

namespace ui {

// Layers of a surface, bottom first. Unused layers have a transparent colour or a zero size.
struct SurfaceLook {
  eng::Color body = color::kPanel;
  float radius = 32.f;
  // A darker band showing under the body: the body sits lipHeight above the rectangle's bottom.
  eng::Color lip = eng::Color::Clear();
  float lipHeight = 0.f;
  // A rim around the body (drawn rimWidth wide, inside the body's outline).
  eng::Color rim = eng::Color::Clear();
  float rimWidth = 0.f;
  // A soft shadow shifted down by shadowOffset.
  eng::Color shadow = eng::Color::Clear();
  float shadowOffset = 0.f;
  // Opacity of the white highlight over the upper part of the body.
  float gloss = 0.f;
};

// Draws the look over rect. tint multiplies every layer's colour (pressed and disabled looks);
// alpha fades all of it.
void DrawSurface(eng::DrawContext& dc, const eng::Affine& world, const eng::Rect& rect,
                 const SurfaceLook& look, eng::Color tint, float alpha);

// A panel drawn with a SurfaceLook. Its image colour is the body's colour with an alpha that fades
// every layer (so colour fades work); setting it keeps the look's own body alpha.
class Surface : public eng::Image {
 public:
  explicit Surface(SurfaceLook look = {});
  const SurfaceLook& look() const { return look_; }
  void SetLook(const SurfaceLook& look);
  // Keeps the look and changes the body colour (the image colour follows).
  void SetColor(eng::Color c) override;

  void DrawSelf(eng::DrawContext& dc, const eng::Affine& world, float alpha) override;

 private:
  SurfaceLook look_;
};

// A button drawn as a Surface: held, its body sinks onto its lip and the whole button shrinks a
// little and darkens; not interactable, it turns grey. A sprite, when set, is drawn instead.
class KitButton : public eng::Button {
 public:
  explicit KitButton(SurfaceLook look = {});
  const SurfaceLook& look() const { return look_; }
  void SetLook(const SurfaceLook& look);
  void SetColor(eng::Color c) override;

  // The parts the builders add, by their node names; null when absent.
  eng::Text* label() const;   // "Label"
  eng::Image* icon() const;   // "Icon"
  eng::Image* badge() const;  // "AdBadge"
  eng::Node* mask() const;    // "Mask" (holding "Line1" and "Line2")

  void DrawSelf(eng::DrawContext& dc, const eng::Affine& world, float alpha) override;
  eng::Affine DrawTransform() const override;

 private:
  SurfaceLook look_;
};

}  // namespace ui
