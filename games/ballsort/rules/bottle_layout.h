// The grid the bottles of a level are arranged in, and the scale of the bottle area.
#pragma once

#include <string>

struct BottleLayout {
  int row = 2;
  int col = 5;
  int bottleCount = 0;
  float scale = 1;

  BottleLayout(int bottleAmount, int capacity);
  // "Row: 2,Col: 6,Scale: 0.8".
  std::string ToString() const;
};
