// Advert unit ids read from the build settings.
#include "services/ads_config.h"

#include "app/game_config.h"
#include "app/settings.h"

namespace {

// Picks an advert unit id for each format. The getters pass a production key and a test key to
// UnitId, which asks UseTestUnits on each call and reads the chosen key from the settings.
std::string UnitId(std::string_view productionKey, std::string_view testKey) {
  return Settings::Get(AdsConfig::UseTestUnits() ? testKey : productionKey);
}

}  // namespace

bool AdsConfig::UseTestUnits() {
#ifdef __ANDROID__
  // Only Android builds look at this switch; elsewhere the answer is fixed, so production units
  // are never requested there.
  return GameConfig::TEST_AD;
#else
  return true;
#endif
}

std::string AdsConfig::GetAppOpenAdUnitId() {
  return UnitId(Settings::AD_APP_OPEN_ID, Settings::AD_TEST_APP_OPEN_ID);
}

std::string AdsConfig::GetBannerAdUnitId() {
  return UnitId(Settings::AD_BANNER_ID, Settings::AD_TEST_BANNER_ID);
}

std::string AdsConfig::GetBannerRectAdUnitId() {
  return GetBannerAdUnitId();
}

std::string AdsConfig::GetInterstitialAdUnitId() {
  return UnitId(Settings::AD_INTERSTITIAL_ID, Settings::AD_TEST_INTERSTITIAL_ID);
}

std::string AdsConfig::GetRewardedAdUnitId() {
  return UnitId(Settings::AD_REWARDED_ID, Settings::AD_TEST_REWARDED_ID);
}
