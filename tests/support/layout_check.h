// Layout checks shared by the screen and dialog tests: texts that overflow their box even at their
// smallest best-fit size, and texts or buttons off the canvas or inside a strip kept free.
#pragma once

#include <algorithm>
#include <string>

#include "engine/button.h"
#include "engine/node.h"
#include "engine/render.h"
#include "engine/text.h"

namespace layout_check {

struct Options {
  // Faded-out parts (alpha 0) are not looked at.
  bool skipFaded = false;
  // Parts below a clipping node are only measured: a list scrolls them out of view on purpose.
  bool skipClipped = false;
  // Height at the bottom of the canvas that nothing may enter (the advert banner), 0 for none.
  float bottomStrip = 0.f;
};

// Appends one line per problem found in node's subtree to `problems`.
inline void Check(eng::Node* node, eng::DrawContext& dc, eng::Vec2 canvas, std::string& problems,
                  const Options& options = {}, bool clipped = false) {
  if (!node->active() || (options.skipFaded && node->DrawnAlpha() <= 0.f)) return;
  const eng::Affine world = node->LocalToWorld();
  const eng::Rect r = node->LocalRect();
  auto* text = dynamic_cast<eng::Text*>(node);
  if (text && !text->PlainText().empty()) {
    const eng::Vec2 used = dc.MeasureText(text->drawRequest(), world, r);
    if (used.x > r.w + 1.f || used.y > r.h + 1.f)
      problems += "text \"" + text->PlainText() + "\" in " + node->name() + " needs " +
                  std::to_string(int(used.x)) + " x " + std::to_string(int(used.y)) + " in " +
                  std::to_string(int(r.w)) + " x " + std::to_string(int(r.h)) + "\n";
  }
  if ((text || dynamic_cast<eng::Button*>(node)) && !node->stretch() &&
      !(clipped && options.skipClipped)) {
    const eng::Vec2 a = world.Apply({r.x, r.y}), b = world.Apply({r.x + r.w, r.y + r.h});
    const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
    const float bottom = std::min(a.y, b.y), top = std::max(a.y, b.y);
    const float hw = canvas.x * 0.5f, hh = canvas.y * 0.5f;
    if (left < -hw - 1 || right > hw + 1 || bottom < -hh - 1 || top > hh + 1)
      problems += "off the canvas: " + node->name() + "\n";
    else if (options.bottomStrip > 0.f && bottom < -hh + options.bottomStrip)
      problems += "in the bottom strip: " + node->name() + "\n";
  }
  for (const auto& child : node->children())
    Check(child.get(), dc, canvas, problems, options, clipped || node->clipsChildren());
}

}  // namespace layout_check
