// The changed-region renderer: after any change, the kept frame with only the damaged region
// redrawn matches a whole redraw pixel for pixel, the region stays near the change, and a frame
// with no change redraws nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/damage.h"
#include "engine/image.h"
#include "engine/mask.h"
#include "render_fixture.h"

using eng::Image;
using eng::Node;

namespace {

struct Scene {
  Node* panel;  // holds a red and a blue square, overlapping
  Image* red;
  Image* blue;
  Image* green;  // alone, lower down
  Node* window;  // a clipping node whose child reaches past its edge
  Image* peek;
  Image* picture;  // a scaled picture, and a small square over its edge
  Image* chip;
};

struct ChangeCase {
  const char* name;
  std::function<void(Scene&)> change;
};

class DamageRendererTest : public ::testing::TestWithParam<ChangeCase> {
 protected:
  void SetUp() override {
    eng::Engine::Get().ResetForTest();
    eng::Engine::Get().resources().SetRoot(PUZZLE_ASSETS);
    // A window (on the dummy video driver) keeps its frame in a texture, as on the desktop.
    kept = std::make_unique<eng::Window>(eng::WindowOptions{false, 270, 480});
    fresh = std::make_unique<eng::Window>(eng::WindowOptions{true, 270, 480});
    root = Node::Create("root");
    root->SetSize(kept->CanvasSize());
    scene.panel = Node::New(root.get(), "panel");
    scene.panel->SetPosition(-200, 400);
    scene.panel->SetSize(400, 300);
    scene.red = Square(scene.panel, {-60, 0}, {1, 0, 0, 1});
    scene.blue = Square(scene.panel, {60, 20}, {0, 0, 1, 0.6f});
    scene.green = Square(root.get(), {200, -500}, {0, 1, 0, 1});
    scene.window = Node::New<eng::Mask>(root.get(), "window");
    scene.window->SetPosition(0, -100);
    scene.window->SetSize(300, 200);
    scene.peek = Square(scene.window, {120, 0}, {1, 1, 0, 1});
    scene.picture = Node::New<Image>(root.get(), "picture", std::string("Images/ui/disc"));
    scene.picture->SetPosition(-250, -600);
    scene.picture->SetSize(150, 150);
    scene.picture->SetColor({0.8f, 0.3f, 0.9f, 1});
    scene.chip = Node::New<Image>(root.get(), "chip");
    scene.chip->SetPosition(-250, -670);
    scene.chip->SetSize(30, 30);
    scene.chip->SetColor({0, 0, 0, 1});
  }
  void TearDown() override {
    root.reset();
    kept.reset();
    fresh.reset();
  }

  Image* Square(Node* parent, eng::Vec2 at, eng::Color color) {
    Image* img = Node::New<Image>(parent, "square");
    img->SetPosition(at);
    img->SetSize(160, 160);
    img->SetColor(color);
    return img;
  }

  eng::PixelRect DrawKept() {
    Node* roots[] = {root.get()};
    return damage.Render(kept->context(), roots);
  }

  // Pixels of the kept frame that differ from a whole redraw of the same tree.
  int Mismatches() {
    eng::TreeRenderer whole;
    whole.Render(fresh->context(), {root.get()});
    render_test::Frame a(kept->ReadPixels(), *kept), b(fresh->ReadPixels(), *fresh);
    int bad = 0;
    for (int y = 0; y < kept->height(); ++y)
      for (int x = 0; x < kept->width(); ++x) {
        render_test::Rgba p = a.AtPixel(x, y), q = b.AtPixel(x, y);
        if (!render_test::Near(p, q.r, q.g, q.b, 2)) ++bad;
      }
    return bad;
  }

  std::unique_ptr<eng::Window> kept, fresh;
  eng::NodePtr root;
  Scene scene;
  eng::DamageRenderer damage;
};

TEST_P(DamageRendererTest, KeptFrameMatchesAWholeRedraw) {
  const eng::PixelRect first = DrawKept();
  EXPECT_EQ(first, (eng::PixelRect{0, 0, 270, 480}));
  EXPECT_EQ(DrawKept().w, 0) << "nothing changed, nothing is drawn";
  GetParam().change(scene);
  const eng::PixelRect region = DrawKept();
  EXPECT_GT(region.w * region.h, 0);
  EXPECT_LT(region.w * region.h, 270 * 480 / 2) << "only the changed part is redrawn";
  EXPECT_EQ(Mismatches(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DamageRendererTest,
    ::testing::Values(
        ChangeCase{"Moved", [](Scene& s) { s.red->SetPosition(-90, -40); }},
        ChangeCase{"ParentTurned", [](Scene& s) { s.panel->SetRotation(20); }},
        ChangeCase{"Recoloured",
                   [](Scene& s) {
                     s.blue->SetColor({0, 1, 1, 1});
                   }},
        ChangeCase{"Hidden", [](Scene& s) { s.blue->SetActive(false); }},
        ChangeCase{"FadedOut", [](Scene& s) { s.panel->SetAlpha(0); }},
        ChangeCase{"Destroyed", [](Scene& s) { s.red->Destroy(); }},
        ChangeCase{"Reparented", [](Scene& s) { s.green->SetParent(s.panel); }},
        ChangeCase{"Added",
                   [](Scene& s) {
                     Image* img = Node::New<Image>(s.panel, "new");
                     img->SetSize(50, 50);
                     img->SetColor({1, 1, 1, 1});
                   }},
        ChangeCase{"Reordered", [](Scene& s) { s.blue->SetAsFirstSibling(); }},
        // Moving inside the clip: the part past the edge stays hidden.
        ChangeCase{"ClippedChildMoved", [](Scene& s) { s.peek->SetPosition(60, 80); }},
        ChangeCase{"ClipMoved", [](Scene& s) { s.window->SetPosition(-100, 0); }},
        // The square's region cuts the picture, which is redrawn whole all the same.
        ChangeCase{"OverPictureEdge", [](Scene& s) { s.chip->SetPosition(-240, -680); }}),
    [](const auto& info) { return std::string(info.param.name); });

class DamageRegionTest : public DamageRendererTest {};

TEST_F(DamageRegionTest, RegionCoversWhereTheNodeWasAndIsAndLittleElse) {
  DrawKept();
  // 160 canvas units are 40 pixels here; the square moves 40 units (10 pixels) right.
  const eng::Vec2 before = kept->CanvasToPixel(scene.green->WorldPosition());
  scene.green->SetPosition(240, -500);
  const eng::PixelRect region = DrawKept();
  EXPECT_LE(region.x, int(before.x) - 20);
  EXPECT_GE(region.x + region.w, int(before.x) + 30);
  EXPECT_LE(region.w, 50 + 4);
  EXPECT_LE(region.h, 40 + 4);
}

struct LoopCase {
  const char* name;
  // Done in the middle of the loop's frames.
  std::function<void(Scene&)> change;
};

class DamageLoopTest : public DamageRendererTest {};

TEST_F(DamageLoopTest, LoopingNodeDrawsOverTheCachedPictureUnderIt) {
  const LoopCase cases[] = {
      {"NothingElse", [](Scene&) {}},
      {"BelowChanged",
       [](Scene& s) {
         s.red->SetColor({0.5f, 0.2f, 0.1f, 1});
       }},
      {"AboveChanged", [](Scene& s) { s.chip->SetPosition(-90, 420); }},
      {"BelowLeft", [](Scene& s) { s.blue->Destroy(); }},
      // Its old pixels lie under the loop in the kept picture; now it is drawn over it.
      {"BelowRaisedAbove", [](Scene& s) { s.panel->SetAsLastSibling(); }},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // The picture turns over the panel's squares, under the chip.
    scene.picture->SetPosition(-150, 420);
    scene.chip->SetAsLastSibling();
    DrawKept();
    int fromCache = 0;
    for (int frame = 1; frame <= 12; ++frame) {
      scene.picture->SetRotation(frame * 7.f);
      if (frame == 6) c.change(scene);
      DrawKept();
      fromCache += damage.lastFromUnderlay();
      ASSERT_EQ(Mismatches(), 0) << "frame " << frame;
    }
    // The loop shows in its second frame; a change under it costs two frames more.
    EXPECT_GE(fromCache, 7);
    TearDown();
  }
}

TEST_F(DamageRegionTest, TouchAllRedrawsEverything) {
  DrawKept();
  Node::TouchAll();
  EXPECT_EQ(DrawKept(), (eng::PixelRect{0, 0, 270, 480}));
}

}  // namespace
