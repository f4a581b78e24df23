// The software renderer's rectangle paths: scaled and tinted sprites stretched once and kept give
// the pixels of the frame that stretched them every time, translucent fills blend alike at any
// size and inside the clip only, rounded rectangles show no seams, and pictures larger than the
// screen draw in place.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/image.h"
#include "render_fixture.h"

using eng::Image;
using eng::Node;
using render_test::Near;

namespace {

class BlitPathTest : public render_test::RenderFixture {
 protected:
  Image* Add(const std::string& sprite, eng::Vec2 pos, eng::Vec2 size, eng::Color color) {
    Image* img = Node::New<Image>(root.get(), "img", sprite);
    img->SetPosition(pos);
    img->SetSize(size);
    img->SetColor(color);
    return img;
  }
  // The frame's pixels, row by row.
  std::vector<uint32_t> Pixels() {
    renderer.Render(window->context(), {root.get()});
    window->Present();
    SDL_Surface* s = window->ReadPixels();
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y) {
      auto* row =
          reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
      out.insert(out.end(), row, row + s->w);
    }
    SDL_FreeSurface(s);
    return out;
  }
};

// The first frame stretches and tints in the blitter; later frames copy the kept result. Both
// must show the same picture, for plain, tinted, faded and clipped-by-the-screen sprites.
TEST_F(BlitPathTest, KeptStretchedSpritesDrawTheFirstFramesPixels) {
  Add("Images/engine_test/split", {-300, 400}, {333, 217}, {1, 1, 1, 1});
  Add("Images/engine_test/split", {200, 400}, {301, 301}, {0.5f, 1, 0.25f, 1});
  Add("Images/engine_test/split", {-200, -200}, {250, 250}, {1, 1, 1, 0.3f});
  Add("Images/engine_test/wide", {500, -600}, {370, 185}, {1, 0.8f, 1, 0.7f});
  const std::vector<uint32_t> first = Pixels();
  const size_t texturesBefore = window->context().sprites().bytes();
  const std::vector<uint32_t> second = Pixels();
  const std::vector<uint32_t> third = Pixels();
  EXPECT_GT(window->context().sprites().bytes(), texturesBefore) << "the copies are kept";
  int far = 0;
  for (size_t i = 0; i < first.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8)
      far += std::abs(int((first[i] >> shift) & 0xFF) - int((third[i] >> shift) & 0xFF)) > 2;
  EXPECT_EQ(far, 0) << "channels off by more than the blend's rounding";
  EXPECT_EQ(second, third);
}

// A sprite tweened through many sizes keeps only the sizes it stays at, and a budget trim that
// drops a sprite drops its copies with it.
TEST_F(BlitPathTest, SizesPassedThroughAreNotKeptAndTrimmedSpritesRedraw) {
  Image* img = Add("Images/engine_test/split", {0, 0}, {300, 300}, {1, 1, 1, 1});
  for (int i = 0; i < 40; ++i) {
    img->SetSize(300.f + i, 300.f + i);
    Pixels();
  }
  const size_t moving = window->context().sprites().bytes();
  img->SetSize(340, 340);
  Pixels();
  Pixels();
  EXPECT_GT(window->context().sprites().bytes(), moving) << "the size it stays at is kept";
  EXPECT_LT(moving, size_t(4) * 1024 * 1024) << "sizes passed through were not kept";

  window->context().sprites().SetByteBudget(1);
  img->SetSprite("Images/engine_test/wide");
  Pixels();
  img->SetSprite("Images/engine_test/split");
  auto f = Draw();
  EXPECT_TRUE(Near(f->At(-100, 0), 255, 0, 0, 8)) << f->At(-100, 0);
  EXPECT_TRUE(Near(f->At(100, 0), 0, 0, 255, 8)) << f->At(100, 0);
}

// Large and small translucent fills give the same colour, inside the clip only.
TEST_F(BlitPathTest, TranslucentFillsBlendAlikeLargeOrSmall) {
  Add("", {0, 0}, {1080, 1920}, {0, 0, 1, 1});
  Add("", {-200, 0}, {400, 700}, {1, 0.5f, 0, 0.4f});
  Add("", {300, 0}, {20, 20}, {1, 0.5f, 0, 0.4f});
  Node* clip = Node::New(root.get(), "clip");
  clip->SetSize(200, 200);
  clip->SetPosition(0, -600);
  clip->SetClipsChildren(true);
  Image* wide = Node::New<Image>(clip, "wide");
  wide->SetSize(1000, 1000);
  wide->SetColor({1, 0.5f, 0, 0.4f});
  auto f = Draw();
  const render_test::Rgba big = f->At(-200, 0), small = f->At(300, 0), clipped = f->At(0, -600);
  EXPECT_TRUE(Near(big, 102, 51, 153, 2)) << big;
  EXPECT_TRUE(Near(small, big.r, big.g, big.b, 2)) << small;
  EXPECT_TRUE(Near(clipped, big.r, big.g, big.b, 2)) << clipped;
  EXPECT_TRUE(Near(f->At(0, -750), 0, 0, 255)) << "outside the clip";
  EXPECT_EQ(big.a, 255) << "the frame stays opaque";
}

// A translucent rounded rectangle: every pixel inside is blended once (no seam between its
// pieces is doubled or left out), and its corners stay open.
TEST_F(BlitPathTest, TranslucentRoundedRectangleHasNoSeams) {
  Image* panel = Add("", {10.3f, 20.6f}, {301.7f, 199.2f}, {1, 1, 1, 0.5f});
  panel->SetCornerRadius(40.4f);
  auto f = Draw();
  const render_test::Rgba centre = f->At(10, 20);
  for (float x = -130; x <= 150; x += 1.f)
    for (float y : {-50.f, 0.f, 60.f, 100.f}) {
      ASSERT_TRUE(Near(f->At(x, y), centre.r, centre.g, centre.b, 1)) << x << "," << y;
    }
  for (float y = -70; y <= 110; y += 1.f)
    ASSERT_TRUE(Near(f->At(-120, y), centre.r, centre.g, centre.b, 1)) << "-120," << y;
  EXPECT_TRUE(Near(f->At(10.3f - 149, 20.6f + 98), 0, 0, 0)) << "corner open";
}

// A picture larger than the screen, scaled, lands in place rather than shifted or dropped.
TEST_F(BlitPathTest, PictureLargerThanTheScreenDrawsInPlace) {
  Add("Images/engine_test/split", {300, 100}, {1300, 2100}, {1, 1, 1, 1});
  for (int frame = 0; frame < 3; ++frame) {
    auto f = Draw();
    EXPECT_TRUE(Near(f->At(300 - 8, 0), 255, 0, 0, 8)) << frame << f->At(292, 0);
    EXPECT_TRUE(Near(f->At(300 + 8, 0), 0, 0, 255, 8)) << frame << f->At(308, 0);
    EXPECT_TRUE(Near(f->At(-300, 900), 255, 0, 0, 8)) << frame;
  }
}

}  // namespace
