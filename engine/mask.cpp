// Mask: a clipping node.
#include "engine/mask.h"

namespace eng {

// Turns an image into a clipping node by switching clipping on at construction and drawing the
// picture only on request.
Mask::Mask(std::string sprite) : Image(std::move(sprite)) {
  SetClipsChildren(true);
}

void Mask::SetShowGraphic(bool show) {
  if (show == showGraphic_) return;
  showGraphic_ = show;
  Touch();
}

void Mask::DrawSelf(DrawContext& dc, const Affine& world, float alpha) {
  if (showGraphic_) Image::DrawSelf(dc, world, alpha);
}

}  // namespace eng
