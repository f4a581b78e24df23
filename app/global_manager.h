// The one object that lives across all screens: online-gift clock, back-key double press, the
// app-open advert on resume, saving the online-gift time when the app leaves, and telling the
// player when saving fails and works again.
#pragma once

#include <cstdint>
#include <functional>

#include "app/save_notice.h"
#include "engine/behaviour.h"

class GlobalManager : public eng::Behaviour {
 public:
  static constexpr int64_t BACK_DOUBLE_PRESS_MS = 1000;

  static inline bool inited = false;
  static inline int64_t lastBackBtnPressTime = 0;  // milliseconds
  // Cleared before the app sends the player out (share, store page, leaderboards) or shows a
  // full-screen advert, so the return from there shows no app-open advert.
  static inline bool showAdOnResume = true;
  static inline float onlineTime4Gift = 0.f;  // seconds

  // Ends the app: the platform layer sets it (it delivers the quit notice and leaves the loop).
  static inline std::function<void()> quitHandler;

  static void SetShowAdOnResume(bool show) { showAdOnResume = show; }
  static GlobalManager* Instance() { return instance_; }
  // Process-start values; also forgets the quit hook and the registered app-open advert.
  static void ResetStatics();

  void Awake() override;
  void Update(float dt) override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;
  // The app's exit: a second press within BACK_DOUBLE_PRESS_MS quits, a first one shows the
  // system toast of the exit hint. The back key comes here when no dialog and no screen takes it
  // (the hub sends it here itself).
  void HandleBackKey();

 private:
  void OnResume();
  void TellSaving();

  static inline GlobalManager* instance_ = nullptr;
  bool focused_ = true;
  bool paused_ = false;
  SaveNotice saveNotice_;
};
