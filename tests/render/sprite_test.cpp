// Sprites: SVGs are rasterised near the drawn size (sharp at any size), PNGs load at their own
// size, sizes are read from the files, and a missing sprite draws nothing.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "engine/image.h"
#include "engine/resources.h"
#include "engine/sprites.h"
#include "render_fixture.h"

using eng::Image;
using eng::Node;
using render_test::Near;

namespace {

// These tests check how a sprite's raster size is chosen, how its natural size is found and what
// reaches the screen. The size rules are plain functions run over tables of cases, while the
// drawing tests put images in the fixture's tree, render a frame and sample its pixels. Rasters
// are made while drawing, so the cache's count of created textures is read only after a frame.
// Each drawing test gets a new window with its own cache, which is why the expected counts start
// from nothing.
TEST(SpriteBucket, RoundsUpToAnEighthOfAnOctave) {
  // Each doubling is cut into eight equal steps and the size goes up to the next one. From 64 to
  // 128 the step is 8, so 100 gives 104; from 512 to 1024 it is 64, so 513 gives 576. Results stay
  // between 8 and 4096.
  struct Case {
    float px;
    int bucket;
  } cases[] = {{0.f, 8},   {5.f, 8},     {8.f, 8},     {9.f, 9},       {15.2f, 16},
               {17.f, 18}, {100.f, 104}, {513.f, 576}, {1000.f, 1024}, {9000.f, 4096}};
  for (const Case& c : cases) EXPECT_EQ(eng::SpriteCache::Bucket(c.px), c.bucket) << c.px;
}

// Explicit lengths win over the viewBox, and percentages count as absent. One missing length
// follows the viewBox's proportions: width 50 with a box of 100 by 200 gives height 50 * 200 / 100
// = 100. The stroke-width case makes sure that attribute is not taken for the width.
TEST(SvgSize, ReadsTheRootElement) {
  struct Case {
    const char* svg;
    std::optional<eng::Vec2> size;
  } cases[] = {
      {R"(<svg width="120" height="80" viewBox="0 0 12 8">)", eng::Vec2{120, 80}},
      {R"(<?xml version="1.0"?><svg viewBox="0,0,64,32" stroke-width="4">)", eng::Vec2{64, 32}},
      {R"(<svg width="50px" viewBox="0 0 100 200">)", eng::Vec2{50, 100}},
      {R"(<svg width="100%" height="100%" viewBox="0 0 30 10">)", eng::Vec2{30, 10}},
      {R"(<svg xmlns="http://www.w3.org/2000/svg">)", std::nullopt},
      {"not an svg", std::nullopt},
  };
  for (const Case& c : cases) {
    auto size = eng::ParseSvgSize(c.svg);
    // This must stop the test on a mismatch, because the comparison below reads both optionals.
    ASSERT_EQ(size.has_value(), c.size.has_value()) << c.svg;
    if (size) {
      EXPECT_EQ(*size, *c.size) << c.svg;
    }
  }
}

class SpriteTest : public render_test::RenderFixture {
 protected:
  Image* Sprite(const std::string& path, eng::Vec2 pos, eng::Vec2 size) {
    Image* img = Node::New<Image>(root.get(), "img", path);
    img->SetPosition(pos);
    img->SetSize(size);
    return img;
  }
};

TEST_F(SpriteTest, SvgIsSharpAtASmallAndALargeSize) {
  // Left half red, right half blue: a rasterisation made for the small size and stretched would
  // blur the edge across many pixels at the large size.
  Sprite("Images/engine_test/split", {-400, 0}, {64, 64});
  // A raster of 64 stretched to 512 would spread each of its pixels over 8, so the samples 2 units
  // either side of the middle would come out mixed.
  Sprite("Images/engine_test/split", {100, 0}, {512, 512});
  auto f = Draw();
  EXPECT_TRUE(Near(f->At(-400 - 2, 0), 255, 0, 0, 8)) << f->At(-402, 0);
  EXPECT_TRUE(Near(f->At(-400 + 2, 0), 0, 0, 255, 8)) << f->At(-398, 0);
  EXPECT_TRUE(Near(f->At(100 - 2, 0), 255, 0, 0, 8)) << f->At(98, 0);
  EXPECT_TRUE(Near(f->At(100 + 2, 0), 0, 0, 255, 8)) << f->At(102, 0);
  EXPECT_TRUE(Near(f->At(100 - 250, 250), 255, 0, 0, 8));
  EXPECT_TRUE(Near(f->At(100 + 250, -250), 0, 0, 255, 8));
  // The sizes 64 and 512 fall in different buckets, so each gets its own raster.
  EXPECT_EQ(window->context().sprites().created(), 2u);
}

TEST_F(SpriteTest, TintMultipliesTheSprite) {
  Image* img = Sprite("Images/engine_test/split", {0, 0}, {200, 200});
  img->SetColor({1, 1, 1, 0.5f});
  auto f = Draw();
  // Half of 255 over the black background is about 128.
  EXPECT_TRUE(Near(f->At(-50, 0), 128, 0, 0, 4)) << f->At(-50, 0);
}

TEST_F(SpriteTest, RedrawingReusesTheCachedTexture) {
  Image* img = Sprite("Images/engine_test/split", {0, 0}, {300, 300});
  Draw();
  // In steps of 32, both 300 and 310 round up to 320.
  img->SetSize(310, 310);  // within the same size range: no new raster
  Draw();
  EXPECT_EQ(window->context().sprites().created(), 1u);
  // 900 rounds up to 960, a bucket not yet made.
  img->SetSize(900, 900);
  Draw();
  EXPECT_EQ(window->context().sprites().created(), 2u);
}

TEST_F(SpriteTest, PreservedAspectFitsInsideTheRectangle) {
  Image* img = Sprite("Images/engine_test/wide", {0, 0}, {200, 200});
  img->SetPreserveAspect(true);
  auto f = Draw();
  // The picture is 200 by 100, so it fills the width and covers heights from -50 to 50: 40 is
  // inside, 60 is in the empty band.
  EXPECT_TRUE(Near(f->At(0, 40), 0, 255, 0));
  EXPECT_TRUE(Near(f->At(0, 60), 0, 0, 0));
  EXPECT_TRUE(Near(f->At(95, -40), 0, 255, 0));
  img->SetNativeSize();
  EXPECT_EQ(img->size(), (eng::Vec2{200, 100}));
}

TEST_F(SpriteTest, MissingSpriteDrawsNothing) {
  Sprite("Images/engine_test/does_not_exist", {0, 0}, {200, 200});
  auto f = Draw();
  EXPECT_TRUE(Near(f->At(0, 0), 0, 0, 0));
  EXPECT_EQ(eng::SpriteNaturalSize("Images/engine_test/does_not_exist"), std::nullopt);
}

TEST_F(SpriteTest, PngLoadsAtItsOwnSize) {
  auto dir =
      std::filesystem::temp_directory_path() / ("render_test_png-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "Images");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xFFFFFF00);  // opaque yellow
  ASSERT_EQ(IMG_SavePNG(s, (dir / "Images/yellow.png").string().c_str()), 0);
  SDL_FreeSurface(s);
  eng::Resources resources(dir);
  EXPECT_EQ(eng::SpriteNaturalSize("Images/yellow", &resources), (eng::Vec2{16, 8}));
  // A second cache on the window's renderer, reading from the temporary root. It goes out of scope
  // before TearDown destroys the window, and its textures need that renderer.
  eng::SpriteCache cache(window->context().renderer(), &resources);
  const eng::SpriteTexture* t = cache.Get("Images/yellow", 400, 400);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width, 16);
  EXPECT_EQ(t->height, 8);
  // The same pointer for another requested size shows that a PNG has one texture, whatever size is
  // asked for.
  EXPECT_EQ(cache.Get("Images/yellow", 20, 20), t);
  std::filesystem::remove_all(dir);
}

}  // namespace
