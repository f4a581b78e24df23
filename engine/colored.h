// Widgets with a colour (images, texts) implement this so colour and fade tweens can drive them.
#pragma once

#include "engine/math.h"

namespace eng {

class Colored {
 public:
  virtual ~Colored() = default;
  virtual Color color() const = 0;
  virtual void SetColor(Color c) = 0;
};

}  // namespace eng
