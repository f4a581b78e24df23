// Desktop device services.
#include "engine/device_desktop.h"

#include "engine/log.h"

namespace eng {

// SDL_OpenURL returns 0 on success, so the lambda turns that into the true that OpenUrl expects of
// urlOpener.
DesktopDeviceServices::DesktopDeviceServices()
    : urlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }) {}

DesktopDeviceServices::~DesktopDeviceServices() {
  // Shutting the subsystem down already closes its controllers, so the handle may be closed here
  // only while the subsystem is still running.
  if (gamepad_ && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(gamepad_);
}

SDL_GameController* DesktopDeviceServices::Gamepad() {
  // Only when the app started the game-controller subsystem; otherwise no rumble at all.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return nullptr;
  // An unplugged pad fails this check; its handle is closed and the search starts over, so a pad
  // plugged in later is found by the next call.
  if (gamepad_ && SDL_GameControllerGetAttached(gamepad_)) return gamepad_;
  if (gamepad_) SDL_GameControllerClose(gamepad_);
  gamepad_ = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    // A controller that fails to open leaves gamepad_ null and the loop tries the next one; if
    // none opens, null is returned.
    if (SDL_IsGameController(i) && (gamepad_ = SDL_GameControllerOpen(i))) break;
  }
  return gamepad_;
}

void DesktopDeviceServices::Vibrate(long milliseconds) {
  RecordingDeviceServices::Vibrate(milliseconds);
  // The request is already recorded at this point. Stopping here also keeps a negative length from
  // becoming a huge Uint32.
  if (milliseconds <= 0) return;
  if (SDL_GameController* pad = Gamepad())
    SDL_GameControllerRumble(pad, 0x6000, 0x6000, static_cast<Uint32>(milliseconds));
}

void DesktopDeviceServices::ShowSystemToast(const std::string& message) {
  RecordingDeviceServices::ShowSystemToast(message);
  if (toastHook) toastHook(message);
}

bool DesktopDeviceServices::Share(const std::string& subject, const std::string& chooserTitle,
                                  const std::string& text) {
  RecordingDeviceServices::Share(subject, chooserTitle, text);
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    log::WarnOnce("clipboard", std::string("cannot copy to the clipboard: ") + SDL_GetError());
    return false;
  }
  ShowSystemToast("Copied to clipboard");
  return false;
}

bool DesktopDeviceServices::OpenUrl(const std::string& url) {
  RecordingDeviceServices::OpenUrl(url);
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    log::WarnOnce("url:" + url, "not a web link, not opened: " + url);
    return false;
  }
  if (urlOpener && !urlOpener(url)) log::Warn("cannot open " + url);
  return false;
}

std::vector<std::string> DesktopDeviceServices::PreferredLocales() {
  if (!systemLocales) return RecordingDeviceServices::PreferredLocales();
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  // With no list from SDL the result is empty; it does not fall back to the recorded list.
  if (!locales) return out;
  // SDL ends the list with an entry whose language is null. The country may be missing: "en" with
  // "US" gives "en-US", "en" alone stays "en".
  for (const SDL_Locale* l = locales; l->language; ++l)
    out.push_back(l->country ? std::string(l->language) + "-" + l->country : l->language);
  SDL_free(locales);
  return out;
}

}  // namespace eng
