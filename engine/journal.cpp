// The tester's journal.
#include "engine/journal.h"

#include <utility>

namespace eng::journal {
namespace {
// Collects toasts and event texts in two process-wide lists, in the order they were reported.
// Taking a list swaps in an empty one, so each entry is handed out once unless Clear drops it
// first.
std::vector<std::string>& Toasts() {
  static std::vector<std::string> v;
  return v;
}
std::vector<std::string>& Events() {
  static std::vector<std::string> v;
  return v;
}
}  // namespace

void Toast(const std::string& text) {
  Toasts().push_back(text);
}
void Event(const std::string& eventJson) {
  Events().push_back(eventJson);
}
std::vector<std::string> TakeToasts() {
  return std::exchange(Toasts(), {});
}
std::vector<std::string> TakeEvents() {
  return std::exchange(Events(), {});
}
void Clear() {
  Toasts().clear();
  Events().clear();
}

}  // namespace eng::journal
