// The preference store: a persistent key-value store of 32-bit ints, 32-bit floats and strings.
// Reads pass their default; a missing key (or a key of another type) yields it. Writes go through
// at once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

using PrefValue = std::variant<int32_t, float, std::string>;

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual int32_t GetInt(std::string_view key, int32_t def) const = 0;
  virtual float GetFloat(std::string_view key, float def) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view def) const = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  // The stored value whatever its type, or nothing.
  virtual std::optional<PrefValue> Get(std::string_view key) const = 0;

  // Runs writes as one change: a durable store lands all of them or, killed on the way, none.
  // Nested calls join the outer one.
  virtual void Transaction(const std::function<void()>& writes) { writes(); }

  // The app goes to the background: a durable store keeps a last good copy here.
  virtual void OnPause() {}
  // Called every frame: a store with writes that failed tries them again (rate-limited inside).
  virtual void RetryPending() {}
  // Writes that have not reached the disk yet.
  virtual size_t PendingWrites() const { return 0; }
  // True from a write the disk refused until every waiting write has landed.
  virtual bool SavingFailed() const { return false; }
  // Attempts at writing that the disk refused since the store opened: a refusal that the next
  // attempt makes good within the same frame shows here, not in SavingFailed.
  virtual uint64_t RefusedWrites() const { return 0; }
};

}  // namespace eng
