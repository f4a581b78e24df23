// The layout tests' contrast check itself: it fails the pairs that do not read and passes those
// that do, with the lower bar for large text, and leaves covered texts alone.
#include <gtest/gtest.h>

#include "../support/contrast_check.h"

#include <string>

#include "app/ui/kit.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/window.h"
#include "frame_fixture.h"

namespace {

struct ContrastCase {
  const char* name;
  unsigned text;
  unsigned ground;
  float size;
  bool reads;
};

class ContrastCheckTest : public rewards_test::FrameFixture,
                          public ::testing::WithParamInterface<ContrastCase> {};

TEST_P(ContrastCheckTest, JudgesTheTextAgainstWhatLiesBehindIt) {
  const ContrastCase& c = GetParam();
  eng::Window window(eng::WindowOptions{true, 540, 960});
  eng::Engine::Get().scenes().SetCanvasSize(window.CanvasSize());
  auto* ground = eng::Node::New<eng::Image>(root(), "Ground");
  ground->SetSize(800, 300);
  ground->SetColor(eng::Color::Hex(c.ground));
  ui::Label(ground, "Words", "Collect 100", {c.size, true, eng::Color::Hex(c.text)}, {760, 260});
  std::string problems;
  contrast_check::Check(root(), window, problems);
  EXPECT_EQ(problems.empty(), c.reads) << problems;
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ContrastCheckTest,
    ::testing::Values(
        // White on the old amber (1.8:1) fails at any size; dark brown on it reads.
        ContrastCase{"WhiteOnAmber", 0xFFFFFF, 0xFFB627, 96, false},
        ContrastCase{"BrownOnAmber", 0x5C3200, 0xFFB627, 40, true},
        // White on this green is 3.5:1: enough from 48 units, not below.
        ContrastCase{"WhiteOnGreenLarge", 0xFFFFFF, 0x1E9447, 60, true},
        ContrastCase{"WhiteOnGreenSmall", 0xFFFFFF, 0x1E9447, 36, false},
        ContrastCase{"InkOnWhite", 0x34306B, 0xFFFFFF, 30, true},
        ContrastCase{"SameColour", 0x3D8BFF, 0x3D8BFF, 60, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContrastCheckTest, ACoveredTextIsNotJudged) {
  eng::Window window(eng::WindowOptions{true, 540, 960});
  eng::Engine::Get().scenes().SetCanvasSize(window.CanvasSize());
  auto* ground = eng::Node::New<eng::Image>(root(), "Ground");
  ground->SetSize(800, 300);
  ground->SetColor(eng::Color::Hex(0xFFB627));
  ui::Label(ground, "Words", "Collect", {60.f, true, eng::Color::White()}, {760, 260});
  auto* cover = eng::Node::New<eng::Image>(root(), "Popup");
  cover->SetSize(900, 400);
  cover->SetColor(eng::Color::Hex(0x1B2A57));
  std::string problems;
  contrast_check::Check(root(), window, problems);
  EXPECT_EQ(problems, "");
}

}  // namespace
