// The drop numbers screen laid out in a tall 1080 x 1920 window, a wide 4:3 one and a long phone,
// in every language: play with the preview on, the tutorial, and each dialog the screen opens.
// Each text fits its box, every part lies on the canvas and the advert strip stays free.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/contrast_check.h"
#include "../support/layout_check.h"
#include "app/layout_utils.h"
#include "app/user_data.h"
#include "drop_screen_fixture.h"
#include "engine/window.h"
#include "services/language_config.h"
#include "services/language_manager.h"
#include "shell/game_screen_layout.h"

namespace drop_screen_test {
namespace {

// Opens the drop numbers screen once for each pairing of a window shape and a view, then checks
// its layout and contrast in the languages of LAN_LIST. A case sets the window and canvas sizes,
// writes stored values, launches the screen and steers it to the view by taps and drops. The sizes
// and stored values come before the launch, so the screen opens with them in place. The language
// then changes on that same open screen.
struct Shape {
  const char* name;
  int w, h;
};

enum class View { Play, Guide, Revive, GameOver, Bonus, NextOffer, Collection };
// Indexed by the value of View, so the names must keep the order of the enumerators: View::Revive
// is 2 and reads the third name.
constexpr const char* kViewNames[] = {"Play",  "Guide",     "Revive",    "GameOver",
                                      "Bonus", "NextOffer", "Collection"};

struct LayoutCase {
  Shape shape;
  View view;
};

class DropLayoutTest : public DropScreenFixture,
                       public ::testing::WithParamInterface<LayoutCase> {};

// Fills a 5 x 5 board with row, column, power triples. The power follows the parity of row + col,
// so (0, 0) gets 13 while (0, 1) and (1, 0) get 14, and no block equals the one beside, above or
// below it.
std::vector<int32_t> FullBoardOfThirteens() {
  std::vector<int32_t> board;
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 5; ++col) board.insert(board.end(), {row, col, 13 + (row + col) % 2});
  return board;
}

TEST_P(DropLayoutTest, EveryTextFitsAndTheAdvertStripStaysFree) {
  const auto& [shape, view] = GetParam();
  eng::Window window(eng::WindowOptions{true, shape.w, shape.h});
  LayoutUtils::SetScreenSize(window.ScreenSize().x, window.ScreenSize().y);
  Scenes().SetCanvasSize(window.CanvasSize());
  Prefs().SetInt("KEY_GOODS_COIN", 9999999);
  Prefs().SetString("KEY_BLOCK_STATS_ALL_", "1,999,12,5,14,88888");
  Prefs().SetString("KEY_BLOCK_STATS_GAME_", "16,99999,15,12,14,3");
  Prefs().SetInt("KEY_SCORE_DROP_NUMBERS", 9999999);

  switch (view) {
    case View::Play:
      SaveGame({0, 0, 16, 0, 1, 13, 1, 0, 2}, {14, 2, 17});
      Prefs().SetString("KEY_SHOW_NEXT_BUFF_", "99999999999");
      ASSERT_TRUE(LaunchResumed());
      Resume();
      break;
    case View::Guide:
      ASSERT_TRUE(LaunchResumed());
      break;
    case View::Revive:
    case View::GameOver:
      SaveGame(FullBoardOfThirteens(), {1, 2, 1});
      // Both views share the full board and the drop; this stored value is all that sets the game
      // over case apart, so it is written before the launch.
      if (view == View::GameOver) Prefs().SetInt("KEY_AD_REVIVE_DROP_NUMBERS", 4);
      ASSERT_TRUE(LaunchResumed());
      Resume();
      DropAt(2);
      ASSERT_TRUE(RunUntilFound(view == View::Revive ? "ReviveDialog" : "DialogGameOver", 5.f));
      Seconds(view == View::Revive ? 4.5f : 4.f);
      break;
    case View::Bonus:
      // The stored 13 in column 2 meets a falling 13 over the same column, and that drop brings up
      // BonusDialog.
      SaveGame({0, 2, 13}, {13, 2, 1});
      ASSERT_TRUE(LaunchResumed());
      Resume();
      DropAt(2);
      ASSERT_TRUE(RunUntilFound("BonusDialog", 5.f));
      Seconds(1.f);
      break;
    case View::NextOffer:
    case View::Collection:
      SaveGame({0, 0, 3}, {2, 2, 1});
      ASSERT_TRUE(LaunchResumed());
      Resume();
      Press(view == View::NextOffer ? "OnClickShowNext" : "OnClickCollection");
      Seconds(1.f);
      ASSERT_NE(Find(view == View::NextOffer ? "ShowNextDialog" : "CollectionDialog"), nullptr);
      break;
  }

  for (const LanguageInfo& lan : LanguageConfig::LAN_LIST) {
    LanguageManager::Instance()->ChangeLanguage(lan.code);
    // Starts empty for each language, so a failure lists that language's problems alone, and
    // EXPECT_EQ lets the loop go on to the next.
    std::string problems;
    layout_check::Check(Scenes().sceneRoot(), window.context(), window.CanvasSize(), problems,
                        {.skipFaded = true, .bottomStrip = GameScreenLayout::BANNER_STRIP});
    contrast_check::Check(Scenes().sceneRoot(), window, problems);
    EXPECT_EQ(problems, "") << shape.name << " window, language " << lan.code;
  }
}

constexpr Shape kShapes[] = {{"tall", 1080, 1920}, {"wide", 1440, 1080}, {"long", 1080, 2400}};

// Pairs 3 shapes with 7 views for 21 cases. The inner loop stops at View::Collection, so that must
// stay the last enumerator or a later view gets no case.
std::vector<LayoutCase> Cases() {
  std::vector<LayoutCase> cases;
  for (const Shape& shape : kShapes)
    for (int v = 0; v <= static_cast<int>(View::Collection); ++v)
      cases.push_back({shape, static_cast<View>(v)});
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<LayoutCase>& info) {
  return std::string(info.param.shape.name) + "_" + kViewNames[static_cast<int>(info.param.view)];
}

INSTANTIATE_TEST_SUITE_P(Shapes, DropLayoutTest, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace drop_screen_test
