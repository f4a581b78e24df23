// The contrast check of the layout tests: every text shown reads against what lies behind it, at
// least 4.5:1, or 3:1 for text drawn 48 units and larger (the relative luminance ratio).
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/direction.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/window.h"

namespace contrast_check {

inline constexpr float kLargeText = 48.f;
inline constexpr float kMinContrast = 4.5f;
inline constexpr float kMinContrastLarge = 3.f;

struct Options {
  // Texts under a clipping node are skipped: a list scrolls them out of view on purpose.
  bool skipClipped = false;
};

// Relative luminance of an sRGB colour given as 0..255 channels.
inline double Luminance(int r, int g, int b) {
  auto lin = [](int v) {
    double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

inline double Ratio(double la, double lb) {
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace detail {

struct Pixels {
  SDL_Surface* s;
  void At(int x, int y, int& r, int& g, int& b) const {
    auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    r = (p >> 16) & 0xFF;
    g = (p >> 8) & 0xFF;
    b = p & 0xFF;
  }
};

// A soft shadow drawn under a title is decoration, not a text to read.
inline bool Decorative(const eng::Node* node) {
  return node->name().ends_with("Shadow");
}

// The texts under `subtree` in drawing order. A text drawn before the last dialog backdrop shown
// is dimmed by it on purpose, and one whose group is fading in or out is on its way: neither is
// looked at. (A text's own colour may be see-through; that is measured.)
inline void Collect(eng::Node* node, eng::Node* subtree, const Options& options, bool clipped,
                    std::vector<eng::Text*>& out) {
  if (!node->active()) return;
  if (node->name() == "Backdrop" && node->Visible()) out.clear();
  if (auto* text = dynamic_cast<eng::Text*>(node))
    if (node->IsUnder(subtree) && !text->PlainText().empty() && node->DrawnAlpha() > 0.95f &&
        text->color().a > 0.02f && node->Visible() && !Decorative(node) &&
        !(clipped && options.skipClipped))
      out.push_back(text);
  for (const auto& child : node->children())
    Collect(child.get(), subtree, options, clipped || node->clipsChildren(), out);
}

inline void AllTexts(eng::Node* node, std::vector<eng::Text*>& out) {
  if (auto* text = dynamic_cast<eng::Text*>(node)) out.push_back(text);
  for (const auto& child : node->children()) AllTexts(child.get(), out);
}

// The light bars of a shine sweep pass behind a label for a moment now and then.
inline void ShineBars(eng::Node* node, std::vector<eng::Node*>& out) {
  if (node->parent() && node->parent()->name() == "Mask" && node->name().starts_with("Line"))
    out.push_back(node);
  for (const auto& child : node->children()) ShineBars(child.get(), out);
}

inline SDL_Surface* Frame(eng::Window& window) {
  eng::TreeRenderer renderer;
  renderer.Render(window.context(), eng::Engine::Get().scenes().Roots());
  window.Present();
  return window.ReadPixels();
}

}  // namespace detail

// Appends one line per text under `subtree` whose contrast falls short. The frame is drawn twice,
// with and without the texts: the pixels a text changes most are its letters, and the frame
// without texts shows what lies behind them. A text that nothing of shows is covered (by a popup)
// and passes when its own colour differs from what covers it.
inline void Check(eng::Node* subtree, eng::Window& window, std::string& problems,
                  const Options& options = {}) {
  std::vector<eng::Text*> texts;
  for (eng::Node* root : eng::Engine::Get().scenes().Roots())
    detail::Collect(root, subtree, options, false, texts);
  if (texts.empty()) return;
  // The steady look is measured: the shine sweeps are left out of both frames.
  std::vector<eng::Node*> bars;
  for (eng::Node* root : eng::Engine::Get().scenes().Roots()) detail::ShineBars(root, bars);
  std::vector<float> barAlpha;
  for (eng::Node* bar : bars) {
    barAlpha.push_back(bar->alpha());
    bar->SetAlpha(0.f);
  }
  SDL_Surface* with = detail::Frame(window);
  std::vector<eng::Text*> every;
  for (eng::Node* root : eng::Engine::Get().scenes().Roots()) detail::AllTexts(root, every);
  std::vector<eng::Color> colours;
  for (eng::Text* t : every) {
    colours.push_back(t->color());
    eng::Color hidden = t->color();
    hidden.a = 0.f;
    t->SetColor(hidden);
  }
  SDL_Surface* without = detail::Frame(window);
  for (size_t i = 0; i < every.size(); ++i) every[i]->SetColor(colours[i]);
  for (size_t i = 0; i < bars.size(); ++i) bars[i]->SetAlpha(barAlpha[i]);
  if (!with || !without) {
    problems += "no frame to measure contrast on\n";
    SDL_FreeSurface(with);
    SDL_FreeSurface(without);
    return;
  }
  const detail::Pixels a{with}, b{without};
  const float unitsToPixels = window.ScreenSize().y / window.CanvasSize().y;

  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int usedPx = 0;
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  };
  // The text's block as drawn, as a box of pixels clipped to the frame (empty when nothing shows).
  auto boxOf = [&](eng::Text* text) {
    Box box;
    const eng::Affine world = text->LocalToWorld();
    const eng::Rect local = text->LocalRect();
    const eng::Vec2 block =
        window.context().MeasureText(text->drawRequest(), world, local, &box.usedPx);
    if (block.x <= 0.f || box.usedPx <= 0) return Box{};
    const eng::HAlign align = eng::DirectionalAlign(text->alignment());
    const float x = align == eng::HAlign::Left     ? local.x
                    : align == eng::HAlign::Center ? local.x + (local.w - block.x) * 0.5f
                                                   : local.x + local.w - block.x;
    const eng::VAlign valign = text->verticalAlignment();
    const float y = valign == eng::VAlign::Bottom   ? local.y
                    : valign == eng::VAlign::Middle ? local.y + (local.h - block.y) * 0.5f
                                                    : local.y + local.h - block.y;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (eng::Vec2 corner : {eng::Vec2{x, y}, eng::Vec2{x + block.x, y}, eng::Vec2{x, y + block.y},
                             eng::Vec2{x + block.x, y + block.y}}) {
      eng::Vec2 p = window.CanvasToPixel(world.Apply(corner));
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    box.x0 = std::max(0, int(x0));
    box.y0 = std::max(0, int(y0));
    box.x1 = std::min(with->w, int(std::ceil(x1)));
    box.y1 = std::min(with->h, int(y1 + 1));
    return box;
  };
  // Every other text shown: its letters are not this text's.
  std::vector<std::pair<eng::Text*, Box>> shown;
  for (eng::Text* t : every)
    if (t->Visible() && !t->PlainText().empty()) shown.push_back({t, boxOf(t)});

  for (eng::Text* text : texts) {
    const Box box = boxOf(text);
    const int usedPx = box.usedPx;
    const int px0 = box.x0, py0 = box.y0, px1 = box.x1, py1 = box.y1;
    if (px1 <= px0 || py1 <= py0) continue;
    auto others = [&](int x, int y) {
      for (const auto& [t, b] : shown)
        if (t != text && b.Contains(x, y)) return true;
      return false;
    };

    struct Sample {
      int diff;
      int x, y;
    };
    std::vector<Sample> samples;
    int maxDiff = 0;
    for (int py = py0; py < py1; ++py)
      for (int px = px0; px < px1; ++px) {
        int r1, g1, b1, r2, g2, b2;
        a.At(px, py, r1, g1, b1);
        b.At(px, py, r2, g2, b2);
        const int d = std::max({std::abs(r1 - r2), std::abs(g1 - g2), std::abs(b1 - b2)});
        if (d == 0 || others(px, py)) continue;
        samples.push_back({d, px, py});
        maxDiff = std::max(maxDiff, d);
      }
    const float units = usedPx / (unitsToPixels * std::abs(text->WorldScale().y));
    const double needed = units >= kLargeText - 0.5f ? kMinContrastLarge : kMinContrast;
    double contrast = 1.0;
    if (maxDiff < 4) {
      // Nothing of the text shows: either something covers it (not a fault of its colours), or
      // its colour is that of its background.
      int r, g, bb;
      b.At((px0 + px1) / 2, (py0 + py1) / 2, r, g, bb);
      const eng::Color c = text->color();
      const int tr = int(c.r * 255), tg = int(c.g * 255), tb = int(c.b * 255);
      if (std::max({std::abs(tr - r), std::abs(tg - g), std::abs(tb - bb)}) > 24) continue;
    } else {
      // The text's colour where its letters cover the pixel fully, against every pixel its
      // letters cover; a few odd pixels (a sparkle passing behind) do not decide.
      const Sample core =
          *std::max_element(samples.begin(), samples.end(),
                            [](const Sample& l, const Sample& r) { return l.diff < r.diff; });
      int tr, tg, tb;
      a.At(core.x, core.y, tr, tg, tb);
      const double lt = Luminance(tr, tg, tb);
      std::vector<double> ratios;
      for (const Sample& s : samples)
        if (s.diff * 10 >= maxDiff * 3) {
          int r, g, bb;
          b.At(s.x, s.y, r, g, bb);
          ratios.push_back(Ratio(lt, Luminance(r, g, bb)));
        }
      std::sort(ratios.begin(), ratios.end());
      if (std::getenv("PUZZLE_CONTRAST_DEBUG"))
        std::fprintf(stderr, "%s: core %d,%d,%d at %d,%d; ratios %zu: %.2f %.2f %.2f\n",
                     text->name().c_str(), tr, tg, tb, core.x, core.y, ratios.size(), ratios[0],
                     ratios[ratios.size() / 2], ratios.back());
      contrast = ratios[ratios.size() / 10];
    }
    if (contrast + 1e-6 < needed) {
      char line[160];
      std::snprintf(line, sizeof line, " in %s: contrast %.2f, needs %.1f (%.0f units)\n",
                    text->name().c_str(), contrast, needed, units);
      problems += "text \"" + text->PlainText() + "\"" + line;
      // With PUZZLE_CONTRAST_SHOT set, the frame of a failing text is saved there to look at.
      if (const char* file = std::getenv("PUZZLE_CONTRAST_SHOT")) IMG_SavePNG(with, file);
    }
  }
  SDL_FreeSurface(with);
  SDL_FreeSurface(without);
}

}  // namespace contrast_check
