// Online-gift clock, back-key exit and resume rule of the persistent manager.
#include "app/global_manager.h"

#include "app/app_open_advert.h"
#include "app/app_texts.h"
#include "app/back_key.h"
#include "app/common_utils.h"
#include "app/game_utils.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/scene.h"

namespace {

[[maybe_unused]] const bool kGlobalManagerResetRegistered = [] {
  eng::Engine::Get().AddResetHook([] { GlobalManager::ResetStatics(); });
  return true;
}();

}  // namespace

void GlobalManager::ResetStatics() {
  inited = false;
  lastBackBtnPressTime = 0;
  showAdOnResume = true;
  onlineTime4Gift = 0.f;
  quitHandler = nullptr;
  instance_ = nullptr;
  IAppOpenAdvert::Register(nullptr);
}

void GlobalManager::Awake() {
  if (!eng::ClaimPersistent(this, instance_)) return;
  onlineTime4Gift = UserData::GetOnlineTime4Gift();
  inited = true;
}

void GlobalManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void GlobalManager::Update(float dt) {
  // Time in the background does not count towards the gift.
  if (focused_ && !paused_) {
    onlineTime4Gift += dt;
    UserData::onlineTimeForGift = onlineTime4Gift;
  }
  if (eng::Engine::Get().input().BackKeyDown() && !back_key::Dispatch()) HandleBackKey();
  TellSaving();
}

// The system toast is drawn over every screen, the hub included, and takes no touches: play goes
// on while the store keeps the refused writes and retries them.
void GlobalManager::TellSaving() {
  eng::Engine& engine = eng::Engine::Get();
  const eng::PreferenceStore& prefs = engine.prefs();
  switch (saveNotice_.Update(prefs.SavingFailed(), prefs.RefusedWrites(),
                             engine.time().unscaledDeltaTime)) {
    case SaveNotice::Say::SavingFailed:
      CommonUtils::ShowSysMessage(AppTexts::Installed().savingFailed());
      break;
    case SaveNotice::Say::SavingWorks:
      CommonUtils::ShowSysMessage(AppTexts::Installed().savingWorks());
      break;
    case SaveNotice::Say::Nothing:
      break;
  }
}

void GlobalManager::HandleBackKey() {
  int64_t now = GameUtils::CurrentTimeStampMilliSec();
  if (now - lastBackBtnPressTime < BACK_DOUBLE_PRESS_MS) {
    // Saved before the handler runs, in case it ends the process without a quit notice.
    UserData::FlushOnlineTime4Gift();
    if (quitHandler) quitHandler();
    return;
  }
  CommonUtils::ShowSysMessage(AppTexts::Installed().exitHint());
  lastBackBtnPressTime = now;
}

void GlobalManager::OnApplicationPause(bool paused) {
  paused_ = paused;
  // Phones end background apps without a quit notice: save the gift time on the way out.
  if (paused)
    UserData::FlushOnlineTime4Gift();
  else
    OnResume();
}

void GlobalManager::OnApplicationFocus(bool focused) {
  focused_ = focused;
  if (!focused) UserData::FlushOnlineTime4Gift();
}

void GlobalManager::OnApplicationQuit() {
  UserData::FlushOnlineTime4Gift();
}

void GlobalManager::OnResume() {
  if (!showAdOnResume) {
    showAdOnResume = true;
    return;
  }
  if (IAppOpenAdvert* advert = IAppOpenAdvert::Registered()) advert->ShowOpenAdIfAvailable();
}
