// Counters kept in the preference store by the games' stores.
#include "app/stored_counts.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace stored_counts {

int Read(std::string_view owner, const std::string& key, int max) {
  const int32_t value = eng::Engine::Get().prefs().GetInt(key, 0);
  if (value < 0 || value > max) {
    // The damaged value stays in the store, so each later Read also gives 0 until a write replaces
    // it.
    eng::log::WarnOnce(std::string(owner) + "." + key,
                       "Stored value of " + key + " is damaged; using its default.");
    return 0;
  }
  return value;
}

void AddOne(std::string_view owner, const std::string& key) {
  const int value = Read(owner, key);
  // At 2147483647 the same value is written back, since adding one would overflow a signed int.
  eng::Engine::Get().prefs().SetInt(
      key, value < std::numeric_limits<int32_t>::max() ? value + 1 : value);
}

}  // namespace stored_counts
