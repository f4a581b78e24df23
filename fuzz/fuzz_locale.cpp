// Fuzz target: a locale file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/language_manager.h"

// Hands the input bytes to ParseLocale as a view, without copying or zero-terminating them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LanguageManager::ParseLocale(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
