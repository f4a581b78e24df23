// Device utilities every screen uses: vibration, the system toast, the store page and sharing.
#pragma once

#include <string>

#include "engine/behaviour.h"

// A persistent object (a second instance destroys itself); its operations are static and reach
// the platform through the engine's device services.
class CommonUtils : public eng::Behaviour {
 public:
  static constexpr const char* STORE_URL_PREFIX = "market://details?id=";

  static CommonUtils* Instance() { return instance_; }

  // 10, 50 and 200 ms, only while vibration is switched on.
  static void VibrateShort();
  static void VibrateMedium();
  static void VibrateLong();
  static void Vibrate(long milliseconds);
  static void ShowSysMessage(const std::string& message);
  // Opens the app's store page and counts the player as having voted.
  static void GoToStore();
  static void ShareGame(int level);
  static std::string ShareText(int level);

  void Awake() override;
  void OnDestroy() override;

  static void ResetStatics() { instance_ = nullptr; }

 private:
  static inline CommonUtils* instance_ = nullptr;
};
