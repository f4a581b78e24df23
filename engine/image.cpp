// Image drawing and its setters.
#include "engine/image.h"

#include <algorithm>

#include "engine/sprites.h"

namespace eng {

// Draws either a sprite or a plain rectangle in the node's area, tinted by the image's colour and
// the inherited alpha. The setters store state and call Touch to request a redraw, several of them
// only when the value really changes. DrawSelf then reads that state and picks one of four drawing
// calls, with DrawRect supplying the area for sprites.
Image::Image(std::string sprite) : sprite_(std::move(sprite)) {}

void Image::SetColor(Color c) {
  if (c == color_) return;
  color_ = c;
  Touch();
}

void Image::SetSprite(std::string path) {
  if (path == sprite_) return;
  sprite_ = std::move(path);
  Touch();
}

void Image::SetPreserveAspect(bool p) {
  if (p == preserveAspect_) return;
  preserveAspect_ = p;
  Touch();
}

void Image::SetFillMethod(FillMethod method) {
  // The origin is replaced on each call, so a custom origin has to be set after the method.
  fill_.method = method;
  fill_.origin = method == FillMethod::Vertical    ? FillOrigin::Bottom
                 : method == FillMethod::Radial360 ? FillOrigin::Top
                                                   : FillOrigin::Left;
  Touch();
}

void Image::SetFillAmount(float amount) {
  // Clamping comes before the comparison, so setting 1.5 on a full bar requests no redraw.
  amount = std::clamp(amount, 0.f, 1.f);
  if (amount == fill_.amount) return;
  fill_.amount = amount;
  Touch();
}

void Image::SetFillOrigin(FillOrigin origin) {
  fill_.origin = origin;
  Touch();
}

void Image::SetFillClockwise(bool clockwise) {
  fill_.clockwise = clockwise;
  Touch();
}

void Image::SetCornerRadius(float radius) {
  if (radius == cornerRadius_) return;
  cornerRadius_ = radius;
  Touch();
}

void Image::SetNativeSize() {
  if (auto size = SpriteNaturalSize(sprite_)) SetSize(*size);
}

Rect Image::DrawRect() const {
  Rect r = LocalRect();
  if (!preserveAspect_ || sprite_.empty() || r.w <= 0.f || r.h <= 0.f) return r;
  auto natural = SpriteNaturalSize(sprite_);
  if (!natural || natural->x <= 0.f || natural->y <= 0.f) return r;
  // The smaller ratio makes the whole sprite fit. A 50x50 sprite in a 200x100 rectangle gets
  // min(4, 2) = 2, is drawn 100x100 and starts 50 units in from the left.
  float s = std::min(r.w / natural->x, r.h / natural->y);
  float w = natural->x * s, h = natural->y * s;
  return {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
}

void Image::DrawSelf(DrawContext& dc, const Affine& world, float alpha) {
  Color c = TintForDraw();
  c.a *= alpha;
  if (c.a <= 0.f) return;
  if (!sprite_.empty()) {
    dc.DrawSprite(sprite_, world, DrawRect(), c, fill_);
    return;
  }
  Rect r = LocalRect();
  // A partly filled plain rectangle takes the texture path with no texture, since that call
  // accepts a fill. The corner radius plays no part in this case.
  if (fill_.method != FillMethod::None && fill_.amount < 1.f) {
    dc.DrawTexture(nullptr, world, r, c, {0, 0, 1, 1}, fill_);
    return;
  }
  if (cornerRadius_ > 0.f)
    dc.FillRoundedRect(world, r, cornerRadius_, c);
  else
    dc.FillQuad(world, r, c);
}

}  // namespace eng
