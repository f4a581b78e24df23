// The window (or the headless software surface), its renderer, and the canvas fit: which part of
// the window shows the canvas and how many design units the canvas has.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/render.h"

namespace eng {

struct WindowOptions {
  bool headless = false;
  // Pixels; 0 picks the default: 1080 x 1920 headless, 540 x 960 on the desktop (shrunk to fit the
  // display).
  int width = 0;
  int height = 0;
  std::string title = "Puzzle Games";
};

// ---- canvas fit ----
inline constexpr float kDesignWidth = 1080.f;
inline constexpr float kDesignHeight = 1920.f;
// height / width at or above this: a tall screen, the canvas matches width.
inline constexpr float kTallRatio = 1.7666667f;
// Windows wider than 3:4 show the canvas in a centred 3:4 viewport.
inline constexpr float kWidestAspect = 0.75f;

bool IsTallScreen(float width, float height);
// The canvas size in design units for a screen (viewport) of that many pixels.
Vec2 CanvasSizeFor(float width, float height);
// The part of a width x height target that shows the canvas.
PixelRect LetterboxViewport(int width, int height);

class Window {
 public:
  // Throws std::runtime_error when a desktop window or any renderer cannot be created.
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool headless() const { return headless_; }
  // The context to draw a frame with. Resize() of a headless window replaces it.
  DrawContext& context() { return *context_; }
  // Shows the frame drawn since the last TreeRenderer::Render.
  void Present();
  // Shows the frame where region (target pixels) was redrawn; the rest is on screen already.
  void Present(const PixelRect& region);
  // Whether frames are drawn by SDL's software renderer into the window's own surface (chosen
  // where OpenGL would only be rasterised on the CPU too).
  bool softwareWindow() const { return softwareWindow_; }
  // The last drawn frame as a PNG; false when it cannot be written.
  bool SaveScreenshot(const std::filesystem::path& file);
  // A copy of the last drawn frame (ARGB8888, caller frees); null on failure.
  SDL_Surface* ReadPixels();

  // The canvas in design units.
  Vec2 CanvasSize() const { return canvas_; }
  // The screen the game lays out for: the viewport's size in pixels.
  Vec2 ScreenSize() const { return {float(viewport_.w), float(viewport_.h)}; }
  PixelRect Viewport() const { return viewport_; }
  // The render target's size in pixels (can exceed the window's size on high-density displays).
  int width() const { return width_; }
  int height() const { return height_; }

  // A point in window coordinates (mouse events) to canvas coordinates.
  Vec2 PixelToCanvas(float x, float y) const;
  // A canvas point to render-target pixels.
  Vec2 CanvasToPixel(Vec2 canvas) const;

  // Window events: true when the size changed or the drawn pictures were lost (the caller refits
  // the canvas and redraws all). An uncovered window is shown again here.
  bool HandleEvent(const SDL_Event& event);
  // Headless: a new surface of that size (and a new context); desktop: resizes the window.
  void Resize(int width, int height);

  SDL_Window* sdlWindow() const { return window_; }
  SDL_Renderer* sdlRenderer() const { return renderer_; }

 private:
  void CreateHeadless(int width, int height);
  void CreateDesktop(const WindowOptions& options);
  // The window's renderer: SDL's software one when GL would be software as well, else the first
  // accelerated one.
  void CreateDesktopRenderer();
  // Rereads the output size and recomputes viewport and canvas; true when anything changed.
  bool UpdateSize();
  void DestroyRenderer();

  bool headless_ = false;
  bool softwareWindow_ = false;
  bool videoInit_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the headless frame
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;  // desktop frames are drawn here, then copied to the window
  std::unique_ptr<DrawContext> context_;
  int width_ = 0;
  int height_ = 0;
  PixelRect viewport_;
  Vec2 canvas_{kDesignWidth, kDesignHeight};
};

}  // namespace eng
