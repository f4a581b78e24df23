// The block puzzle screen and its dialogs laid out in a tall 1080 x 1920 window, a wide 4:3 one and
// a long phone, in every language: each text fits its box, every part lies on the canvas, and the
// advert strip at the bottom stays free.
#include <gtest/gtest.h>

#include "../support/layout_check.h"

#include <string>

#include "shell/game_screen_layout.h"
#include "app/layout_utils.h"
#include "block_screen_fixture.h"
#include "engine/window.h"
#include "games/block/dialog_over1010.h"
#include "games/block/dialog_quest1010_sc.h"
#include "games/block/dialog_score_bonus_sc.h"
#include "games/block/quest1010_complete.h"
#include "services/language_config.h"
#include "services/language_manager.h"

namespace block_screen_test {
namespace {

struct Shape {
  const char* name;
  int w, h;
};

struct LayoutCase {
  Shape shape;
  const char* language;
};

class LayoutTest : public BlockScreenTest, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  // The problems of what the scene shows now.
  std::string Problems(bool skipClipped = false) {
    std::string problems;
    layout_check::Check(Scenes().sceneRoot(), window->context(), window->CanvasSize(), problems,
                        {.skipFaded = true,
                         .skipClipped = skipClipped,
                         .bottomStrip = GameScreenLayout::BANNER_STRIP});
    return problems;
  }
  static void Close(const char* dialog) {
    if (eng::Node* node = Find(dialog)) node->Destroy();
    Frames(1);
  }
  std::unique_ptr<eng::Window> window;
};

TEST_P(LayoutTest, TheScreenAndEveryDialogFit) {
  const auto& [shape, language] = GetParam();
  window = std::make_unique<eng::Window>(eng::WindowOptions{true, shape.w, shape.h});
  LayoutUtils::SetScreenSize(window->ScreenSize().x, window->ScreenSize().y);
  Scenes().SetCanvasSize(window->CanvasSize());
  LanguageManager::Instance()->ChangeLanguage(language);
  // Long numbers everywhere they can show.
  UserData::AddCoin(9999999 - UserData::GetCoinAmount());
  Data1010Utils::SetBestScore(9999999);
  Launch();
  OpenFromHub();
  Seconds(0.5f);
  Game1010Controller* game = Controller();
  EXPECT_EQ(Problems(), "") << "the tutorial's first step";

  game->ShowGetFirstShape();
  Seconds(0.5f);
  EXPECT_EQ(Problems(), "") << "the first-shape dialog";
  Close("FirstShapeDialog");

  game->ShowKnockDialog(true, 19, 1, 0);
  Seconds(0.5f);
  EXPECT_EQ(Problems(), "") << "the knock offer";
  Close("KnockDialog");

  DialogScoreBonusSc* bonus = DialogScoreBonusSc::Create(game->dialogLayer);
  bonus->OnShow(9997500);
  Seconds(0.8f);
  EXPECT_EQ(Problems(), "") << "the score bonus";
  Close(DialogScoreBonusSc::NODE_NAME);

  DialogOver1010* over = DialogOver1010::Create(game->dialogLayer);
  over->OnShow(9999999, 9999999);
  Seconds(3.f);
  ASSERT_TRUE(over->rewardSection->active());
  EXPECT_EQ(Problems(), "") << "the game-over dialog's reward";
  over->OnCoinBonusComplete(false);
  Seconds(1.1f);
  EXPECT_EQ(Problems(), "") << "the game-over dialog's buttons";
  Close(DialogOver1010::NODE_NAME);

  DialogQuest1010Sc::Create(game->dialogLayer);
  Seconds(0.8f);
  EXPECT_EQ(Problems(true), "") << "the quest list";
  Close(DialogQuest1010Sc::NODE_NAME);

  eng::Node* popups = Find("popupLayer");
  ASSERT_NE(popups, nullptr);
  for (int gid : {2900, 3200, 2200}) {
    Quest1010Complete::Create(popups)->OnShow(gid);
    Seconds(0.6f);
    EXPECT_EQ(Problems(), "") << "the announcement of group " << gid;
    Close(Quest1010Complete::NODE_NAME);
  }
}

constexpr Shape kShapes[] = {{"tall", 1080, 1920}, {"wide", 1440, 1080}, {"long", 1080, 2400}};

std::vector<LayoutCase> Cases() {
  std::vector<LayoutCase> cases;
  for (const Shape& shape : kShapes)
    for (const LanguageInfo& lan : LanguageConfig::LAN_LIST) cases.push_back({shape, lan.code});
  return cases;
}

std::string CaseName(const ::testing::TestParamInfo<LayoutCase>& info) {
  std::string language = info.param.language;
  for (char& c : language)
    if (c == '-') c = '_';
  return std::string(info.param.shape.name) + "_" + language;
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutTest, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace block_screen_test
