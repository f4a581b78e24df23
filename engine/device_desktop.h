// Device services on the desktop: every request is recorded; vibration can rumble an open
// gamepad, the system toast goes to a hook that draws it, share copies the text to the clipboard,
// and web links open in the browser.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>

#include "engine/platform.h"

namespace eng {

class DesktopDeviceServices : public RecordingDeviceServices {
 public:
  DesktopDeviceServices();
  ~DesktopDeviceServices() override;

  // Draws a system toast (set by the app; nothing is drawn while unset).
  std::function<void(const std::string&)> toastHook;
  // Opens a web link; SDL_OpenURL by default (tests replace it).
  std::function<bool(const std::string&)> urlOpener;

  void Vibrate(long milliseconds) override;
  void ShowSystemToast(const std::string& message) override;
  // Copies the text and says so with the system toast "Copied to clipboard". The app stays.
  bool Share(const std::string& subject, const std::string& chooserTitle,
             const std::string& text) override;
  // Opens http and https links in the browser, beside the app; other schemes are only recorded.
  bool OpenUrl(const std::string& url) override;
  // SDL's list of the user's languages while systemLocales is set; otherwise the recorded list.
  std::vector<std::string> PreferredLocales() override;
  bool systemLocales = true;

 private:
  SDL_GameController* Gamepad();
  SDL_GameController* gamepad_ = nullptr;
};

}  // namespace eng
