// The hub, the online-reward dialog and the coin reward laid out in a tall 1080 x 1920 window, a
// wide 4:3 one and a long phone, in every language: each text fits its box, every part lies on
// the canvas, every text reads against what lies behind it, and the hub keeps the advert strip at
// the bottom free.
#include <gtest/gtest.h>

#include "../support/contrast_check.h"
#include "../support/layout_check.h"

#include <algorithm>
#include <string>

#include "app/global_manager.h"
#include "app/layout_utils.h"
#include "app/user_data.h"
#include "engine/render.h"
#include "engine/text.h"
#include "engine/window.h"
#include "hub_fixture.h"
#include "rewards/dialog_coin_bonus.h"
#include "rewards/dialog_online_reward.h"
#include "services/language_config.h"
#include "services/language_manager.h"
#include "shell/game_index_layout.h"

namespace {

using hub_test::HubFixture;

struct Shape {
  const char* name;
  int w, h;
};

enum class Screen { Hub, OnlineReward, CoinReward };

struct LayoutCase {
  Shape shape;
  Screen screen;
};

class HubLayoutTest : public HubFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(HubLayoutTest, EveryTextFitsAndNothingLeavesTheCanvas) {
  const auto& [shape, screen] = GetParam();
  eng::Window window(eng::WindowOptions{true, shape.w, shape.h});
  // As the host does: the screen is the window's letterboxed viewport.
  LayoutUtils::SetScreenSize(window.ScreenSize().x, window.ScreenSize().y);
  Scenes().SetCanvasSize(window.CanvasSize());
  UserData::InitUserData();
  UserData::AddCoin(9999999 - UserData::GetCoinAmount());
  GameIndex* hub = Launch();
  ASSERT_NE(hub, nullptr);
  ASSERT_EQ(Scenes().canvasSize().x, window.CanvasSize().x);
  ASSERT_EQ(Scenes().canvasSize().y, window.CanvasSize().y);
  if (screen == Screen::OnlineReward) {
    GlobalManager::onlineTime4Gift = 600.f;
    UserData::SetOnlineTime4Gift(600.f);
    Frames(2);
    Press("OnClickOnlineGift");
    ASSERT_NE(Find(DialogOnlineReward::NODE_NAME), nullptr);
  } else if (screen == Screen::CoinReward) {
    hub->GiveCoinBonus({0, 0}, 180, false);
  }
  Seconds(0.8f);

  for (const LanguageInfo& lan : LanguageConfig::LAN_LIST) {
    LanguageManager::Instance()->ChangeLanguage(lan.code);
    std::string problems;
    // On the hub, nothing may sit in the advert strip.
    const float strip = screen == Screen::Hub ? GameIndexLayout::BANNER_STRIP : 0.f;
    layout_check::Check(Scenes().sceneRoot(), window.context(), window.CanvasSize(), problems,
                        {.bottomStrip = strip});
    contrast_check::Check(Scenes().sceneRoot(), window, problems);
    EXPECT_EQ(problems, "") << shape.name << " window, language " << lan.code;
  }
}

constexpr Shape kShapes[] = {
    {"tall", 1080, 1920}, {"short", 1080, 1800}, {"wide", 1440, 1080}, {"long", 1080, 2400}};

std::vector<LayoutCase> Cases() {
  std::vector<LayoutCase> cases;
  for (const Shape& shape : kShapes)
    for (Screen screen : {Screen::Hub, Screen::OnlineReward, Screen::CoinReward})
      cases.push_back({shape, screen});
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<LayoutCase>& info) {
  const char* screens[] = {"Hub", "OnlineReward", "CoinReward"};
  return std::string(info.param.shape.name) + "_" + screens[static_cast<int>(info.param.screen)];
}

INSTANTIATE_TEST_SUITE_P(Shapes, HubLayoutTest, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
