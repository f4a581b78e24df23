// The languages the player can choose, each named in its own language, and the text renderer's
// code for each.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct LanguageInfo {
  const char* code;  // the locale folder's name and the stored "KEY_LANGUAGE"
  const char* name;  // shown to the player, written in the language itself
};

class LanguageConfig {
 public:
  static constexpr std::array<LanguageInfo, 8> LAN_LIST = {{
      {"en", "English"},
      {"es", "Español"},
      {"pt", "Português"},
      {"ja", "日本語"},
      {"ko", "한국어"},
      {"zh-hans", "简体中文"},
      {"zh-hant", "繁體中文"},
      {"ar", "العربية"},
  }};

  // The code the text renderer (eng::Fonts) picks faces by: the Chinese scripts are its regional
  // codes; every other code is the same. A language list shows each name with this language.
  static std::string RendererLanguage(std::string_view code);

  // The code of LAN_LIST for the first of the system's locales ("pt-BR", "zh_TW", "zh-Hant",
  // "ar-EG", ...) that is one of them; "en" when none is.
  static std::string FromLocales(const std::vector<std::string>& locales);
};
