// Bottle grids by bottle count, with the scale capped for tall bottles.
#include "games/ballsort/rules/bottle_layout.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

BottleLayout::BottleLayout(int bottleAmount, int capacity) : bottleCount(bottleAmount) {
  if (bottleAmount >= 1 && bottleAmount <= 5) {
    // One row keeps full size whatever the capacity.
    row = 1;
    col = bottleAmount;
    scale = 1;
    return;
  }
  switch (bottleAmount) {
    case 6:
      row = 2, col = 3, scale = 1;
      break;
    case 7:
    case 8:
      row = 2, col = 4, scale = 1;
      break;
    case 9:
    case 10:
      row = 2, col = 5, scale = 1;
      break;
    case 11:
    case 12:
      row = 2, col = 6, scale = 0.8f;
      break;
    case 13:
    case 14:
      row = 2, col = 7, scale = 0.7f;
      break;
    case 15:
    case 16:
      row = 2, col = 8, scale = 0.65f;
      break;
    default:
      row = 2, col = 5, scale = 1;
      break;
  }
  // Two rows of tall bottles would not fit the screen at the table's scale.
  if (capacity >= 7) {
    scale = std::min(scale, 0.7f);
  } else if (capacity == 6) {
    scale = std::min(scale, 0.78f);
  } else if (capacity == 5) {
    scale = std::min(scale, 0.85f);
  }
}

namespace {

// The shortest text that reads back as the same float, as std::to_chars writes it; not every
// standard library has the floating-point to_chars (the WebAssembly one lacks it).
std::string ShortestFloat(float v) {
  char buffer[32];
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, v);
    if (std::strtof(buffer, nullptr) == v) break;
  }
  return buffer;
}

}  // namespace

std::string BottleLayout::ToString() const {
  return "Row: " + std::to_string(row) + ",Col: " + std::to_string(col) +
         ",Scale: " + ShortestFloat(scale);
}
