// The window or headless surface, and the canvas fit.
#include "engine/window.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "engine/log.h"

namespace eng {

// Fits the canvas to an output size and owns the SDL objects that frames are drawn into. Both ways
// of starting end in UpdateSize, which derives the viewport from the output, the canvas from the
// viewport, and hands them to the draw context. A desktop frame goes into target_ and Present
// copies it to the window, while a headless frame stays in surface_. Window resizes and device
// resets come back through UpdateSize, so the stored sizes and the context change together.
bool IsTallScreen(float width, float height) {
  return width > 0.f && height / width >= kTallRatio;
}

// One side keeps its design length and the other follows the screen's shape. 1080 x 2400 is tall
// and gives 1080 x 2400 units; 1200 x 1600 is not and gives 1440 x 1920. An empty size yields the
// design size, so there is no division by zero.
Vec2 CanvasSizeFor(float width, float height) {
  if (width <= 0.f || height <= 0.f) return {kDesignWidth, kDesignHeight};
  if (IsTallScreen(width, height)) return {kDesignWidth, kDesignWidth / width * height};
  return {kDesignHeight / height * width, kDesignHeight};
}

PixelRect LetterboxViewport(int width, int height) {
  if (width <= 0 || height <= 0) return {0, 0, 0, 0};
  if (static_cast<float>(width) / static_cast<float>(height) <= kWidestAspect)
    return {0, 0, width, height};
  // The full height is kept and only the width is cut: 1600 x 1000 gives 750 x 1000 at x = 425. An
  // odd leftover pixel ends up on the right.
  int w = static_cast<int>(std::lround(height * kWidestAspect));
  return {(width - w) / 2, 0, w, height};
}

namespace {

// Without a GPU device (a server, a container, Xvfb), OpenGL is Mesa's CPU rasteriser: it redraws
// the whole window for every frame on several threads, where SDL's own blitter updates only the
// rectangles that changed. An explicit SDL_RENDER_DRIVER is left alone.
bool NoGpuDevice() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return false;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().starts_with("renderD")) return false;
  return true;
#else
  return false;
#endif
}

// Whether an OpenGL renderer's driver rasterises on the CPU (llvmpipe, softpipe, swrast).
bool IsSoftwareGl(SDL_Renderer* renderer) {
#ifndef __EMSCRIPTEN__
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  if (std::strncmp(info.name, "opengl", 6) != 0 && std::strncmp(info.name, "gles", 4) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
  if (!name) return false;
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (std::strstr(name, soft)) return true;
#else
  (void)renderer;
#endif
  return false;
}

}  // namespace

Window::Window(const WindowOptions& options) : headless_(options.headless) {
  if (headless_) {
    // Headless never needs a display: the dummy driver still gives events and a clipboard.
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // A failure is only logged, because the software renderer draws into memory. videoInit_ then
    // stays false, so the destructor does not quit a subsystem that never started.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
      videoInit_ = true;
    else
      log::Warn(std::string("headless video init failed: ") + SDL_GetError());
    CreateHeadless(options.width > 0 ? options.width : 1080,
                   options.height > 0 ? options.height : 1920);
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      throw std::runtime_error(std::string("cannot start video: ") + SDL_GetError());
    videoInit_ = true;
    CreateDesktop(options);
  }
}

Window::~Window() {
  // The renderer goes before the window it draws to, and the video subsystem goes last.
  DestroyRenderer();
  if (window_) SDL_DestroyWindow(window_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::DestroyRenderer() {
  context_.reset();  // its textures belong to the renderer
  if (target_) SDL_DestroyTexture(target_);
  target_ = nullptr;
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  // The software renderer draws into this surface, so it is freed only after the renderer.
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

void Window::CreateHeadless(int width, int height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) throw std::runtime_error(std::string("cannot create surface: ") + SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_)
    throw std::runtime_error(std::string("cannot create software renderer: ") + SDL_GetError());
  context_ = std::make_unique<DrawContext>(renderer_);
  // Zeroing the sizes makes UpdateSize see a change even when the new surface is as big as the old
  // one; otherwise the new context would never get its target.
  width_ = height_ = 0;
  UpdateSize();
}

void Window::CreateDesktop(const WindowOptions& options) {
  int w = options.width > 0 ? options.width : 540;
  int h = options.height > 0 ? options.height : 960;
  SDL_Rect usable;
  if (options.width <= 0 && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    // Leave room for the title bar.
    float fit = std::min(1.f, std::min(usable.h * 0.92f / h, usable.w * 0.92f / w));
    int fitted = static_cast<int>(h * fit);
    w = static_cast<int>(std::lround(static_cast<double>(fitted) * w / h));  // keeps 9:16
    h = fitted;
  }
#ifdef __EMSCRIPTEN__
  // The renderer draws no depth: a browser need not keep (and clear) a depth buffer for it.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
#endif
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) throw std::runtime_error(std::string("cannot open window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_, 180, 320);
  CreateDesktopRenderer();
  context_ = std::make_unique<DrawContext>(renderer_);
  // A scale tween of a large picture would otherwise rasterise it anew in many frames.
  context_->sprites().SetFrameBudgetMs(6.0);
  UpdateSize();
}

void Window::CreateDesktopRenderer() {
  if (!NoGpuDevice()) {
    renderer_ = SDL_CreateRenderer(
        window_, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
      log::Warn(std::string("no accelerated renderer, using software: ") + SDL_GetError());
    } else if (IsSoftwareGl(renderer_)) {
      log::Info("OpenGL is rasterised on the CPU: drawing with the software renderer");
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
  }
  if (!renderer_) {
    // Left to itself SDL would back the window's surface with an OpenGL texture: the cost this
    // renderer avoids.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!renderer_)
    throw std::runtime_error(std::string("cannot create renderer: ") + SDL_GetError());
  SDL_RendererInfo info;
  softwareWindow_ =
      SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool Window::UpdateSize() {
  int w = 0, h = 0;
  if (headless_) {
    w = surface_->w;
    h = surface_->h;
  } else if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
    return false;
  }
  // A missing desktop target counts as a change, so a lost or failed texture is tried again at an
  // unchanged size.
  bool changed = w != width_ || h != height_ || (!headless_ && !target_);
  if (!changed) return false;
  width_ = w;
  height_ = h;
  if (!headless_) {
    if (target_) SDL_DestroyTexture(target_);
    target_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target_)
      log::WarnOnce("target-texture",
                    "drawing straight to the window: screenshots "
                    "may be blank");
  }
  viewport_ = LetterboxViewport(w, h);
  // The canvas is fitted to the viewport, not the whole output: 1600 x 1000 has a 750 x 1000
  // viewport and so a 1440 x 1920 canvas.
  canvas_ = CanvasSizeFor(static_cast<float>(viewport_.w), static_cast<float>(viewport_.h));
  context_->SetTarget(target_, w, h, viewport_, canvas_);
  return true;
}

void Window::Present() {
  Present({0, 0, width_, height_});
}

void Window::Present(const PixelRect& region) {
  if (headless_) {
    SDL_RenderPresent(renderer_);
    return;
  }
  if (region.w <= 0 || region.h <= 0) return;
  if (softwareWindow_ && target_) {
    // The window's surface keeps its pixels: only the redrawn rectangle is copied and sent.
    const SDL_Rect rect{region.x, region.y, region.w, region.h};
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, target_, &rect, &rect);
    SDL_RenderFlush(renderer_);
    if (SDL_UpdateWindowSurfaceRects(window_, &rect, 1) != 0) SDL_RenderPresent(renderer_);
    return;
  }
  // A GPU's back buffer is undefined after a swap: the whole kept frame goes out again.
  if (target_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_);
}

SDL_Surface* Window::ReadPixels() {
  if (headless_) {
    // SDL may still hold queued draw commands; flushing puts them into surface_ before it is
    // copied.
    SDL_RenderFlush(renderer_);
    return SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
  }
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (target_) SDL_SetRenderTarget(renderer_, target_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  int rc =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
  // The caller's render target is put back before the result is checked, so a failed read restores
  // it too.
  SDL_SetRenderTarget(renderer_, previous);
  if (rc != 0) {
    SDL_FreeSurface(shot);
    return nullptr;
  }
  return shot;
}

bool Window::SaveScreenshot(const std::filesystem::path& file) {
  SDL_Surface* shot = ReadPixels();
  if (!shot) {
    log::Warn(std::string("cannot read the frame: ") + SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(shot, file.string().c_str()) == 0;
  if (!ok) log::Warn("cannot write " + file.string() + ": " + IMG_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

Vec2 Window::PixelToCanvas(float x, float y) const {
  float px = x, py = y;
  if (window_) {
    // Mouse positions are in window points; the target may have more pixels than that.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww > 0 && wh > 0) {
      px = x * width_ / ww;
      py = y * height_ / wh;
    }
  }
  // Pixels per design unit; one scale serves both axes because the canvas has the viewport's
  // shape. The result has its origin at the canvas centre with y up: for a 750 x 1000 viewport at
  // x = 425, pixel (425, 0) becomes (-720, 960).
  float s = viewport_.w > 0 ? viewport_.w / canvas_.x : 1.f;
  return {(px - viewport_.x) / s - canvas_.x * 0.5f, canvas_.y * 0.5f - (py - viewport_.y) / s};
}

Vec2 Window::CanvasToPixel(Vec2 canvas) const {
  return context_->CanvasToPixel().Apply(canvas);
}

bool Window::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_RENDER_TARGETS_RESET) {
    // The target texture's pixels are gone; it is redrawn whole.
    return true;
  }
  if (event.type == SDL_RENDER_DEVICE_RESET) {
    // Every texture is gone with the device.
    context_->sprites().Clear();
    context_->texts().Clear();
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    UpdateSize();
    return true;
  }
  if (event.type != SDL_WINDOWEVENT || !window_ ||
      event.window.windowID != SDL_GetWindowID(window_))
    return false;
  if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
    Present();
    return false;
  }
  if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED &&
      event.window.event != SDL_WINDOWEVENT_RESIZED)
    return false;
  return UpdateSize();
}

void Window::Resize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (headless_) {
    // The software renderer is tied to its surface, so both are rebuilt; references from context()
    // and sdlRenderer() must be fetched again.
    DestroyRenderer();
    CreateHeadless(width, height);
    return;
  }
  SDL_SetWindowSize(window_, width, height);
  UpdateSize();
}

}  // namespace eng
