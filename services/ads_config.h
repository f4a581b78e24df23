// Advert unit ids per format: the build's production units on Android while test adverts are off,
// the SDK's published test units otherwise; both come from the settings file.
#pragma once

#include <string>

class AdsConfig {
 public:
  static std::string GetAppOpenAdUnitId();
  static std::string GetBannerAdUnitId();
  // The rectangle banner shares the banner's unit.
  static std::string GetBannerRectAdUnitId();
  static std::string GetInterstitialAdUnitId();
  static std::string GetRewardedAdUnitId();

  // True when the test units are used: on every platform but Android, or while
  // GameConfig::TEST_AD is set.
  static bool UseTestUnits();
};
