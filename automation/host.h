// Runs the app: creates the window (or the headless surface), the store in the data folder, the
// device and audio services, registers the scenes and opens the loading screen; then steps frames,
// drawing only when something changed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/math.h"

union SDL_Event;

namespace eng {
class Window;
class TreeRenderer;
class DamageRenderer;
}  // namespace eng

namespace automation {

struct HostOptions {
  bool headless = false;
  std::filesystem::path dataDir;  // empty: the platform's per-user folder
  std::optional<uint64_t> seed;
  std::optional<int64_t> clockSeconds;
  int width = 0;  // window or surface size in pixels; 0 picks the default
  int height = 0;
};

class Host {
 public:
  explicit Host(HostOptions options);
  ~Host();

  // Opens the loading screen and runs the first frame.
  void Start();
  // One frame of dt seconds; the window is redrawn when anything changed.
  void Step(float dt);
  // Draws the current frame now (screenshots).
  void Draw();
  bool SaveScreenshot(const std::filesystem::path& file);

  void Pause(bool paused);
  void Focus(bool focused);
  // The quit notification.
  void NotifyQuit();

  // The window's main loop: returns the exit status on the desktop; in a browser it hands the
  // frames to the page and returns at once.
  int RunWindowLoop();

  eng::Window& window() { return *window_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }
  // Window pixels to canvas units.
  eng::Vec2 PixelToCanvas(int x, int y) const;

 private:
  void SyncCanvas();
  // One event of the window's queue; the desktop and browser loops share it.
  void HandleEvent(const SDL_Event& e);
#ifdef __EMSCRIPTEN__
  // One frame of the browser's animation loop.
  void BrowserFrame();
  double lastFrameMs_ = 0;
#endif

  HostOptions options_;
  std::filesystem::path dataDir_;
  std::unique_ptr<eng::Window> window_;
  std::unique_ptr<eng::TreeRenderer> renderer_;
  std::unique_ptr<eng::DamageRenderer> damage_;  // the window's: only what changed
  uint64_t drawnRevision_ = 0;
  // Seconds of frames stepped: a headless run's store retries its failed writes on this clock
  // (shared with the store, which outlives the host).
  std::shared_ptr<double> steppedSeconds_ = std::make_shared<double>(0.0);
  bool quitRequested_ = false;
  bool quitNotified_ = false;
  bool backgrounded_ = false;
};

}  // namespace automation
