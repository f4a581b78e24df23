// Canvas fit: tall screens match width, others match height, wide windows get a 3:4 viewport,
// and window pixels map to canvas points.
#include <gtest/gtest.h>

#include "engine/window.h"

namespace {

// The width and height are the window's. The tall flag and the canvas size are the results
// expected for the viewport, which is smaller than the window in the landscape case.
struct FitCase {
  const char* name;
  int width, height;
  eng::PixelRect viewport;
  bool tall;
  eng::Vec2 canvas;
};

class CanvasFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(CanvasFitTest, ViewportAndCanvasSize) {
  const FitCase& c = GetParam();
  // The later calls take the viewport's size, not the window's. For 1200x900 the viewport is 900 *
  // 3 / 4 = 675 wide and starts at (1200 - 675) / 2 = 262.5, cut to 262.
  eng::PixelRect vp = eng::LetterboxViewport(c.width, c.height);
  EXPECT_EQ(vp, c.viewport);
  EXPECT_EQ(eng::IsTallScreen(float(vp.w), float(vp.h)), c.tall);
  eng::Vec2 canvas = eng::CanvasSizeFor(float(vp.w), float(vp.h));
  EXPECT_NEAR(canvas.x, c.canvas.x, 0.01f);
  EXPECT_NEAR(canvas.y, c.canvas.y, 0.01f);
}

// Matching width fixes the canvas at 1080 across, so 1080x2400 gives 1080x2400. Matching height
// fixes it at 1920, so 1080x1800 gives 1080 * 1920 / 1800 = 1152 across.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasFitTest,
    ::testing::Values(FitCase{"Design", 1080, 1920, {0, 0, 1080, 1920}, true, {1080, 1920}},
                      FitCase{"DesktopDefault", 540, 960, {0, 0, 540, 960}, true, {1080, 1920}},
                      FitCase{"Taller", 1080, 2400, {0, 0, 1080, 2400}, true, {1080, 2400}},
                      // 1800 / 1080 = 1.667 is below the threshold: match height.
                      FitCase{"Shorter", 1080, 1800, {0, 0, 1080, 1800}, false, {1152, 1920}},
                      FitCase{"ThreeByFour", 900, 1200, {0, 0, 900, 1200}, false, {1440, 1920}},
                      // Wider than 3:4: the centred 3:4 part shows the canvas.
                      FitCase{"Landscape", 1200, 900, {262, 0, 675, 900}, false, {1440, 1920}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasFit, ThresholdIsInclusive) {
  // 1.7666667 exactly (in single precision) counts as tall.
  EXPECT_TRUE(eng::IsTallScreen(600.f, 600.f * 1.7666667f));
  // 1059 / 600 = 1.765, just under the threshold.
  EXPECT_FALSE(eng::IsTallScreen(600.f, 1059.f));
}

class PixelMappingTest : public ::testing::Test {};

TEST_F(PixelMappingTest, HeadlessPixelsMapToCanvasWithYUp) {
  eng::Window win(eng::WindowOptions{true, 540, 960});
  EXPECT_EQ(win.CanvasSize(), (eng::Vec2{1080, 1920}));
  EXPECT_EQ(win.ScreenSize(), (eng::Vec2{540, 960}));
  // The canvas origin is the centre of the window and each pixel spans 2 canvas units. Pixel y
  // grows downwards and canvas y upwards, so the top left pixel maps to (-540, 960).
  EXPECT_EQ(win.PixelToCanvas(270, 480), (eng::Vec2{0, 0}));
  EXPECT_EQ(win.PixelToCanvas(0, 0), (eng::Vec2{-540, 960}));
  EXPECT_EQ(win.PixelToCanvas(540, 960), (eng::Vec2{540, -960}));
  EXPECT_EQ(win.CanvasToPixel({-540, 960}), (eng::Vec2{0, 0}));
}

TEST_F(PixelMappingTest, LetterboxedPixelsMapInsideTheViewport) {
  eng::Window win(eng::WindowOptions{true, 1200, 900});
  EXPECT_EQ(win.ScreenSize(), (eng::Vec2{675, 900}));
  // Pixels are counted from the window's edge, so the viewport's offset of 262 is added to half
  // its width, 337.5.
  eng::Vec2 centre = win.PixelToCanvas(262 + 337.5f, 450);
  EXPECT_NEAR(centre.x, 0, 0.01);
  EXPECT_NEAR(centre.y, 0, 0.01);
  eng::Vec2 corner = win.PixelToCanvas(262, 0);
  // The canvas is 1440 wide here, so its left edge lies at -720.
  EXPECT_NEAR(corner.x, -720, 0.01);
  EXPECT_NEAR(corner.y, 960, 0.01);
  // Round trip.
  eng::Vec2 p = win.CanvasToPixel({123, -456});
  eng::Vec2 back = win.PixelToCanvas(p.x, p.y);
  EXPECT_NEAR(back.x, 123, 0.01);
  EXPECT_NEAR(back.y, -456, 0.01);
}

TEST_F(PixelMappingTest, ResizeRefitsTheCanvas) {
  eng::Window win(eng::WindowOptions{true, 540, 960});
  // The new size is below the tall threshold, so the fit has to switch from matching width to
  // matching height as well as rescale.
  win.Resize(1080, 1800);
  EXPECT_EQ(win.width(), 1080);
  EXPECT_NEAR(win.CanvasSize().x, 1152, 0.01);
  EXPECT_NEAR(win.CanvasSize().y, 1920, 0.01);
}

}  // namespace
