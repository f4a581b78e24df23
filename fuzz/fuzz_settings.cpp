// Fuzz target: the settings file, and a read of every value it may hold.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Settings::Reset();
  Settings::LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size));
  for (std::string_view key : {Settings::PACKAGE_ID, Settings::SHARE_LINK, Settings::AD_BANNER_ID,
                               Settings::RANK_SLIDE, Settings::GAME_SERVICES_SIGN_IN})
    Settings::Get(key);
  return 0;
}
