// Counters kept in the preference store by the games' stores: read within their range, raised by
// one.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace stored_counts {

// The stored count of `key`, or 0 when it is out of [0, max]; a damaged one is reported once,
// under the name of the store that owns it.
int Read(std::string_view owner, const std::string& key,
         int max = std::numeric_limits<int32_t>::max());
// Adds one to the stored count (a damaged one counts from 0), stopping at the largest int.
void AddOne(std::string_view owner, const std::string& key);

}  // namespace stored_counts
