// Reading settings.ini over the built-in defaults.
#include "app/settings.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"

namespace {

using Check = bool (*)(std::string_view);

// Keeps a table of known keys, each with a default and a check, and lays the lines of a text over
// it. Get loads on demand through EnsureLoaded, which passes the file's text to LoadFromText. The
// result is one static map shared by all callers, so loading again ends the life of references
// handed out before.
bool AnyValue(std::string_view) {
  return true;
}
bool NonEmpty(std::string_view v) {
  return !v.empty();
}
// Only the lower-case scheme at the start is tested, not the rest of the address.
bool WebLink(std::string_view v) {
  return v.starts_with("https://") || v.starts_with("http://");
}
bool SignInOutcome(std::string_view v) {
  return v == "ok" || v == "fail";
}
// The unsigned char parameter matters: isxdigit is undefined for negative values, which a plain
// char can hold.
bool HexKey24(std::string_view v) {
  return v.size() == 24 &&
         std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}
bool PackageId(std::string_view v) {
  if (v.empty() || v.front() == '.' || v.back() == '.') return false;
  return std::all_of(v.begin(), v.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0 || c == '.' || c == '_'; });
}

// A row's value goes into the map without passing its check, so a new default must be valid by
// itself.
struct Known {
  std::string_view key;
  std::string_view value;
  Check check;
};

// The defaults are the advert SDK's public test units and local placeholder ids, so a build
// without a settings file runs every flow against test values.
constexpr Known kKnown[] = {
    {Settings::PACKAGE_ID, "com.puzzlegames.collection", PackageId},
    {Settings::SHARE_LINK,
     "https://play.google.com/store/apps/details?id=com.puzzlegames.collection", WebLink},
    {Settings::STORE_WEB_LINK, "https://play.google.com/store/apps/details?id=", WebLink},
    {Settings::ANALYTICS_APP_KEY, "5f763a644ad820ba6b4d962b", HexKey24},
    {Settings::ANALYTICS_APP_KEY_OTHER, "", AnyValue},
    {Settings::ANALYTICS_CHANNEL, "GooglePlay", NonEmpty},
    {Settings::AD_BANNER_ID, "ca-app-pub-3940256099942544/6300978111", NonEmpty},
    {Settings::AD_INTERSTITIAL_ID, "ca-app-pub-3940256099942544/1033173712", NonEmpty},
    {Settings::AD_REWARDED_ID, "ca-app-pub-3940256099942544/5224354917", NonEmpty},
    {Settings::AD_APP_OPEN_ID, "ca-app-pub-3940256099942544/9257395921", NonEmpty},
    {Settings::AD_TEST_BANNER_ID, "ca-app-pub-3940256099942544/6300978111", NonEmpty},
    {Settings::AD_TEST_INTERSTITIAL_ID, "ca-app-pub-3940256099942544/1033173712", NonEmpty},
    {Settings::AD_TEST_REWARDED_ID, "ca-app-pub-3940256099942544/5224354917", NonEmpty},
    {Settings::AD_TEST_APP_OPEN_ID, "ca-app-pub-3940256099942544/9257395921", NonEmpty},
    {Settings::RANK_SLIDE, "LOCAL_RANK_SLIDE", NonEmpty},
    {Settings::RANK_1010, "LOCAL_RANK_1010", NonEmpty},
    {Settings::RANK_BALLSORT, "LOCAL_RANK_BALLSORT", NonEmpty},
    {Settings::RANK_MERGE_NUMBER, "LOCAL_RANK_MERGE_NUMBER", NonEmpty},
    {Settings::GAME_SERVICES_SIGN_IN, "ok", SignInOutcome},
};

// Null means the key is not in the table, which LoadFromText accepts: such a key is stored without
// a value check.
const Known* FindKnown(std::string_view key) {
  for (const auto& k : kKnown)
    if (k.key == key) return &k;
  return nullptr;
}

// Dropping '\r' lets files with Windows line ends parse the same. The result is a view into the
// caller's text, not a copy.
std::string_view Trim(std::string_view s) {
  auto space = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

bool ValidKey(std::string_view key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) {
    return std::isalnum(c) != 0 || c == '_' || c == '.';
  });
}

// Bytes from 0x80 up pass, so UTF-8 text is accepted, while a tab inside a value is refused. An
// empty value passes too.
bool Printable(std::string_view v) {
  return std::all_of(v.begin(), v.end(), [](unsigned char c) { return c >= 0x20 && c != 0x7f; });
}

[[maybe_unused]] const bool kSettingsResetRegistered = [] {
  eng::Engine::Get().AddResetHook([] { Settings::Reset(); });
  return true;
}();

}  // namespace

const std::string& Settings::Get(std::string_view key) {
  EnsureLoaded();
  // Static, because the returned reference must outlive the call.
  static const std::string kEmpty;
  auto it = values_.find(key);
  return it == values_.end() ? kEmpty : it->second;
}

void Settings::LoadFromText(std::string_view text) {
  values_.clear();
  for (const auto& k : kKnown) values_.emplace(std::string(k.key), std::string(k.value));
  // Set here as well as for the file, so a later Get does not replace a text given directly.
  loaded_ = true;
  int lineNo = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    // A last line without a newline gives npos: the whole rest was taken as the line, and the
    // empty view ends the loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Counted before the skip, so blank and comment lines count and the warning gives the line's
    // place in the text.
    ++lineNo;
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    // The first '=' splits the line, so "a = b=c" gives key "a" and value "b=c".
    size_t eq = line.find('=');
    std::string_view key = eq == std::string_view::npos ? line : Trim(line.substr(0, eq));
    std::string_view value = eq == std::string_view::npos ? "" : Trim(line.substr(eq + 1));
    const Known* known = FindKnown(key);
    if (eq == std::string_view::npos || !ValidKey(key) || !Printable(value) ||
        (known && !known->check(value))) {
      eng::log::Warn("settings: line " + std::to_string(lineNo) + " ignored");
      continue;
    }
    // The last accepted line of a repeated key wins; a refused one leaves the earlier value in
    // place.
    values_[std::string(key)] = std::string(value);
  }
}

void Settings::Reset() {
  loaded_ = false;
  values_.clear();
}

void Settings::EnsureLoaded() {
  if (loaded_) return;
  auto text = eng::Engine::Get().resources().ReadText(FILE_PATH);
  // Without a file the empty text yields just the defaults and still marks them loaded, so the
  // file is not sought again at each Get.
  LoadFromText(text ? *text : std::string_view{});
}
