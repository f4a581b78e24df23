// A kill and the next start, inside one test process: the in-memory store keeps what was written,
// and everything else starts again as a new process would.
#pragma once

#include <memory>

#include "engine/engine.h"
#include "engine/prefs_memory.h"

namespace test_support {

// What the store holds at the moment of the kill.
inline eng::MemoryPreferenceStore::Entries StoredAtKill() {
  return dynamic_cast<eng::MemoryPreferenceStore&>(eng::Engine::Get().prefs()).entries();
}

// The next process's store, after its fixture has set up a fresh app.
inline void RestoreStore(const eng::MemoryPreferenceStore::Entries& entries) {
  auto store = std::make_unique<eng::MemoryPreferenceStore>();
  for (const auto& [key, value] : entries) store->Put(key, value);
  eng::Engine::Get().SetPrefs(std::move(store));
}

}  // namespace test_support
