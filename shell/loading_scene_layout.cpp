// Loading screen layout: the sky background, a glowing circle holding a four-tile logo and the
// title, and three bouncing dots below.
#include "shell/loading_scene_layout.h"

#include <string>

#include "app/ui/kit.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/tween.h"

namespace {

// The circle the logo and title sit in.
constexpr eng::Vec2 kGlowCentre{0.f, 120.f};
constexpr float kGlowDiameter = 860.f;

struct Tile {
  eng::Vec2 at;
  eng::Color face, lip;
};
constexpr Tile kTiles[4] = {{{-76, 76}, ui::color::kDanger, ui::color::kDangerLip},
                            {{76, 76}, ui::color::kSecondary, ui::color::kSecondaryLip},
                            {{-76, -76}, ui::color::kGreen, ui::color::kGreenLip},
                            {{76, -76}, ui::color::kPrimary, ui::color::kPrimaryLip}};

void BuildLogo(eng::Node* canvas) {
  auto* logo = eng::Node::New(canvas, "Logo");
  logo->SetPosition(0, 280);
  logo->SetSize(300, 300);
  for (const Tile& t : kTiles) {
    ui::SurfaceLook look;
    look.body = t.face;
    look.lip = t.lip;
    look.lipHeight = 14.f;
    look.radius = 34.f;
    look.gloss = 0.22f;
    auto* tile = eng::Node::New<ui::Surface>(logo, "Tile", look);
    tile->SetSize(136, 136);
    tile->SetPosition(t.at);
  }
  // A slow, gentle sway keeps the screen alive while it waits.
  logo->SetRotation(-4.f);
  eng::tw::Rotate(logo, 4.f, 1.2f).SetEase(eng::Ease::InOutSine).SetLoops(-1, eng::LoopType::Yoyo);
}

void BuildIndicator(eng::Node* canvas) {
  auto* dots = eng::Node::New(canvas, "LoadingIndicator");
  dots->SetPosition(0, -520);
  dots->SetSize(300, 80);
  for (int i = 0; i < 3; ++i) {
    auto* dot = eng::Node::New<eng::Image>(dots, "Dot", std::string(ui::sprite::kDisc));
    dot->SetPosition((i - 1) * 90.f, 0);
    dot->SetSize(48, 48);
    dot->SetColor(ui::color::kPrimary);
    dot->SetScale(0.6f);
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
  ui::ScreenBackground(canvas);
  auto* glow = eng::Node::New<eng::Image>(canvas, "Glow", std::string(ui::sprite::kDisc));
  glow->SetPosition(kGlowCentre);
  glow->SetSize(kGlowDiameter, kGlowDiameter);
  glow->SetColor({1.f, 1.f, 1.f, 0.9f});

  BuildLogo(canvas);
  // Inside the circle: the box's corners stay within its radius, and best fit keeps the words
  // inside the box in every language.
  ui::Label(canvas, "Title", "Puzzle Games", {104.f, true, ui::color::kInk}, {640, 120}, {0, -80});

  BuildIndicator(canvas);
}
