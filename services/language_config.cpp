// Mapping of locale codes to the text renderer's language codes.
#include "services/language_config.h"

#include <algorithm>
#include <cctype>

std::string LanguageConfig::RendererLanguage(std::string_view code) {
  // The renderer knows Chinese fonts by region: Simplified is zh-cn, Traditional zh-tw.
  if (code == "zh-hans") return "zh-cn";
  if (code == "zh-hant") return "zh-tw";
  return std::string(code);
}

namespace {

// Lower case with '-' between the parts.
std::string Normalise(std::string_view locale) {
  std::string out;
  for (char c : locale) {
    if (c == '.' || c == '@') break;  // "ja_JP.UTF-8", "sr@latin"
    out += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

// Whether the dash-separated parts of rest include part.
bool HasPart(std::string_view rest, std::string_view part) {
  while (!rest.empty()) {
    const size_t dash = rest.find('-');
    if (rest.substr(0, dash) == part) return true;
    if (dash == std::string_view::npos) break;
    rest.remove_prefix(dash + 1);
  }
  return false;
}

// Chinese names its script or only its region; the script wins when both are there.
std::string ChineseCode(std::string_view rest) {
  if (HasPart(rest, "hans")) return "zh-hans";
  if (HasPart(rest, "hant")) return "zh-hant";
  for (std::string_view region : {"tw", "hk", "mo"})
    if (HasPart(rest, region)) return "zh-hant";
  return "zh-hans";
}

}  // namespace

std::string LanguageConfig::FromLocales(const std::vector<std::string>& locales) {
  for (const std::string& locale : locales) {
    const std::string code = Normalise(locale);
    const size_t dash = code.find('-');
    const std::string language = code.substr(0, dash);
    const std::string rest = dash == std::string::npos ? "" : code.substr(dash + 1);
    if (language == "zh") return ChineseCode(rest);
    const bool listed = std::any_of(LAN_LIST.begin(), LAN_LIST.end(),
                                    [&](const LanguageInfo& l) { return language == l.code; });
    if (listed) return language;
  }
  return LAN_LIST[0].code;
}
