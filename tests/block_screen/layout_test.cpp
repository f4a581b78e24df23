// The block puzzle screen and its dialogs laid out in a tall 1080 x 1920 window, a wide 4:3 one and
// a long phone, in every language: each text fits its box and reads against what lies behind it,
// every part lies on the canvas, and the advert strip at the bottom stays free.
#include <gtest/gtest.h>

#include "../support/contrast_check.h"
#include "../support/layout_check.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/layout_utils.h"
#include "block_screen_fixture.h"
#include "engine/window.h"
#include "games/block/dialog_over1010.h"
#include "games/block/dialog_quest1010_sc.h"
#include "games/block/dialog_score_bonus_sc.h"
#include "games/block/quest1010_complete.h"
#include "games/block/shape1010_sc.h"
#include "services/language_config.h"
#include "services/language_manager.h"
#include "shell/game_screen_layout.h"

namespace block_screen_test {
namespace {

// The window's size in pixels, with a name that becomes the first half of the test's name.
struct Shape {
  const char* name;
  int w, h;
};

// One run of the test. The language is kept as a bare pointer, so the code it points to must live
// as long as the tests do.
struct LayoutCase {
  Shape shape;
  const char* language;
};

class LayoutTest : public BlockScreenTest, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  // The problems of what the scene shows now; contrast is looked at within `readable` (default:
  // the whole scene).
  std::string Problems(bool skipClipped = false, eng::Node* readable = nullptr) {
    std::string problems;
    layout_check::Check(Scenes().sceneRoot(), window->context(), window->CanvasSize(), problems,
                        {.skipFaded = true,
                         .skipClipped = skipClipped,
                         .bottomStrip = GameScreenLayout::BANNER_STRIP});
    contrast_check::Check(readable ? readable : Scenes().sceneRoot(), *window, problems,
                          {.skipClipped = skipClipped});
    // With PUZZLE_LAYOUT_SHOT_DIR set, every step looked at is saved there as a PNG.
    if (const char* dir = std::getenv("PUZZLE_LAYOUT_SHOT_DIR")) {
      eng::TreeRenderer renderer;
      renderer.Render(window->context(), Scenes().Roots());
      window->Present();
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      std::string name = std::string(info->name()) + "_" + std::to_string(shots_++) + ".png";
      std::replace(name.begin(), name.end(), '/', '_');
      window->SaveScreenshot(std::filesystem::path(dir) / name);
    }
    return problems;
  }
  static void Close(const char* dialog) {
    if (eng::Node* node = Find(dialog)) node->Destroy();
    Frames(1);
  }
  std::unique_ptr<eng::Window> window;
  int shots_ = 0;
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

  // The end-of-game toast speaks of the tray and leaves it in view.
  game->ShowMessage("No move...");
  Seconds(0.3f);
  auto bounds = [](eng::Node* n) {
    const eng::Rect r = n->LocalRect();
    const eng::Vec2 a = n->LocalToWorldPoint({r.x, r.y});
    const eng::Vec2 b = n->LocalToWorldPoint({r.x + r.w, r.y + r.h});
    return eng::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                     std::abs(b.y - a.y)};
  };
  const eng::Rect toast = bounds(Find("MessageDialog/dialogTrans"));
  for (int slot = 0; slot < 3; ++slot)
    for (const auto& block : game->GetShapeByIndex(slot)->node()->children()) {
      const eng::Rect b = bounds(block.get());
      EXPECT_FALSE(toast.x < b.x + b.w && b.x < toast.x + toast.w && toast.y < b.y + b.h &&
                   b.y < toast.y + toast.h)
          << "the toast covers tray shape " << slot;
    }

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
  Seconds(0.8f);
  EXPECT_EQ(Problems(), "") << "the game-over dialog while it counts";
  ASSERT_TRUE(Shown("RewardBox")) << "the reward's amount fills the card from the start";
  Seconds(2.2f);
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
    Quest1010Complete* popup = Quest1010Complete::Create(popups);
    popup->OnShow(gid);
    Seconds(0.6f);
    // The announcement passes over the top bar, which was looked at before.
    EXPECT_EQ(Problems(false, popup->node()), "") << "the announcement of group " << gid;
    Close(Quest1010Complete::NODE_NAME);
  }
}

constexpr Shape kShapes[] = {{"tall", 1080, 1920}, {"wide", 1440, 1080}, {"long", 1080, 2400}};

// Pairs every shape with every listed language, which gives three cases per language.
std::vector<LayoutCase> Cases() {
  std::vector<LayoutCase> cases;
  for (const Shape& shape : kShapes)
    for (const LanguageInfo& lan : LanguageConfig::LAN_LIST) cases.push_back({shape, lan.code});
  return cases;
}

// GoogleTest accepts only letters, digits and underscores here, so a code such as pt-BR in the
// tall window would give tall_pt_BR.
std::string CaseName(const ::testing::TestParamInfo<LayoutCase>& info) {
  std::string language = info.param.language;
  for (char& c : language)
    if (c == '-') c = '_';
  return std::string(info.param.shape.name) + "_" + language;
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutTest, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace block_screen_test
