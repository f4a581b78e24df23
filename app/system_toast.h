// SystemToast: the platform's own toast, drawn by the app where the platform has none (the
// desktop): a dark pill above the bottom of the overlay for two seconds, over everything, taking
// no touches. A new message replaces the one shown.
#pragma once

#include <string>

class SystemToast {
 public:
  static constexpr const char* NODE_NAME = "SystemToast";
  static constexpr float SHOW_TIME = 2.f;
  static constexpr float FADE_TIME = 0.3f;
  // Above the advert banner and the screens' own toasts.
  static constexpr float BOTTOM_Y = 420.f;

  static void Show(const std::string& message);
};
