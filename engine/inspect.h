// Screen controllers describe their state for the headless driver's `state` command.
#pragma once

#include "engine/json.h"

namespace eng {

class Inspectable {
 public:
  virtual ~Inspectable() = default;
  // Adds the controller's fields to the object the driver prints.
  virtual void WriteState(JsonObject& out) const = 0;
};

}  // namespace eng
