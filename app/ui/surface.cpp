// Surface drawing, and the kit button's pressed and disabled looks.
#include "app/ui/surface.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/ui/sprites.h"
#include "engine/render.h"
#include "engine/sprites.h"
#include "engine/text.h"

namespace ui {

namespace {

eng::Color Times(eng::Color c, eng::Color tint, float alpha) {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
}

// Rounded rectangles are a cross of plain rectangles and four corners cut from a smooth disc
// picture, so the corners come out anti-aliased. The renderer truncates each piece's pixel
// position and size separately; the pieces' edges are therefore snapped to whole pixels (nudged
// just inside, so truncation keeps them) and neighbours meet without gaps or double seams.
struct PixelGrid {
  eng::Affine full;
  // The local coordinate whose pixel truncates to pixel n: the left or top edge of a piece.
  float X(float n, float nudge) const { return (n + nudge - full.tx) / full.a; }
  float Y(float n, float nudge) const { return (n + nudge - full.ty) / full.d; }
  float PixelX(float x) const { return std::round(full.a * x + full.tx); }
  float PixelY(float y) const { return std::round(full.d * y + full.ty); }
  // Pixels [x0, x1) x [y0, y1) (y0 the top row) as a local rectangle.
  eng::Rect Piece(float x0, float x1, float y0, float y1) const {
    const float left = X(x0, 0.25f), right = X(x1, 0.5f);
    const float top = Y(y0, 0.25f), bottom = Y(y1, 0.5f);
    return {std::min(left, right), std::min(top, bottom), std::abs(right - left),
            std::abs(bottom - top)};
  }
};

void Fill(eng::DrawContext& dc, const eng::Affine& world, const eng::Rect& r, float radius,
          eng::Color c) {
  if (c.a <= 0.f || r.w <= 0.f || r.h <= 0.f) return;
  const float k = std::min(radius, std::min(r.w, r.h) * 0.5f);
  const PixelGrid grid{dc.CanvasToPixel() * world};
  const eng::Affine& full = grid.full;
  const float pixels = k * std::sqrt(std::abs(full.a * full.d - full.b * full.c));
  const bool axisAligned = full.b == 0.f && full.c == 0.f && full.a > 0.f && full.d < 0.f;
  const eng::SpriteTexture* disc =
      pixels >= 1.f && axisAligned
          ? dc.sprites().Get(std::string(sprite::kDisc), pixels * 2.f, pixels * 2.f)
          : nullptr;
  if (!disc || !disc->texture) {
    // Turned or tiny: the renderer's own rounded rectangle.
    dc.FillRoundedRect(world, r, k, c);
    return;
  }
  const float x[4] = {grid.PixelX(r.x), grid.PixelX(r.x + k), grid.PixelX(r.x + r.w - k),
                      grid.PixelX(r.x + r.w)};
  // Rows from the top of the screen down.
  const float y[4] = {grid.PixelY(r.y + r.h), grid.PixelY(r.y + r.h - k), grid.PixelY(r.y + k),
                      grid.PixelY(r.y)};
  auto corner = [&](int col, int row, eng::Rect uv) {
    if (x[col + 1] > x[col] && y[row + 1] > y[row])
      dc.DrawTexture(disc->texture, world, grid.Piece(x[col], x[col + 1], y[row], y[row + 1]), c,
                     uv);
  };
  auto plain = [&](float x0, float x1, float y0, float y1) {
    if (x1 > x0 && y1 > y0) dc.FillQuad(world, grid.Piece(x0, x1, y0, y1), c);
  };
  corner(0, 0, {0.f, 0.f, 0.5f, 0.5f});
  corner(2, 0, {0.5f, 0.f, 0.5f, 0.5f});
  corner(0, 2, {0.f, 0.5f, 0.5f, 0.5f});
  corner(2, 2, {0.5f, 0.5f, 0.5f, 0.5f});
  plain(x[1], x[2], y[0], y[3]);
  plain(x[0], x[1], y[1], y[2]);
  plain(x[2], x[3], y[1], y[2]);
}

// The dimmed, greyed look of a button that cannot be used.
constexpr float kDisabledGrey = 0.72f;
constexpr float kPressedDarken = 0.9f;
// How much of its lip a held button sinks by.
constexpr float kSink = 0.7f;

eng::Color Grey(eng::Color c) {
  float y = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  float v = y * kDisabledGrey + (1.f - kDisabledGrey) * 0.85f;
  return {v, v, v, c.a};
}

eng::Color Opaque(eng::Color c) {
  return {c.r, c.g, c.b, 1.f};
}

}  // namespace

void DrawSurface(eng::DrawContext& dc, const eng::Affine& world, const eng::Rect& rect,
                 const SurfaceLook& look, eng::Color tint, float alpha) {
  const float lip = std::max(0.f, look.lipHeight);
  if (look.shadowOffset > 0.f)
    Fill(dc, world, {rect.x, rect.y - look.shadowOffset, rect.w, rect.h}, look.radius,
         Times(look.shadow, tint, alpha));
  if (lip > 0.f) Fill(dc, world, rect, look.radius, Times(look.lip, tint, alpha));
  // The body stands on the lip.
  eng::Rect body{rect.x, rect.y + lip, rect.w, rect.h - lip};
  float inner = look.radius;
  if (look.rimWidth > 0.f && look.rim.a > 0.f) {
    Fill(dc, world, body, look.radius, Times(look.rim, tint, alpha));
    const float w = look.rimWidth;
    body = {body.x + w, body.y + w, body.w - 2 * w, body.h - 2 * w};
    inner = std::max(0.f, look.radius - w);
  }
  Fill(dc, world, body, inner, Times(look.body, tint, alpha));
  if (look.gloss > 0.f) {
    // A band over the top of the body, inset so the body's edge stays crisp around it, and high
    // enough to leave the label's letters on the plain face.
    const float inset = std::min(body.w, body.h) * 0.08f + 4.f;
    const eng::Rect band{body.x + inset, body.y + body.h * 0.68f, body.w - 2 * inset,
                         body.h * 0.32f - inset * 0.6f};
    Fill(dc, world, band, std::max(0.f, inner - inset), {1, 1, 1, look.gloss * tint.a * alpha});
  }
}

// ---- Surface ----

Surface::Surface(SurfaceLook look) : look_(look) {
  eng::Image::SetColor(Opaque(look_.body));
}

void Surface::SetLook(const SurfaceLook& look) {
  look_ = look;
  eng::Image::SetColor(Opaque(look_.body));
  Touch();
}

void Surface::SetColor(eng::Color c) {
  look_.body = {c.r, c.g, c.b, look_.body.a};
  eng::Image::SetColor(c);
}

void Surface::DrawSelf(eng::DrawContext& dc, const eng::Affine& world, float alpha) {
  if (!sprite().empty()) {
    eng::Image::DrawSelf(dc, world, alpha);
    return;
  }
  DrawSurface(dc, world, LocalRect(), look_, {1, 1, 1, color().a}, alpha);
}

// ---- KitButton ----

KitButton::KitButton(SurfaceLook look) : look_(look) {
  eng::Image::SetColor(Opaque(look_.body));
}

void KitButton::SetLook(const SurfaceLook& look) {
  look_ = look;
  eng::Image::SetColor(Opaque(look_.body));
  Touch();
}

void KitButton::SetColor(eng::Color c) {
  look_.body = {c.r, c.g, c.b, look_.body.a};
  eng::Image::SetColor(c);
}

eng::Text* KitButton::label() const {
  return dynamic_cast<eng::Text*>(FindChild("Label"));
}
eng::Image* KitButton::icon() const {
  return dynamic_cast<eng::Image*>(FindChild("Icon"));
}
eng::Image* KitButton::badge() const {
  return dynamic_cast<eng::Image*>(FindChild("AdBadge"));
}
eng::Node* KitButton::mask() const {
  return FindChild("Mask");
}

void KitButton::DrawSelf(eng::DrawContext& dc, const eng::Affine& world, float alpha) {
  if (!sprite().empty()) {
    eng::Button::DrawSelf(dc, world, alpha);
    return;
  }
  const bool held = pressed() && interactable();
  SurfaceLook look = look_;
  if (!interactable()) {
    look.body = Grey(look.body);
    look.lip = Grey(look.lip);
  }
  eng::Rect rect = LocalRect();
  if (held) {
    // DrawTransform moved everything down by the sink; the lip stays on the ground, so it is
    // drawn that much higher here and shows only the rest of its height.
    const float sink = look.lipHeight * kSink;
    rect = {rect.x, rect.y + sink, rect.w, rect.h - sink};
    look.lipHeight -= sink;
  }
  const float k = held ? kPressedDarken : 1.f;
  DrawSurface(dc, world, rect, look, {k, k, k, color().a}, alpha);
}

eng::Affine KitButton::DrawTransform() const {
  eng::Affine base = eng::Button::DrawTransform();
  if (!(pressed() && interactable()) || look_.lipHeight <= 0.f || !sprite().empty()) return base;
  // The content follows the body down onto the lip.
  return eng::Affine{1, 0, 0, 1, 0, -look_.lipHeight * kSink} * base;
}

}  // namespace ui
