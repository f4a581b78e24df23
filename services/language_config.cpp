// Mapping of locale codes to the text renderer's language codes.
#include "services/language_config.h"

std::string LanguageConfig::RendererLanguage(std::string_view code) {
  // The renderer knows Chinese fonts by region: Simplified is zh-cn, Traditional zh-tw.
  if (code == "zh-hans") return "zh-cn";
  if (code == "zh-hant") return "zh-tw";
  return std::string(code);
}
