// The in-memory preference store.
#include "engine/prefs_memory.h"

namespace eng {

// Keeps typed values in a map and answers reads by key and type. The typed getters go through
// Find, which gives null for a missing key and for another type alike, so both end in the default.
// Writes end in Put.
template <typename T>
const T* MemoryPreferenceStore::Find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : std::get_if<T>(&it->second);
}

int32_t MemoryPreferenceStore::GetInt(std::string_view key, int32_t def) const {
  const int32_t* v = Find<int32_t>(key);
  return v ? *v : def;
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float def) const {
  const float* v = Find<float>(key);
  return v ? *v : def;
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view def) const {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(def);
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
  auto it = entries_.find(key);
  // Erasing by iterator avoids building a std::string from the view.
  if (it != entries_.end()) entries_.erase(it);
}

std::optional<PrefValue> MemoryPreferenceStore::Get(std::string_view key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  return it->second;
}

void MemoryPreferenceStore::Put(std::string_view key, PrefValue value) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), std::move(value));
  } else {
    // The new value replaces the type too: after 1.5 is stored over an int, GetInt returns its
    // default.
    it->second = std::move(value);
  }
}

}  // namespace eng
