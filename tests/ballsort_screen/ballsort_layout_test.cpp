// The ball sort screen laid out in a tall 1080 x 1920 window, a wide 4:3 one and a long phone, in
// every language: the play screen with the skip button and the no-move hint, the guided level,
// the level banner and the level-done panel. Each text fits its box and reads against what lies
// behind it, every part lies on the canvas
// and the advert strip at the bottom stays free; the bottle area fits between the header and the
// hint for every shape of level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/contrast_check.h"
#include "../support/layout_check.h"
#include "app/layout_utils.h"
#include "ballsort_fixture.h"
#include "engine/window.h"
#include "games/ballsort/ball_sc.h"
#include "games/ballsort/game_ball_sort_layout.h"
#include "games/ballsort/rules/bottle_layout.h"
#include "services/language_config.h"
#include "services/language_manager.h"
#include "shell/game_screen_layout.h"

namespace {

using ballsort_test::BallSortFixture;

struct Shape {
  const char* name;
  int w, h;
};

enum class View { Play, Guide, Banner, LevelDone };

struct LayoutCase {
  Shape shape;
  View view;
};

class BallSortLayoutTest : public BallSortFixture,
                           public ::testing::WithParamInterface<LayoutCase> {};

// A bonus level whose one move leaves no move (as in the flow tests).
constexpr const char* kNoMoveLevel = "501,3,4;b,c,a,c,b,a,a,b,c";

TEST_P(BallSortLayoutTest, EveryTextFitsAndTheAdvertStripStaysFree) {
  const auto& [shape, view] = GetParam();
  eng::Window window(eng::WindowOptions{true, shape.w, shape.h});
  LayoutUtils::SetScreenSize(window.ScreenSize().x, window.ScreenSize().y);
  Scenes().SetCanvasSize(window.CanvasSize());
  UserData::InitUserData();
  UserData::AddCoin(9999999 - UserData::GetCoinAmount());

  GameBallSortController* screen = nullptr;
  switch (view) {
    case View::Play:
      UseLevelFiles({{"Data/5", std::string(kNoMoveLevel) + "\n"}});
      screen = Launch(501);
      ASSERT_NE(screen, nullptr);
      MoveBall(2, 3);
      ASSERT_TRUE(Shown("NoMoveLabel"));
      RunUntil([] { return Shown("BtnSkip"); }, 40.f);
      break;
    case View::Guide:
      screen = Launch(2);
      break;
    case View::Banner:
      UseLevelFiles({{"Data/5", std::string(kNoMoveLevel) + "\n"}});
      Prefs().SetInt(DataBallUtils::KEY_MAX_COMPLETE_LEVEL, 500);
      Scenes().Load("LoadingScene");
      ASSERT_TRUE(RunUntil([] { return Scenes().currentName() == "GameIndex"; }));
      SceneController::GotoGameBallSort();
      Seconds(0.6f);
      ASSERT_TRUE(Shown("LevelBanner"));
      break;
    case View::LevelDone:
      screen = Launch(3);
      ASSERT_NE(screen, nullptr);
      Solve();
      Seconds(3.5f);
      ASSERT_TRUE(Shown("BtnNext"));
      break;
  }

  for (const LanguageInfo& lan : LanguageConfig::LAN_LIST) {
    LanguageManager::Instance()->ChangeLanguage(lan.code);
    std::string problems;
    layout_check::Check(Scenes().sceneRoot(), window.context(), window.CanvasSize(), problems,
                        {.skipFaded = true, .bottomStrip = GameScreenLayout::BANNER_STRIP});
    contrast_check::Check(Scenes().sceneRoot(), window, problems);
    EXPECT_EQ(problems, "") << shape.name << " window, language " << lan.code;
  }
}

constexpr Shape kShapes[] = {{"tall", 1080, 1920}, {"wide", 1440, 1080}, {"long", 1080, 2400}};

std::vector<LayoutCase> Cases() {
  std::vector<LayoutCase> cases;
  for (const Shape& shape : kShapes)
    for (View view : {View::Play, View::Guide, View::Banner, View::LevelDone})
      cases.push_back({shape, view});
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<LayoutCase>& info) {
  const char* views[] = {"Play", "Guide", "Banner", "LevelDone"};
  return std::string(info.param.shape.name) + "_" + views[static_cast<int>(info.param.view)];
}

INSTANTIATE_TEST_SUITE_P(Shapes, BallSortLayoutTest, ::testing::ValuesIn(Cases()), CaseName);

// Every level shape (bottles 2 to 16, capacities 3 to 8) stays inside the free part of the
// canvas, lifted balls included, and keeps its board scale where there is room.
TEST(BallSortBoardFrame, EveryLevelShapeFitsBetweenTheHeaderAndTheHint) {
  for (eng::Vec2 canvas : {eng::Vec2{1080, 1920}, eng::Vec2{2560, 1920}, eng::Vec2{1080, 2400}}) {
    const float top = canvas.y * 0.5f - GameBallSortLayout::BOARD_TOP_MARGIN;
    const float bottom = -canvas.y * 0.5f + GameBallSortLayout::BOARD_BOTTOM_MARGIN;
    for (int capacity = 3; capacity <= 8; ++capacity) {
      for (int bottles = 2; bottles <= 16; ++bottles) {
        const GameBallSortLayout::BoardFrame frame =
            GameBallSortLayout::FrameFor(bottles, capacity, canvas);
        const BottleLayout layout(bottles, capacity);
        const float s = frame.scale * layout.scale;
        const BottleArt art = UtilsBall::ArtFor(capacity);
        float high = -1e9f, low = 1e9f, wide = 0.f;
        for (int i = 0; i < bottles; ++i) {
          const BallVec2 p = UtilsBall::GetBottlePos(capacity, i, bottles);
          high = std::max(high, frame.y + s * (UtilsBall::LiftedPos(capacity).y + p.y +
                                               BallSc::BALL_DIAMETER * 0.5f));
          low = std::min(low, frame.y + s * (p.y - art.bodySize.y * 0.5f));
          wide = std::max(wide, s * (std::abs(p.x) + UtilsBall::BOTTLE_WIDTH * 0.5f));
        }
        const std::string where =
            std::to_string(bottles) + " bottles of " + std::to_string(capacity) + " on " +
            std::to_string(int(canvas.x)) + "x" + std::to_string(int(canvas.y));
        EXPECT_LE(high, top + 0.5f) << where;
        EXPECT_GE(low, bottom - 0.5f) << where;
        EXPECT_LE(wide, 540.f) << where;
        EXPECT_GT(frame.scale, 0.6f) << where;
      }
    }
  }
}

}  // namespace
