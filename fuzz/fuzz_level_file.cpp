// Fuzz target: a ball sort level file as the game reads it, every line of it taken as a level.
#include <cstddef>
#include <cstdint>
#include <string>

#include "games/ballsort/rules/sort_level_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  SortLevelConfig::ResetStatics();
  SortLevelConfig::SetTextSource([&file](const std::string&) { return file; });
  // The first level read from files, one from the middle of that file and the last one.
  for (int level : {SortLevelConfig::LEVEL_IN_FILE, SortLevelConfig::LEVEL_IN_FILE + 37,
                    SortLevelConfig::LEVEL_IN_FILE + SortLevelConfig::LEVELS_PER_FILE - 2}) {
    SortLevelInfo info = SortLevelConfig::GetLevelStr(level);
    if (info.problem.empty()) info.Check();
  }
  SortLevelConfig::SetTextSource(nullptr);
  return 0;
}
