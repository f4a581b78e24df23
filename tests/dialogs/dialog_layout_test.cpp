// The shared dialogs drawn in a tall 1080 x 1920 window and a wide 4:3 one: every text fits its
// box and reads against what lies behind it, every part lies on the canvas, and the cards keep
// clear of the advert banner's strip. With
// PUZZLE_DIALOG_SHOT_DIR set the frames are saved there as PNGs to look at.
#include <gtest/gtest.h>

#include "../support/contrast_check.h"
#include "../support/layout_check.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/daily_task_utils.h"
#include "app/ui/kit.h"
#include "app/user_data.h"
#include "engine/render.h"
#include "engine/text.h"
#include "engine/window.h"
#include "rewards/daily_task_item.h"
#include "rewards/dialog_daily_task.h"
#include "rewards/dialog_language.h"
#include "rewards/dialog_options.h"
#include "rewards/dialog_vote.h"
#include "rewards/dialog_watch_ad.h"
#include "services/language_manager.h"
#include "services/leaderboard_view.h"
#include "services/text_keys.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

// The bottom strip the banner covers, in canvas units.
constexpr float kBannerStrip = 150.f;

struct WindowShape {
  const char* name;
  int w, h;
};
constexpr WindowShape kShapes[] = {{"tall", 1080, 1920}, {"wide", 1440, 1080}};

struct Scene {
  const char* name;
  // Opens the dialog in the layer; returns its card.
  eng::Node* (*open)(eng::Node* layer);
  // Seconds to let pass before looking.
  float settle;
};

eng::Node* OpenDaily(eng::Node* layer) {
  UserData::LoginToday();
  DailyTaskUtils::OnTaskComplete(1);
  for (int i = 0; i < 4; ++i) DailyTaskUtils::AddDailyPlayedTime("BALL_SORT");
  return DialogDailyTask::Create(layer)->dialogTransform;
}

eng::Node* OpenDailyCollected(eng::Node* layer) {
  UserData::LoginToday();
  DialogDailyTask* dialog = DialogDailyTask::Create(layer);
  // The login's coins just collected: the message shows over the list.
  eng::Engine::Get().scheduler().After(dialog->node(), 0.4f, [dialog] {
    if (auto* row = dialog->taskListLayer->ChildAt(0)->GetBehaviour<DailyTaskItem>())
      row->OnClickGet();
  });
  return dialog->dialogTransform;
}

eng::Node* OpenOptions(eng::Node* layer) {
  UserData::SetMusicEnable(false);
  return DialogOptions::Create(layer)->dialogTransform;
}

eng::Node* OpenHubOptions(eng::Node* layer) {
  DialogOptions* dialog = DialogOptions::Create(layer);
  dialog->SetDialogType(DialogOptions::TYPE_NO_SECTION);
  return dialog->dialogTransform;
}

eng::Node* OpenLanguage(eng::Node* layer) {
  return DialogLanguage::Create(layer)->dialogTransform;
}

eng::Node* OpenVote(eng::Node* layer) {
  return DialogVote::Create(layer)->dialogTransform;
}

eng::Node* OpenWatchAd(eng::Node* layer) {
  DialogWatchAd* dialog = DialogWatchAd::Create(layer);
  dialog->OnShow(nullptr);
  // No advert in this test: the toast shows under the card.
  eng::Engine::Get().scheduler().After(dialog->node(), 0.4f, [dialog] { dialog->OnClickWatch(); });
  return dialog->dialogTransform;
}

constexpr Scene kScenes[] = {
    {"daily", OpenDaily, 1.2f},      {"daily_collected", OpenDailyCollected, 1.f},
    {"options", OpenOptions, 0.5f},  {"options_hub", OpenHubOptions, 0.5f},
    {"vote", OpenVote, 0.9f},        {"watch_ad", OpenWatchAd, 1.4f},
    {"language", OpenLanguage, 0.5f}};

// Every language the app ships: translations run longer or wider than English.
constexpr const char* kLanguages[] = {"en", "es", "pt", "ja", "ko", "zh-hans", "zh-hant", "ar"};

class DialogLayoutTest
    : public dialogs_test::DialogFixture,
      public ::testing::WithParamInterface<std::tuple<Scene, WindowShape, const char*>> {};

TEST_P(DialogLayoutTest, TextsFitAndTheCardStaysOnTheCanvasAboveTheBanner) {
  const auto& [scene, shape, language] = GetParam();
  LanguageManager::Instance()->ChangeLanguage(language);
  eng::Window window(eng::WindowOptions{true, shape.w, shape.h});
  auto& scenes = eng::Engine::Get().scenes();
  scenes.SetCanvasSize(window.CanvasSize());
  eng::Node* canvas = scenes.sceneRoot()->FindChild("Canvas");
  ui::ScreenBackground(canvas)->SetAsFirstSibling();
  eng::Node* card = scene.open(layer());
  Seconds(scene.settle);

  std::string problems;
  layout_check::Check(canvas, window.context(), window.CanvasSize(), problems,
                      {.skipFaded = true, .skipClipped = true});
  contrast_check::Check(canvas, window, problems, {.skipClipped = true});
  EXPECT_EQ(problems, "") << scene.name << " in the " << shape.name << " window in " << language;
  const eng::Vec2 size = window.CanvasSize();
  const float cardBottom = card->WorldPosition().y - card->size().y * 0.5f;
  const float cardTop = card->WorldPosition().y + card->size().y * 0.5f + 70.f;  // the ribbon
  EXPECT_GT(cardBottom, -size.y * 0.5f + kBannerStrip) << scene.name;
  EXPECT_LT(cardTop, size.y * 0.5f) << scene.name;
  EXPECT_LT(card->size().x, size.x) << scene.name;

  if (const char* dir = std::getenv("PUZZLE_DIALOG_SHOT_DIR")) {
    eng::TreeRenderer renderer;
    renderer.Render(window.context(), scenes.Roots());
    window.Present();
    const auto file = std::filesystem::path(dir) /
                      (std::string(scene.name) + "_" + shape.name + "_" + language + ".png");
    EXPECT_TRUE(window.SaveScreenshot(file)) << file;
  }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kScenes),
                                            ::testing::ValuesIn(kShapes),
                                            ::testing::ValuesIn(kLanguages)),
                         [](const auto& info) {
                           std::string language = std::get<2>(info.param);
                           std::replace(language.begin(), language.end(), '-', '_');
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name + "_" + language;
                         });

// The leaderboard screen, over the hub's sky: its texts fit and read, it stays on the canvas, and
// every row's value keeps clear of the row's ends, in both reading directions.
class LeaderboardLayoutTest
    : public dialogs_test::DialogFixture,
      public ::testing::WithParamInterface<std::tuple<WindowShape, const char*>> {};

TEST_P(LeaderboardLayoutTest, TextsFitReadAndEachValueKeepsClearOfItsRowsEnds) {
  const auto& [shape, language] = GetParam();
  LanguageManager::Instance()->ChangeLanguage(language);
  eng::Window window(eng::WindowOptions{true, shape.w, shape.h});
  auto& scenes = eng::Engine::Get().scenes();
  scenes.SetCanvasSize(window.CanvasSize());
  ui::ScreenBackground(scenes.sceneRoot()->FindChild("Canvas"))->SetAsFirstSibling();
  // The longest value a board holds, and a board without one.
  services::LeaderboardView::Open({{GetLocaleString(TextKeys::GAME_BLOCK_PUZZLE), 2147483647},
                                   {GetLocaleString(TextKeys::GAME_DROP_NUMBERS), 2048},
                                   {GetLocaleString(TextKeys::GAME_SLIDING_PUZZLE), std::nullopt},
                                   {GetLocaleString(TextKeys::LEADERBOARD_BALL_SORT_LEVEL), 7000}});
  Seconds(0.2f);
  eng::Node* screen = scenes.FindTopmost(services::LeaderboardView::NODE_NAME);
  ASSERT_NE(screen, nullptr);

  std::string problems;
  layout_check::Check(screen, window.context(), window.CanvasSize(), problems);
  contrast_check::Check(screen, window, problems);
  EXPECT_EQ(problems, "") << shape.name << " window in " << language;

  auto span = [](eng::Node* node) {
    const eng::Rect r = node->LocalRect();
    const eng::Affine world = node->LocalToWorld();
    const float a = world.Apply({r.x, 0}).x, b = world.Apply({r.x + r.w, 0}).x;
    return std::pair{std::min(a, b), std::max(a, b)};
  };
  const bool rtl = std::string(language) == "ar";
  eng::Node* boards = screen->FindDescendant("Boards");
  ASSERT_NE(boards, nullptr);
  ASSERT_EQ(boards->ChildCount(), 4u);
  for (const auto& row : boards->children()) {
    const auto [rowLeft, rowRight] = span(row.get());
    const auto [left, right] = span(row->FindChild("Score"));
    const auto [nameLeft, nameRight] = span(row->FindChild("Name"));
    EXPECT_GE(left - rowLeft, 30.f) << row->name() << " in " << language;
    EXPECT_GE(rowRight - right, 30.f) << row->name() << " in " << language;
    // The value stands at the row's far end: right in English, left in Arabic.
    EXPECT_EQ(rtl, right < nameLeft) << row->name() << " in " << language;
    EXPECT_EQ(!rtl, left > nameRight) << row->name() << " in " << language;
  }

  if (const char* dir = std::getenv("PUZZLE_DIALOG_SHOT_DIR")) {
    eng::TreeRenderer renderer;
    renderer.Render(window.context(), scenes.Roots());
    window.Present();
    const auto file = std::filesystem::path(dir) /
                      (std::string("leaderboard_") + shape.name + "_" + language + ".png");
    EXPECT_TRUE(window.SaveScreenshot(file)) << file;
  }
}

INSTANTIATE_TEST_SUITE_P(Leaderboard, LeaderboardLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kShapes),
                                            ::testing::ValuesIn(kLanguages)),
                         [](const auto& info) {
                           std::string language = std::get<1>(info.param);
                           std::replace(language.begin(), language.end(), '-', '_');
                           return std::string(std::get<0>(info.param).name) + "_" + language;
                         });

}  // namespace
