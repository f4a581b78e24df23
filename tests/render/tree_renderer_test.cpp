// The tree renderer and the draw context: rectangles land where the canvas says, rotation,
// clipping, group alpha, child order and fills show in the pixels.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "engine/image.h"
#include "engine/mask.h"
#include "render_fixture.h"

using eng::Image;
using eng::Node;
using render_test::Near;

namespace {

// Builds small node trees under the fixture's root, draws them and samples single points of the
// resulting frame. Points given to At are canvas coordinates with y up and the origin in the
// middle, while AtPixel takes window pixels. Rect centres a flat coloured image on its position,
// so half its size to each side gives the edges the probes aim around. Nodes have to be set up
// before Draw, because the checks read the frame it returns, and a test that needs another window
// shape calls MakeWindow before building.
class TreeRendererTest : public render_test::RenderFixture {
 protected:
  // Returns the new image so a test can go on to rotate, round or fill it. Calls under one parent
  // also fix the paint order, as later children cover earlier ones.
  Image* Rect(Node* parent, eng::Vec2 pos, eng::Vec2 size, eng::Color color) {
    Image* img = Node::New<Image>(parent, "img");
    img->SetPosition(pos);
    img->SetSize(size);
    img->SetColor(color);
    return img;
  }
};

TEST_F(TreeRendererTest, RedRectangleCoversItsCanvasRectangleOnly) {
  // Centred on (100, 200), this spans x 0..200 and y 150..250, so the probes sit just inside and
  // 10 units outside its edges.
  Rect(root.get(), {100, 200}, {200, 100}, {1, 0, 0, 1});
  auto f = Draw();
  EXPECT_TRUE(Near(f->At(100, 200), 255, 0, 0)) << f->At(100, 200);
  EXPECT_TRUE(Near(f->At(195, 245), 255, 0, 0));  // y up: the top right corner
  EXPECT_TRUE(Near(f->At(100, 260), 0, 0, 0));    // above it
  EXPECT_TRUE(Near(f->At(210, 200), 0, 0, 0));    // right of it
}

TEST_F(TreeRendererTest, RotationTurnsCounterClockwise) {
  // A bar along +x turned by 45 degrees runs from the lower left to the upper right.
  Image* bar = Rect(root.get(), {0, 0}, {400, 40}, {0, 1, 0, 1});
  // The probe at (100, 100) is 141 from the centre along the turned bar, within its half length of
  // 200. (100, -100) is just as far across it, well past the half thickness of 20, and would be
  // green if the bar turned clockwise.
  bar->SetRotation(45);
  auto f = Draw();
  EXPECT_TRUE(Near(f->At(100, 100), 0, 255, 0));
  EXPECT_TRUE(Near(f->At(-100, -100), 0, 255, 0));
  EXPECT_TRUE(Near(f->At(100, -100), 0, 0, 0));
  EXPECT_TRUE(Near(f->At(150, 0), 0, 0, 0));
}

TEST_F(TreeRendererTest, ChildrenFollowParentTransformAndOrder) {
  Node* parent = Node::New(root.get(), "parent");
  parent->SetPosition(-200, 0);
  parent->SetScale(2);
  Rect(parent, {0, 0}, {50, 50}, {1, 0, 0, 1});
  // The offset is scaled as well as the size: the centre lands at -200 + 25 * 2 = -150 and the
  // image covers x -200..-100, overlapping the first one over -200..-150.
  Rect(parent, {25, 0}, {50, 50}, {0, 0, 1, 1});  // drawn later: on top
  auto f = Draw();
  EXPECT_TRUE(Near(f->At(-240, 0), 255, 0, 0));  // only the first covers x -250..-150
  EXPECT_TRUE(Near(f->At(-160, 0), 0, 0, 255));  // the overlap shows the later child
  EXPECT_TRUE(Near(f->At(-110, 0), 0, 0, 255));  // scaled: the second reaches -100
}

TEST_F(TreeRendererTest, ClippingNodeCutsItsChildrenToItsRectangle) {
  auto* mask = Node::New<eng::Mask>(root.get(), "mask");
  // The mask keeps -50..50 on both axes, while its child reaches 200. The black probes at 80 lie
  // inside the child, so only clipping can empty them.
  mask->SetSize(100, 100);
  Rect(mask, {0, 0}, {400, 400}, {0, 1, 0, 1});
  Rect(root.get(), {300, 0}, {50, 50}, {1, 0, 0, 1});  // a sibling outside is not clipped
  auto f = Draw();
  EXPECT_TRUE(Near(f->At(40, 40), 0, 255, 0));
  EXPECT_TRUE(Near(f->At(80, 0), 0, 0, 0));
  EXPECT_TRUE(Near(f->At(0, -80), 0, 0, 0));
  EXPECT_TRUE(Near(f->At(300, 0), 255, 0, 0));
}

TEST_F(TreeRendererTest, GroupAlphaMultipliesDownAndSkipsHiddenSubtrees) {
  Node* group = Node::New(root.get(), "group");
  group->SetAlpha(0.5f);
  Image* white = Rect(group, {0, 0}, {100, 100}, {1, 1, 1, 1});
  // 0.5 * 0.5 * 255 is 63.75, hence the grey of about 64 over black.
  white->SetAlpha(0.5f);  // 0.25 in all
  Node* hidden = Node::New(root.get(), "hidden");
  hidden->SetAlpha(0.f);
  Rect(hidden, {300, 0}, {100, 100}, {1, 1, 1, 1});
  Node* inactive = Node::New(root.get(), "inactive");
  inactive->SetActive(false);
  Rect(inactive, {-300, 0}, {100, 100}, {1, 1, 1, 1});
  auto f = Draw();
  EXPECT_TRUE(Near(f->At(0, 0), 64, 64, 64, 4)) << f->At(0, 0);
  EXPECT_TRUE(Near(f->At(300, 0), 0, 0, 0));
  EXPECT_TRUE(Near(f->At(-300, 0), 0, 0, 0));
  EXPECT_EQ(renderer.drawnNodes(), 3);  // root, group, white
}

TEST_F(TreeRendererTest, RoundedPanelLeavesItsCornersOpen) {
  Image* panel = Rect(root.get(), {0, 0}, {200, 200}, {1, 1, 1, 1});
  // The corner arc is centred on (50, 50). The point (97, 97) is about 66 away from it, beyond the
  // radius of 50, while (97, 0) lies on the straight part of the side.
  panel->SetCornerRadius(50);
  auto f = Draw();
  EXPECT_TRUE(Near(f->At(0, 0), 255, 255, 255));
  EXPECT_TRUE(Near(f->At(97, 97), 0, 0, 0));       // corner cut away
  EXPECT_TRUE(Near(f->At(97, 0), 255, 255, 255));  // edge middle kept
}

struct FillCase {
  // Becomes the test's name suffix, so it has to be unique within the suite and made of letters,
  // digits and underscores.
  const char* name;
  eng::FillMethod method;
  eng::FillOrigin origin;
  float amount;
  // Canvas points inside the 200 x 200 image, one that the fill must reach and one that it must
  // leave black.
  eng::Vec2 filled;
  eng::Vec2 empty;
};

// Deriving from the plain fixture brings in Rect, root and Draw; the parameter interface only adds
// GetParam.
class FillTest : public TreeRendererTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, ShowsOnlyTheFilledPart) {
  const FillCase& c = GetParam();
  Image* bar = Rect(root.get(), {0, 0}, {200, 200}, {1, 1, 1, 1});
  bar->SetFillMethod(c.method);
  bar->SetFillOrigin(c.origin);
  bar->SetFillAmount(c.amount);
  auto f = Draw();
  EXPECT_TRUE(Near(f->At(c.filled.x, c.filled.y), 255, 255, 255)) << f->At(c.filled.x, c.filled.y);
  EXPECT_TRUE(Near(f->At(c.empty.x, c.empty.y), 0, 0, 0)) << f->At(c.empty.x, c.empty.y);
}

// The image spans -100..100, so a quarter from the right fills x 50..100: 90 is white and 0 is
// not. Three quarters clockwise from the top leave only the upper left quadrant empty.
INSTANTIATE_TEST_SUITE_P(
    Methods, FillTest,
    ::testing::Values(FillCase{"HorizontalLeft",
                               eng::FillMethod::Horizontal,
                               eng::FillOrigin::Left,
                               0.5f,
                               {-50, 0},
                               {50, 0}},
                      FillCase{"HorizontalRight",
                               eng::FillMethod::Horizontal,
                               eng::FillOrigin::Right,
                               0.25f,
                               {90, 0},
                               {0, 0}},
                      FillCase{"VerticalBottom",
                               eng::FillMethod::Vertical,
                               eng::FillOrigin::Bottom,
                               0.5f,
                               {0, -50},
                               {0, 50}},
                      // A quarter clockwise from the top: the upper right quadrant.
                      FillCase{"RadialQuarterFromTop",
                               eng::FillMethod::Radial360,
                               eng::FillOrigin::Top,
                               0.25f,
                               {50, 50},
                               {-50, 50}},
                      FillCase{"RadialThreeQuarters",
                               eng::FillMethod::Radial360,
                               eng::FillOrigin::Top,
                               0.75f,
                               {-50, -50},
                               {-50, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeRendererTest, WideWindowIsLetterboxedToThreeByFour) {
  MakeWindow(1200, 900);
  Image* full = Rect(root.get(), {0, 0}, {0, 0}, {1, 0, 0, 1});
  // The image has zero size of its own, so stretching over its parent is what makes it cover the
  // canvas.
  full->SetStretch(true);
  auto f = Draw();
  eng::PixelRect vp = window->Viewport();
  // At full height 900 a 3:4 picture is 675 wide. The remaining 525 split into 262.5 a side, and
  // the left edge is cut down to 262.
  EXPECT_EQ(vp, (eng::PixelRect{262, 0, 675, 900}));
  EXPECT_TRUE(Near(f->AtPixel(600, 450), 255, 0, 0));
  EXPECT_TRUE(Near(f->AtPixel(vp.x + 2, 10), 255, 0, 0));
  // Bar colours are read from the renderer instead of being written out, then scaled to 0..255
  // with 0.5 added so the cast rounds to nearest.
  eng::Color bars = renderer.bars;
  EXPECT_TRUE(Near(f->AtPixel(10, 450), int(bars.r * 255 + .5f), int(bars.g * 255 + .5f),
                   int(bars.b * 255 + .5f)));
  EXPECT_TRUE(Near(f->AtPixel(1190, 450), int(bars.r * 255 + .5f), int(bars.g * 255 + .5f),
                   int(bars.b * 255 + .5f)));
}

TEST_F(TreeRendererTest, ContentOutsideTheCanvasStaysOutOfTheBars) {
  MakeWindow(1200, 900);
  // At 3000 units the bar runs far past both canvas sides at the height of the probe, so without a
  // cut at the viewport green would show at pixel x 10.
  Rect(root.get(), {0, 0}, {3000, 100}, {0, 1, 0, 1});
  auto f = Draw();
  EXPECT_TRUE(Near(f->AtPixel(600, 450), 0, 255, 0));
  EXPECT_FALSE(Near(f->AtPixel(10, 450), 0, 255, 0));
}

TEST_F(TreeRendererTest, ScreenshotWritesTheLastFrame) {
  Rect(root.get(), {0, 0}, {200, 200}, {0, 0, 1, 1});
  Draw();
  auto file = std::filesystem::temp_directory_path() /
              ("render_test_shot-" + std::to_string(getpid()) + ".png");
  // Stops the test here on failure, since the steps below need the file. The process id in its
  // name keeps parallel runs from overwriting each other.
  ASSERT_TRUE(window->SaveScreenshot(file));
  SDL_Surface* png = IMG_Load(file.string().c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 1080);
  EXPECT_EQ(png->h, 1920);
  // The PNG loader picks its own pixel layout, so the surface is converted to a fixed 32-bit one
  // before being sampled. The conversion makes a new surface, which is why png is freed on its
  // own.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
  render_test::Frame f(argb, *window);
  EXPECT_TRUE(Near(f.At(0, 0), 0, 0, 255));
  EXPECT_TRUE(Near(f.At(300, 0), 0, 0, 0));
  SDL_FreeSurface(png);
  std::filesystem::remove(file);
}

TEST_F(TreeRendererTest, ScreenshotToAMissingFolderFails) {
  Draw();
  EXPECT_FALSE(window->SaveScreenshot("/nonexistent-dir/x/shot.png"));
}

}  // namespace

namespace {

// The software renderer mishandles triangles that reach past both sides of the target; the draw
// context clips them first, so a large turned picture draws in place.
TEST_F(TreeRendererTest, TurnedPictureWiderThanTheScreenDrawsInPlace) {
  Image* burst = Node::New<Image>(root.get(), "burst");
  burst->SetSprite("Images/engine_test/split");
  burst->SetSize(1400, 1400);
  burst->SetRotation(10);
  Image* bar = Rect(root.get(), {0, 0}, {1600, 60}, {0, 1, 0, 1});
  // At x 500 a 3 degree turn lifts the centre line by 500 * tan(3) = 26, which is where the side
  // probes are placed.
  bar->SetRotation(3);
  auto f = Draw();
  EXPECT_TRUE(Near(f->At(0, 0), 0, 255, 0)) << f->At(0, 0);
  EXPECT_TRUE(Near(f->At(-500, -26), 0, 255, 0)) << f->At(-500, -26);
  EXPECT_TRUE(Near(f->At(500, 26), 0, 255, 0)) << f->At(500, 26);
  // This point is above the bar but within the picture's half size of 700. Its colour depends on
  // the sprite, so the check only asks for something other than black.
  EXPECT_FALSE(Near(f->At(0, 400), 0, 0, 0)) << "the picture is drawn";
}

}  // namespace
