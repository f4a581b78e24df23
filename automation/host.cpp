// The app host: platform set-up, frames, drawing and the desktop event loop.
#include "automation/host.h"

#include <SDL.h>

#include <chrono>

#include "app/global_manager.h"
#include "app/layout_utils.h"
#include "app/settings.h"
#include "app/system_toast.h"
#include "automation/game_list.h"
#include "engine/audio_sdl.h"
#include "engine/damage.h"
#include "engine/device_desktop.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/journal.h"
#include "engine/log.h"
#include "engine/prefs_sqlite.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/window.h"
#include "services/ads_manager.h"
#include "services/analytics_sink.h"
#include "services/audio_manager.h"
#include "services/event_log_manager.h"
#include "services/level_event_manager.h"
#include "services/play_service_rank.h"
#include "shell/app_scenes.h"

namespace automation {

namespace fs = std::filesystem;

namespace {

// System toasts also reach the tester's journal, beside the game's own toasts; the phone's store
// links open the store's web page.
class HostDevice : public eng::DesktopDeviceServices {
 public:
  void ShowSystemToast(const std::string& message) override {
    eng::journal::Toast(message);
    DesktopDeviceServices::ShowSystemToast(message);
  }
  bool OpenUrl(const std::string& url) override {
    constexpr std::string_view kMarket = "market://details?id=";
    if (url.starts_with(kMarket))
      return DesktopDeviceServices::OpenUrl(Settings::Get(Settings::STORE_WEB_LINK) +
                                            url.substr(kMarket.size()));
    return DesktopDeviceServices::OpenUrl(url);
  }
};

fs::path DefaultDataDir() {
  // SDL returns null when it can't provide a folder; a folder relative to the working directory is
  // used then. The path copies the text before SDL_free releases it, and freeing null does
  // nothing.
  char* pref = SDL_GetPrefPath("PuzzleGames", "PuzzleGames");
  fs::path dir = pref ? fs::path(pref) : fs::path("puzzle-games-data");
  SDL_free(pref);
  return dir;
}

}  // namespace

// Only stores the options. The window and renderer don't exist until Start, so Start must run
// before any call that steps or draws.
Host::Host(HostOptions options) : options_(std::move(options)) {}

Host::~Host() {
  // The handler captures this host, so it is cleared before the scenes are torn down and cannot be
  // called on a dead object later.
  GlobalManager::quitHandler = nullptr;
  eng::Engine::Get().scenes().Reset();
  // The store and audio device outlive the scene (behaviours write on destroy) and go now.
  eng::Engine::Get().SetAudio(std::make_unique<eng::NullAudioDevice>());
}

void Host::Start() {
  auto& engine = eng::Engine::Get();
  if (options_.seed) engine.random().Seed(*options_.seed);
  if (options_.clockSeconds)
    engine.clock().SetVirtualSeconds(*options_.clockSeconds);
  else if (options_.headless)
    engine.clock().SetVirtualMilliseconds(engine.clock().NowMilliseconds());

  dataDir_ = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
  std::error_code ec;
  fs::create_directories(dataDir_, ec);
  eng::SqliteStoreOptions store;
  // A headless run is in virtual time: a wait of seconds lets its store retry, as time does.
  if (options_.headless) {
    store.now = [stepped = steppedSeconds_] {
      return std::chrono::steady_clock::time_point(
          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
              std::chrono::duration<double>(*stepped)));
    };
  }
  engine.SetPrefs(std::make_unique<eng::SqlitePreferenceStore>(dataDir_ / "prefs.db", store));
  services::AnalyticsSink::SetDataFolder(dataDir_);
  auto device = std::make_unique<HostDevice>();
  // A headless run starts in English whatever the machine's language, so scripts read the same.
  device->systemLocales = !options_.headless;
  // Nor does it start a browser for the links it opens (a soak run taps the store link often):
  // they are only recorded.
  if (options_.headless) device->urlOpener = nullptr;
  // The desktop has no system toast of its own: the app draws it over the screen.
  device->toastHook = [](const std::string& message) { SystemToast::Show(message); };
  engine.SetDevice(std::move(device));
  engine.SetAudio(std::make_unique<eng::NullAudioDevice>());

  window_ = std::make_unique<eng::Window>(eng::WindowOptions{
      .headless = options_.headless, .width = options_.width, .height = options_.height});
  renderer_ = std::make_unique<eng::TreeRenderer>();
  damage_ = std::make_unique<eng::DamageRenderer>();
  SyncCanvas();

  GlobalManager::quitHandler = [this] {
    NotifyQuit();
    RequestQuit();
  };
  // The long-lived services the loading screen creates, then the scenes.
  AdsManager::RegisterWithApp();
  AudioManager::RegisterWithApp();
  PlayServiceRank::RegisterWithApp();
  EventLogManager::RegisterWithApp();
  LevelEventManager::RegisterWithApp();
  AppScenes::Register();
  InstallGames();
  engine.scenes().Load("LoadingScene");
  Step(1.f / 60.f);
  // The loading screen is up: the sound device opens behind it, before the first sound or the
  // music (which starts a frame later) asks for it.
  if (!options_.headless)
    engine.SetAudio(std::make_unique<eng::SdlMixerAudioDevice>(&engine.resources()));
}

void Host::SyncCanvas() {
  eng::Vec2 screen = window_->ScreenSize();
  LayoutUtils::SetScreenSize(screen.x, screen.y);
  eng::Engine::Get().scenes().SetCanvasSize(window_->CanvasSize());
}

void Host::Step(float dt) {
  *steppedSeconds_ += dt;
  eng::Engine::Get().Frame(dt);
  if (!window_->headless() && eng::Node::Revision() != drawnRevision_) Draw();
}

void Host::Draw() {
  drawnRevision_ = eng::Node::Revision();
  const auto roots = eng::Engine::Get().scenes().Roots();
  if (window_->headless()) {
    // Screenshots and the frame profile see and pay for the whole frame.
    renderer_->Render(window_->context(), roots);
    window_->Present();
    return;
  }
  window_->Present(damage_->Render(window_->context(), roots));
}

bool Host::SaveScreenshot(const fs::path& file) {
  // Draws regardless of the revision, because a headless run has not drawn its frames.
  Draw();
  return window_->SaveScreenshot(file);
}

void Host::Pause(bool paused) {
  // A window restored from a maximised size sends the same event as one restored from the task
  // bar: only a return from a pause is one.
  if (paused == backgrounded_) return;
  backgrounded_ = paused;
  auto& engine = eng::Engine::Get();
  if (paused) engine.prefs().OnPause();
  engine.audio().SetPaused(paused);
  engine.scenes().BroadcastPause(paused);
}

void Host::Focus(bool focused) {
  eng::Engine::Get().scenes().BroadcastFocus(focused);
}

void Host::NotifyQuit() {
  // Quit can arrive from the window, the game's own handler or the driver, yet the broadcast goes
  // out once. The flag is set before broadcasting, so a behaviour that asks to quit in response
  // does not start a second round.
  if (quitNotified_) return;
  quitNotified_ = true;
  eng::Engine::Get().scenes().BroadcastQuit();
}

eng::Vec2 Host::PixelToCanvas(int x, int y) const {
  return window_->PixelToCanvas(static_cast<float>(x), static_cast<float>(y));
}

void Host::HandleEvent(const SDL_Event& e) {
  auto& engine = eng::Engine::Get();
  if (window_->HandleEvent(e)) {
    SyncCanvas();
    eng::Node::TouchAll();
  }
  switch (e.type) {
    case SDL_QUIT:
      NotifyQuit();
      RequestQuit();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT)
        engine.input().PointerDown(PixelToCanvas(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      engine.input().PointerMove(PixelToCanvas(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT)
        engine.input().PointerUp(PixelToCanvas(e.button.x, e.button.y));
      break;
    case SDL_KEYDOWN:
      if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat)
        engine.input().BackKey();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        Focus(true);
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        Focus(false);
      else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
        Pause(true);
      else if (e.window.event == SDL_WINDOWEVENT_RESTORED)
        Pause(false);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Pause(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Pause(false);
      break;
    default:
      break;
  }
}

#ifndef __EMSCRIPTEN__
// The browser runs its own loop (host_web.cpp): it may not block.
int Host::RunWindowLoop() {
  auto& engine = eng::Engine::Get();
  uint64_t last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!quitRequested_) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    if (quitRequested_) break;
    uint64_t now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>((now - last) / freq);
    last = now;
    // A long stall (a dragged window, a debugger) counts as one short frame.
    Step(std::min(dt, 0.1f));
    // Vsync paces frames that draw; idle frames wait here instead of spinning.
    uint64_t spent = SDL_GetPerformanceCounter() - now;
    double frameBudget = 1.0 / engine.time().targetFrameRate;
    double left = frameBudget - spent / freq;
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
  }
  return 0;
}
#endif

}  // namespace automation
