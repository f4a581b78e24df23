// Swatch: a bare node with a colour, as images and texts are, for the tween tests.
#pragma once

#include "engine/colored.h"
#include "engine/node.h"

namespace eng {

class Swatch : public Node, public Colored {
 public:
  Color color() const override { return color_; }
  void SetColor(Color c) override { color_ = c; }

 private:
  Color color_ = Color::White();
};

}  // namespace eng
