// Vibration, toasts, store page and share through the device services.
#include "app/common_utils.h"

#include "app/app_texts.h"
#include "app/game_config.h"
#include "app/global_manager.h"
#include "app/settings.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/scene.h"

namespace {

[[maybe_unused]] const bool kCommonUtilsResetRegistered = [] {
  eng::Engine::Get().AddResetHook([] { CommonUtils::ResetStatics(); });
  return true;
}();

}  // namespace

void CommonUtils::Awake() {
  eng::ClaimPersistent(this, instance_);
}

void CommonUtils::OnDestroy() {
  // A duplicate that destroys itself must not clear the slot of the instance that holds it.
  if (instance_ == this) instance_ = nullptr;
}

void CommonUtils::VibrateShort() {
  if (UserData::IsVibrateEnable()) Vibrate(10);
}

void CommonUtils::VibrateMedium() {
  if (UserData::IsVibrateEnable()) Vibrate(50);
}

void CommonUtils::VibrateLong() {
  if (UserData::IsVibrateEnable()) Vibrate(200);
}

// Does not look at the vibration setting; the three fixed lengths above check it first.
void CommonUtils::Vibrate(long milliseconds) {
  eng::Engine::Get().device().Vibrate(milliseconds);
}

void CommonUtils::ShowSysMessage(const std::string& message) {
  eng::Engine::Get().device().ShowSystemToast(message);
}

// The return from the store page or the share sheet shows no app-open advert; a stand-in that
// keeps the app in front leaves the flag alone, or the next real return would show none either.
void CommonUtils::GoToStore() {
  if (eng::Engine::Get().device().OpenUrl(STORE_URL_PREFIX + GameConfig::PACKAGE_NAME()))
    GlobalManager::showAdOnResume = false;
  UserData::SetVoted(true);
}

std::string CommonUtils::ShareText(int level) {
  return AppTexts::Installed().shareText(level) + Settings::Get(Settings::SHARE_LINK);
}

void CommonUtils::ShareGame(int level) {
  const AppTexts& texts = AppTexts::Installed();
  if (eng::Engine::Get().device().Share(texts.shareSubject(), texts.shareChooserTitle(),
                                        ShareText(level)))
    GlobalManager::showAdOnResume = false;
}
