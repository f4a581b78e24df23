// Text form of a cell address.
#include "app/coords.h"

std::string Coords::ToString() const {
  return std::to_string(row_) + "," + std::to_string(col_);
}
