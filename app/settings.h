// Build settings (package id, links, advert units, leaderboards, analytics) read from settings.ini.
#pragma once

#include <map>
#include <string>
#include <string_view>

// The settings file holds key=value lines; blank lines and lines starting with '#' or ';' are
// skipped. Every known key has a built-in default, so a missing file, a damaged line or a value
// that fails its key's check leaves that key at its default. Values are read once, on first use.
class Settings {
 public:
  // Keys of the file.
  static constexpr std::string_view PACKAGE_ID = "package_id";
  static constexpr std::string_view SHARE_LINK = "share_link";
  static constexpr std::string_view STORE_WEB_LINK = "store_web_link";
  static constexpr std::string_view ANALYTICS_APP_KEY = "analytics_app_key";
  static constexpr std::string_view ANALYTICS_APP_KEY_OTHER = "analytics_app_key_other";
  static constexpr std::string_view ANALYTICS_CHANNEL = "analytics_channel";
  static constexpr std::string_view AD_BANNER_ID = "ad_banner_id";
  static constexpr std::string_view AD_INTERSTITIAL_ID = "ad_interstitial_id";
  static constexpr std::string_view AD_REWARDED_ID = "ad_rewarded_id";
  static constexpr std::string_view AD_APP_OPEN_ID = "ad_app_open_id";
  static constexpr std::string_view AD_TEST_BANNER_ID = "ad_test_banner_id";
  static constexpr std::string_view AD_TEST_INTERSTITIAL_ID = "ad_test_interstitial_id";
  static constexpr std::string_view AD_TEST_REWARDED_ID = "ad_test_rewarded_id";
  static constexpr std::string_view AD_TEST_APP_OPEN_ID = "ad_test_app_open_id";
  static constexpr std::string_view RANK_SLIDE = "rank_slide";
  static constexpr std::string_view RANK_1010 = "rank_1010";
  static constexpr std::string_view RANK_BALLSORT = "rank_ballsort";
  static constexpr std::string_view RANK_MERGE_NUMBER = "rank_merge_number";
  static constexpr std::string_view GAME_SERVICES_SIGN_IN = "game_services_sign_in";

  // The file below the asset root.
  static constexpr std::string_view FILE_PATH = "settings.ini";

  // The value of a key: the file's, else the built-in default, else the empty string. The
  // reference stays valid until the settings are loaded again.
  static const std::string& Get(std::string_view key);

  // Replaces the loaded values by those of this text (on top of the defaults); tests and tools use
  // it instead of the file.
  static void LoadFromText(std::string_view text);
  // Forgets the loaded values; the next Get reads the file again.
  static void Reset();

 private:
  static void EnsureLoaded();
  static inline bool loaded_ = false;
  static inline std::map<std::string, std::string, std::less<>> values_;
};
