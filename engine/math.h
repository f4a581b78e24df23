// Small value types shared by the whole engine: points, colours, rectangles and 2D affine
// transforms.
#pragma once

#include <cmath>

namespace eng {

struct Vec2 {
  float x = 0.f;
  float y = 0.f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

// Colour with components in [0, 1].
struct Color {
  float r = 1.f;
  float g = 1.f;
  float b = 1.f;
  float a = 1.f;

  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {1, 1, 1, 0}; }
  // 0xRRGGBB with the given alpha.
  static constexpr Color Hex(unsigned rgb, float alpha = 1.f) {
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
  }
};

struct Rect {
  float x = 0.f;  // left
  float y = 0.f;  // bottom (y grows upwards in canvas space)
  float w = 0.f;
  float h = 0.f;

  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
  }
};

// An axis-aligned box by its corners (render-target pixels, y down); empty until something is
// added.
struct Box {
  float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;

  constexpr bool Empty() const { return x1 <= x0 || y1 <= y0; }
  constexpr void Add(const Box& b) {
    if (b.Empty()) return;
    if (Empty()) {
      *this = b;
      return;
    }
    x0 = x0 < b.x0 ? x0 : b.x0;
    y0 = y0 < b.y0 ? y0 : b.y0;
    x1 = x1 > b.x1 ? x1 : b.x1;
    y1 = y1 > b.y1 ? y1 : b.y1;
  }
  bool operator==(const Box&) const = default;
};

// Affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this * o: apply o first, then this.
  constexpr Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine Inverse() const {
    float det = a * d - b * c;
    if (det == 0.f) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Translate, then rotate (degrees, counter-clockwise), then scale: the node's local-to-parent
  // map.
  static Affine TRS(Vec2 t, float degrees, Vec2 s) {
    float rad = degrees * 3.14159265358979f / 180.f;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
};

}  // namespace eng
