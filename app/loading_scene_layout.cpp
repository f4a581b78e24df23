// Loading screen layout: sunny background, a four-tile logo, the title and three bouncing dots.
#include "app/loading_scene_layout.h"

#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/tween.h"

namespace {

// Builds the loading screen as a tree of plain coloured panels and one text, with no image files
// named here. Build makes the canvas and hands it to the logo and indicator helpers, which create
// their shapes through Panel. The logo and dots start tweens that loop without end, so nothing
// here stops them.
constexpr eng::Color kBackground = eng::Color::Hex(0xFFD36E);
constexpr eng::Color kGlow = eng::Color::Hex(0xFFF1C4);
constexpr eng::Color kTitle = eng::Color::Hex(0x4A2C82);
constexpr eng::Color kTiles[4] = {eng::Color::Hex(0xEF476F), eng::Color::Hex(0x06B6D4),
                                  eng::Color::Hex(0x22C55E), eng::Color::Hex(0x8B5CF6)};
constexpr eng::Color kDot = eng::Color::Hex(0xF97316);

// A radius of half the side turns the square into a circle: 24 for the 48-unit dots, 450 for the
// 900-unit glow.
eng::Image* Panel(eng::Node* parent, const char* name, eng::Vec2 pos, eng::Vec2 size,
                  eng::Color color, float radius) {
  auto* image = eng::Node::New<eng::Image>(parent, name);
  image->SetPosition(pos);
  image->SetSize(size);
  image->SetColor(color);
  image->SetCornerRadius(radius);
  return image;
}

void BuildLogo(eng::Node* canvas) {
  auto* logo = eng::Node::New(canvas, "Logo");
  logo->SetPosition(0, 330);
  logo->SetSize(360, 360);
  // Tile centres lie 176 apart and tiles are 160 wide, which leaves a gap of 16 between them.
  const eng::Vec2 cells[4] = {{-88, 88}, {88, 88}, {-88, -88}, {88, -88}};
  for (int i = 0; i < 4; ++i) Panel(logo, "Tile", cells[i], {160, 160}, kTiles[i], 36);
  // A slow, gentle sway keeps the screen alive while it waits.
  logo->SetRotation(-4.f);
  // It swings from the -4 set above to 4 and back, 2.4 s for the round trip.
  eng::tw::Rotate(logo, 4.f, 1.2f).SetEase(eng::Ease::InOutSine).SetLoops(-1, eng::LoopType::Yoyo);
}

void BuildIndicator(eng::Node* canvas) {
  auto* dots = eng::Node::New(canvas, "LoadingIndicator");
  dots->SetPosition(0, -420);
  dots->SetSize(300, 80);
  for (int i = 0; i < 3; ++i) {
    // The offsets come out as -90, 0 and 90, centred on the parent.
    eng::Image* dot = Panel(dots, "Dot", {(i - 1) * 90.f, 0}, {48, 48}, kDot, 24);
    dot->SetScale(0.6f);
    // Start delays of 0, 0.15 and 0.3 s make the dots swell one after another.
    eng::tw::Scale(dot, 1.1f, 0.45f)
        .SetEase(eng::Ease::InOutSine)
        .SetDelay(i * 0.15f)
        .SetLoops(-1, eng::LoopType::Yoyo);
  }
}

}  // namespace

void LoadingSceneLayout::Build(eng::Node& root) {
  auto* canvas = eng::Node::New(&root, "Canvas");
  canvas->SetStretch(true);
  auto* background = Panel(canvas, "Background", {0, 0}, {0, 0}, kBackground, 0);
  background->SetStretch(true);
  Panel(canvas, "Glow", {0, 200}, {900, 900}, kGlow, 450);

  BuildLogo(canvas);

  auto* title = eng::Node::New<eng::Text>(canvas, "Title", "Puzzle Games");
  title->SetPosition(0, -10);
  title->SetSize(1000, 160);
  title->SetFontSize(120);
  title->SetBold(true);
  title->SetColor(kTitle);

  BuildIndicator(canvas);
}
