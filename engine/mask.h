// Mask: a node that clips its children to its rectangle (its world bounding box); its picture is
// drawn only when asked for.
#pragma once

#include "engine/image.h"

namespace eng {

class Mask : public Image {
 public:
  explicit Mask(std::string sprite = {});

  // Whether the mask's own picture is drawn (off by default: it only clips).
  bool showGraphic() const { return showGraphic_; }
  void SetShowGraphic(bool show);

  void DrawSelf(DrawContext& dc, const Affine& world, float alpha) override;

 private:
  bool showGraphic_ = false;
};

}  // namespace eng
