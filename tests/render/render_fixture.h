// A headless window, a tree to draw and pixel sampling in canvas coordinates, for drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/engine.h"
#include "engine/node.h"
#include "engine/render.h"
#include "engine/window.h"

namespace render_test {

struct Rgba {
  int r, g, b, a;
};

// A frame read back once; samples by canvas point.
class Frame {
 public:
  Frame(SDL_Surface* s, const eng::Window& w) : surface_(s), window_(w) {}
  ~Frame() { SDL_FreeSurface(surface_); }
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  Rgba AtPixel(int x, int y) const {
    auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF), int(p >> 24)};
  }
  Rgba At(float cx, float cy) const {
    eng::Vec2 p = window_.CanvasToPixel({cx, cy});
    return AtPixel(int(p.x), int(p.y));
  }

 private:
  SDL_Surface* surface_;
  const eng::Window& window_;
};

inline bool Near(Rgba c, int r, int g, int b, int tolerance = 3) {
  return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
         std::abs(c.b - b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// Draws `root` (sized to the canvas) into a headless window of the given pixel size.
class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Get().ResetForTest();
    eng::Engine::Get().resources().SetRoot(PUZZLE_ASSETS);
    MakeWindow(1080, 1920);
  }
  void TearDown() override {
    root.reset();
    window.reset();
  }

  void MakeWindow(int w, int h) {
    root.reset();
    window.reset();
    window = std::make_unique<eng::Window>(eng::WindowOptions{true, w, h});
    root = eng::Node::Create("root");
    root->SetSize(window->CanvasSize());
  }

  std::unique_ptr<Frame> Draw() {
    renderer.Render(window->context(), {root.get()});
    window->Present();
    return std::make_unique<Frame>(window->ReadPixels(), *window);
  }

  std::unique_ptr<eng::Window> window;
  eng::NodePtr root;
  eng::TreeRenderer renderer;
};

}  // namespace render_test
