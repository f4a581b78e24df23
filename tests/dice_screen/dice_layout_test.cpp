// The dice merge screen laid out in a tall 1080 x 1920 window and a wide 4:3 one, in every
// language, in play and in its tutorial: each text fits its box and reads against what lies
// behind it, every part lies on the canvas and the advert strip stays free.
#include <gtest/gtest.h>

#include <string>

#include "../support/contrast_check.h"
#include "../support/layout_check.h"
#include "app/layout_utils.h"
#include "dice_screen_fixture.h"
#include "engine/window.h"
#include "services/language_config.h"
#include "services/language_manager.h"
#include "shell/game_screen_layout.h"

namespace dice_screen_test {
namespace {

struct LayoutCase {
  const char* name;
  int w, h;
  bool tutorial;
};

class DiceLayoutTest : public DiceScreenTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(DiceLayoutTest, EveryTextFitsAndReadsAndTheAdvertStripStaysFree) {
  const LayoutCase& c = GetParam();
  eng::Window window(eng::WindowOptions{true, c.w, c.h});
  LayoutUtils::SetScreenSize(window.ScreenSize().x, window.ScreenSize().y);
  Scenes().SetCanvasSize(window.CanvasSize());
  Prefs().SetInt("KEY_GOODS_COIN", 9999999);
  if (!c.tutorial) {
    SkipTutorial();
    SaveGame({0, 0, 2, 0, 1, 2, 3, 3, 5}, {0, 11, {3, 4}}, 9999999);
  }
  LaunchAndOpen();
  Seconds(1.f);

  for (const LanguageInfo& lan : LanguageConfig::LAN_LIST) {
    LanguageManager::Instance()->ChangeLanguage(lan.code);
    std::string problems;
    layout_check::Check(Scenes().sceneRoot(), window.context(), window.CanvasSize(), problems,
                        {.skipFaded = true, .bottomStrip = GameScreenLayout::BANNER_STRIP});
    contrast_check::Check(Scenes().sceneRoot(), window, problems);
    EXPECT_EQ(problems, "") << c.name << ", language " << lan.code;
  }
}

constexpr LayoutCase kCases[] = {{"tall_play", 1080, 1920, false},
                                 {"wide_play", 1440, 1080, false},
                                 {"tall_tutorial", 1080, 1920, true},
                                 {"wide_tutorial", 1440, 1080, true}};

INSTANTIATE_TEST_SUITE_P(Shapes, DiceLayoutTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dice_screen_test
