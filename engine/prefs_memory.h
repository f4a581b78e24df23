// The in-memory preference store: a plain map, for tests and as the read cache of the durable
// store.
#pragma once

#include <map>
#include <string>

#include "engine/prefs.h"

namespace eng {

class MemoryPreferenceStore : public PreferenceStore {
 public:
  using Entries = std::map<std::string, PrefValue, std::less<>>;

  int32_t GetInt(std::string_view key, int32_t def) const override;
  float GetFloat(std::string_view key, float def) const override;
  std::string GetString(std::string_view key, std::string_view def) const override;
  void SetInt(std::string_view key, int32_t value) override { Put(key, PrefValue(value)); }
  void SetFloat(std::string_view key, float value) override { Put(key, PrefValue(value)); }
  void SetString(std::string_view key, std::string_view value) override {
    Put(key, PrefValue(std::string(value)));
  }
  bool HasKey(std::string_view key) const override { return entries_.find(key) != entries_.end(); }
  void DeleteKey(std::string_view key) override;
  std::optional<PrefValue> Get(std::string_view key) const override;

  // Stores a value of any type (the durable store fills its cache through this).
  void Put(std::string_view key, PrefValue value);
  const Entries& entries() const { return entries_; }
  void Clear() { entries_.clear(); }

 private:
  // The value of key when it holds a T, else nothing.
  template <typename T>
  const T* Find(std::string_view key) const;

  Entries entries_;
};

}  // namespace eng
