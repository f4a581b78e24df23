// The kit laid out as real screens use it (a hub-like screen, the options and daily-task dialogs,
// a coin reward and every picture), drawn in a tall 1080 x 1920 window and a wide 4:3 one: every
// text fits its box and every part lies on the canvas. With PUZZLE_KIT_SHEET_DIR set the frames
// are saved there as PNGs to look at.
#include <gtest/gtest.h>

#include "../support/layout_check.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/ui/kit.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/particles.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/window.h"
#include "rewards/message_dialog.h"
#include "rewards/shine_sweep.h"
#include "shell/loading_scene_layout.h"

namespace {

using ui::ButtonStyle;
using ui::PanelStyle;
namespace sprite = ui::sprite;

// Builds sample screens out of kit parts and checks each one in two window shapes. Every sheet
// function takes an empty canvas node and fills it, and the dialog sheets call HubSheet first so
// that their layer is drawn over a full screen. The tables of sheets and shapes are combined into
// one test per pair, which resets the shared engine, sizes the canvas from the window, builds,
// runs some frames and then measures. Anchored makes zero-size nodes pinned to a canvas edge or
// corner, from which the hub's parts are offset. A separate test measures the loading title
// against its circle.
eng::Node* Anchored(eng::Node* parent, const char* name, eng::Vec2 anchor, eng::Vec2 position) {
  auto* node = eng::Node::New(parent, name);
  node->SetAnchor(anchor);
  node->SetPosition(position);
  node->SetSize(0, 0);
  return node;
}

// A hub-like screen: balance, gift, daily badge, options and rank on top, four entry cards,
// sound, vibration and rate at the bottom.
void HubSheet(eng::Node* canvas) {
  // Comes first because later children are drawn over earlier ones.
  ui::ScreenBackground(canvas);
  eng::Node* top = Anchored(canvas, "Top", {0.5f, 1.f}, {0, 0});
  eng::Node* topLeft = Anchored(canvas, "TopLeft", {0.f, 1.f}, {0, 0});
  // Children of this corner use negative offsets to go left and down. The 120-wide options button
  // at x -100 ends 40 short of the right edge, and the rank button at -240 leaves 20 between the
  // two.
  eng::Node* topRight = Anchored(canvas, "TopRight", {1.f, 1.f}, {0, 0});
  ui::CoinBadgeParts coins = ui::CoinBadge(topLeft, "OnClickCoinItem", {380, 110}, {250, -110});
  coins.amount->SetText("12480");
  ui::IconButton(topRight, "BtnOptions", "OnClickOptions", sprite::kOptions, 120,
                 ButtonStyle::Secondary, {-100, -110});
  ui::IconButton(topRight, "BtnRank", "OnClickRank", sprite::kRank, 120, ButtonStyle::Secondary,
                 {-240, -110});

  ui::Label(top, "Title", "Puzzle Games", ui::text::kTitle, {900, 140}, {0, -300});
  // The online gift and the daily tasks.
  ui::KitButton* gift = ui::BareIconButton(topLeft, "BtnOnlineGift", "OnClickOnlineGift",
                                           sprite::kGift, {150, 150}, {120, -290});
  // The gift's lower edge is at -75 and the pill spans -114..-58, so the countdown overlaps the
  // picture's bottom by 17 units.
  ui::Surface* pill = ui::Panel(gift, "textBg", {150, 56}, PanelStyle::Glass, {0, -86});
  ui::Label(pill, "countDownText", "09:58", {40, true, ui::color::kOnColor}, {136, 50});
  ui::KitButton* daily = ui::BareIconButton(topRight, "BtnDaily", "OnClickDaily", sprite::kTask,
                                            {140, 140}, {-120, -290});
  eng::Image* badge = ui::Badge(daily, {52, 52});
  // Inactive nodes are not drawn, so the badge is switched on explicitly to have its count in the
  // picture.
  badge->SetActive(true);
  // Needs ui::Badge to have built a Text child under exactly this name.
  dynamic_cast<eng::Text*>(badge->FindChild("questDoneText"))->SetText("2");

  struct Entry {
    const char* name;
    const char* handler;
    std::string_view picture;
    const char* title;
    const char* best;
    eng::Vec2 at;
  } entries[] = {
      {"Entry1010", "OnClick1010", sprite::kGameBlock, "Block Puzzle", "2480", {-250, 230}},
      {"EntryDrop", "OnClickDrop2048", sprite::kGameDrop, "Drop Numbers", "65536", {250, 230}},
      {"EntrySlide", "OnPlaySlidePuzzle", sprite::kGameSlide, "Sliding Puzzle", "0", {-250, -370}},
      {"EntryBall", "OnPlayBallSort", sprite::kGameBallSort, "Ball Sort", "Lv.12", {250, -370}}};
  // Cards are 460 x 560 with centres at x -250 and 250 and rows 600 apart, which leaves a gap of
  // 40 between neighbours both ways.
  for (const Entry& e : entries) {
    ui::EntryCardParts card =
        ui::EntryCard(canvas, e.name, e.handler, e.picture, e.title, {460, 560}, e.at);
    card.best->SetText(e.best);
  }
  eng::Node* bottom = Anchored(canvas, "Bottom", {0.5f, 0.f}, {0, 0});
  ui::IconButton(bottom, "BtnSound", "OnClickSound", sprite::kSoundOn, 130, ButtonStyle::Green,
                 {-200, 170});
  ui::IconButton(bottom, "BtnVibrate", "OnClickVibrate", sprite::kVibrationOff, 130,
                 ButtonStyle::Green, {0, 170});
  ui::IconButton(bottom, "BtnVote", "OnClickVote", sprite::kRate, 130, ButtonStyle::Primary,
                 {200, 170});
}

// The options dialog over the hub, with a toast on top.
void OptionsSheet(eng::Node* canvas) {
  HubSheet(canvas);
  auto* layer = eng::Node::New(canvas, "dialogLayer");
  // Gives the dialog a parent as large as the canvas. As a later child of the canvas, the layer
  // also lies over the whole hub.
  layer->SetStretch(true);
  ui::DialogParts d = ui::DialogFrame(layer, "OptionDialog", {900, 1120}, {.title = "Options"});
  // Shared by the switches and the rate button, and leaves 70 on each side of the 900-wide dialog
  // when centred.
  const float w = 760;
  struct Row {
    const char* name;
    const char* handler;
    std::string_view icon;
    const char* label;
    bool on;
    float y;
  } rows[] = {{"soundBtn", "OnClickSound", sprite::kSoundOn, "Sound", true, 330},
              {"musicBtn", "OnClickMusic", sprite::kMusicOff, "Music", false, 170},
              {"vibrateBtn", "OnClickVibrate", sprite::kVibrationOn, "Vibration", true, 10}};
  // Sets the on part both ways, so the result doesn't depend on the state a new switch starts in.
  for (const Row& r : rows)
    ui::Switch(d.content, r.name, r.handler, r.icon, r.label, w, {0, r.y}).on->SetActive(r.on);
  ui::KitButton* rate = ui::Button(d.content, "btnVote", "OnClickVote", {sprite::kRate, "Rate Us"},
                                   ButtonStyle::Primary, {w, 150}, {.shine = true}, {0, -160});
  // The two stripes are placed by hand at 120 and 200, inside the button's half width of 380.
  rate->mask()->FindChild("Line1")->SetPosition(120, 0);
  rate->mask()->FindChild("Line2")->SetPosition(200, 0);
  // Groups the button pair so that one position moves both. At -195 and 195 with a width of 370
  // they leave 20 in the middle and span 760, the same as the rows above.
  auto* section = eng::Node::New(d.content, "btnSection");
  section->SetPosition(0, -350);
  ui::Button(section, "BtnRestart", "OnClickRestart", {sprite::kRestart, "Restart"},
             ButtonStyle::Secondary, {370, 150}, {}, {-195, 0});
  ui::Button(section, "BtnHome", "OnClickHome", {sprite::kHome, "Home"}, ButtonStyle::Green,
             {370, 150}, {}, {195, 0});
  // Created on the canvas after the layer, so it is drawn over the dialog.
  MessageDialog* toast = MessageDialog::Create(canvas, {0, -760});
  toast->ShowMessage("Ads not ready...");
}

// The daily tasks: rows in each state, a watch button with its advert badge.
void DailySheet(eng::Node* canvas) {
  HubSheet(canvas);
  auto* layer = eng::Node::New(canvas, "dialogLayer");
  layer->SetStretch(true);
  ui::DialogParts d = ui::DialogFrame(layer, "DailyDialog", {960, 1400}, {.title = "Daily Tasks"});
  struct Row {
    const char* desc;
    int progress, need, reward;
    int state;  // 0 ready, 1 in progress, 2 done, 3 video
  } rows[] = {{"Login Today", 1, 1, 25, 0},
              {"Play any game 3 times.", 2, 3, 25, 1},
              {"Play any game 10 times.", 10, 10, 150, 2},
              {"Watch a Video", 0, 1, 150, 3}};
  // Rows are 250 high and step down by 300, leaving 50 between them. The centres are 470, 170,
  // -130 and -430.
  float y = 470;
  for (const Row& r : rows) {
    ui::Surface* row = ui::Panel(d.content, "DailyTaskItem", {860, 250}, PanelStyle::Inset, {0, y});
    ui::Label(row, "taskDesc", r.desc, ui::text::kBodyBold, {480, 70}, {-170, 70})
        ->SetAlignment(eng::HAlign::Left);
    eng::Image* bar = ui::ProgressBar(row, "progressBar", {420, 44}, {-200, -10});
    // A finished task shows an empty bar under its COMPLETE! text. The casts matter because 2 / 3
    // in integers would be 0 instead of about 0.67, and need must not be zero.
    bar->SetFillAmount(r.state == 2 ? 0.f : float(r.progress) / float(r.need));
    ui::Label(row, "progressText",
              r.state == 2 ? std::string("COMPLETE!")
                           : std::to_string(r.progress) + "/" + std::to_string(r.need),
              ui::text::kSmall, {420, 50}, {-200, -70});
    auto* coin = eng::Node::New<eng::Image>(row, "RewardCoin", std::string(sprite::kCoin));
    coin->SetSize(70, 70);
    coin->SetPosition(150, 70);
    ui::Label(row, "rewardAmount", "+" + std::to_string(r.reward), {52, true, ui::color::kCoinInk},
              {150, 64}, {255, 70});
    // The right side of a row depends on the state: Collect for 0, Watch for 3, a tick for 2 and
    // nothing for 1. The 300-wide buttons at x 240 start at 90, clear of the progress bar that
    // ends at 10.
    if (r.state == 0)
      ui::Button(row, "btnGet", "OnClickGet", "Collect", ButtonStyle::Green, {300, 120},
                 {.shine = true}, {240, -40});
    if (r.state == 3)
      ui::Button(row, "btnWatch", "OnClickWatch", {sprite::kAdvert, "Watch"}, ButtonStyle::Advert,
                 {300, 120}, {.shine = true}, {240, -40});
    if (r.state == 2) {
      auto* tick = eng::Node::New<eng::Image>(row, "tick", std::string(sprite::kCheck));
      tick->SetSize(110, 110);
      tick->SetColor(ui::color::kGreen);
      tick->SetPosition(240, -40);
    }
    y -= 300;
  }
}

// A coin reward in flight over the watch-advert dialog.
void RewardSheet(eng::Node* canvas) {
  HubSheet(canvas);
  auto* layer = eng::Node::New(canvas, "dialogLayer");
  layer->SetStretch(true);
  ui::DialogParts d = ui::DialogFrame(layer, "DialogWatchAd", {880, 760},
                                      {.title = "Free Coins", .rest = {0, 150}});
  auto* coin = eng::Node::New<eng::Image>(d.content, "Coins", std::string(sprite::kCoin));
  coin->SetSize(200, 200);
  coin->SetPosition(-120, 130);
  ui::Label(d.content, "countLabel", "+100", {96, true, ui::color::kCoinInk}, {300, 130},
            {120, 130});
  ui::Button(d.content, "btnWatch", "OnClickWatch", {sprite::kAdvert, "Watch"}, ButtonStyle::Advert,
             {620, 160}, {.shine = true}, {0, -150});

  // Used only for its root, which carries the flying reward. The tiny panel, missing close button
  // and clear backdrop keep the frame itself out of sight.
  ui::DialogParts bonus =
      ui::DialogFrame(layer, "DialogCoinBonus", {10, 10},
                      {.title = "", .closeButton = false, .backdrop = eng::Color::Clear()});
  // The reward parts below hang on bonus.root and not on the panel, since children of an inactive
  // node are not drawn.
  bonus.panel->SetActive(false);
  auto* burst = eng::Node::New<eng::Image>(bonus.root, "burstImage", std::string(sprite::kBurst));
  burst->SetSize(900, 900);
  burst->SetColor(eng::Color::Hex(0xFFE45C));
  burst->SetPosition(0, -520);
  for (int i = 0; i < 8; ++i) {
    auto* gem =
        eng::Node::New<eng::Image>(bonus.root, std::to_string(i + 1), std::string(sprite::kGem));
    gem->SetSize(133, 111);
    gem->SetPreserveAspect(true);
    // Four columns 200 apart and, by integer division, two rows 170 apart. For i = 5 this gives x
    // -100 and y -610, with a turn of 10 degrees.
    gem->SetPosition(-300 + (i % 4) * 200, -440 - (i / 4) * 170);
    gem->SetRotation(-15 + i * 5);
  }
  ui::Label(bonus.root, "countLabel", "+100", ui::text::kBigNumber, {400, 150}, {0, -760});
}

// The loading screen.
void LoadingSheet(eng::Node* canvas) {
  LoadingSceneLayout::Build(*canvas);
}

// Every picture with its name.
void PictureSheet(eng::Node* canvas) {
  auto* bg = eng::Node::New<eng::Image>(canvas, "Back");
  bg->SetStretch(true);
  bg->SetColor(eng::Color::Hex(0x5A86C8));
  int i = 0;
  for (std::string_view path : sprite::kAll) {
    // Five columns from -420 to 420, filled row by row downwards: i = 7 lands at x 0, y 550. A
    // tile reaches 125 below y, so a canvas 1920 units high holds seven rows, or 35 pictures.
    const float x = -420 + (i % 5) * 210, y = 800 - (i / 5) * 250;
    auto* tile = eng::Node::New<eng::Image>(canvas, "Tile");
    // With steps of 210 and 250 this size leaves 20 between tiles. The tile's centre is 10 below y
    // to take in both the picture above and the name under it.
    tile->SetSize(190, 230);
    tile->SetPosition(x, y - 10);
    tile->SetCornerRadius(24);
    tile->SetColor(eng::Color::Hex(0x3D6AAE));
    auto* image = eng::Node::New<eng::Image>(canvas, "Picture", std::string(path));
    image->SetSize(160, 160);
    image->SetPreserveAspect(true);
    image->SetPosition(x, y + 20);
    // Keeps what follows the last slash. Without a slash rfind returns npos, which wraps to 0 when
    // 1 is added, so the whole path is used.
    std::string name(path.substr(path.rfind('/') + 1));
    ui::Label(canvas, "Name", name, {26, false, ui::color::kOnColor}, {186, 40}, {x, y - 95});
    ++i;
  }
}

struct WindowShape {
  // Goes into both the test name and the PNG name, so it must be unique and fit for each.
  const char* name;
  int w, h;
};
constexpr WindowShape kShapes[] = {{"tall", 1080, 1920}, {"wide", 1440, 1080}};

struct Sheet {
  const char* name;
  // A plain function pointer, which lets the table below be constexpr. The function receives a
  // canvas that already has its final size.
  void (*build)(eng::Node*);
};
constexpr Sheet kSheets[] = {{"hub", HubSheet},         {"options", OptionsSheet},
                             {"daily", DailySheet},     {"reward", RewardSheet},
                             {"loading", LoadingSheet}, {"pictures", PictureSheet}};

class KitSheetTest : public ::testing::TestWithParam<std::tuple<Sheet, WindowShape>> {
 protected:
  void SetUp() override {
    // The engine is one shared instance, so whatever an earlier sheet left in it has to go before
    // the next is built.
    eng::Engine::Get().ResetForTest();
    eng::Engine::Get().resources().SetRoot(PUZZLE_ASSETS);
    // The scene's builder does nothing; loading it is only needed to get a scene root to put the
    // canvas under.
    eng::Engine::Get().scenes().Register("Sheet", [](eng::Node&) {});
    eng::Engine::Get().scenes().Load("Sheet");
  }
};

TEST_P(KitSheetTest, TextsFitAndNothingLeavesTheCanvas) {
  const auto& [sheet, shape] = GetParam();
  eng::Window window(eng::WindowOptions{true, shape.w, shape.h});
  auto& scenes = eng::Engine::Get().scenes();
  // Has to come before the build, because the stretched canvas and everything anchored to it take
  // their places from this size.
  scenes.SetCanvasSize(window.CanvasSize());
  eng::Node* canvas = eng::Node::New(scenes.sceneRoot(), "Canvas");
  canvas->SetStretch(true);
  sheet.build(canvas);
  // Far enough for a toast to have risen in.
  for (int i = 0; i < 12; ++i) eng::Engine::Get().Frame(1.f / 60.f);

  std::string problems;
  layout_check::Check(canvas, window.context(), window.CanvasSize(), problems);
  // Comparing with an empty string, instead of asking whether it is empty, makes a failure print
  // the problems found.
  EXPECT_EQ(problems, "") << sheet.name << " in the " << shape.name << " window";

  // Drawing is needed only for the saved pictures, as the check above works from the nodes and the
  // window's context. The folder must exist already, since saving into a missing one fails.
  if (const char* dir = std::getenv("PUZZLE_KIT_SHEET_DIR")) {
    eng::TreeRenderer renderer;
    renderer.Render(window.context(), scenes.Roots());
    window.Present();
    // The hub in the tall window, for example, becomes hub_tall.png.
    const auto file =
        std::filesystem::path(dir) / (std::string(sheet.name) + "_" + shape.name + ".png");
    EXPECT_TRUE(window.SaveScreenshot(file)) << file;
  }
}

TEST(LoadingLayout, TitleSitsInsideItsCircleAtEveryWindowShape) {
  eng::Engine::Get().ResetForTest();
  for (const WindowShape& shape : kShapes) {
    eng::Window window(eng::WindowOptions{true, shape.w, shape.h});
    eng::NodePtr root = eng::Node::Create("root");
    // This tree stands outside the scenes, so nothing sizes its root and the canvas size is given
    // by hand.
    root->SetSize(window.CanvasSize());
    LoadingSceneLayout::Build(*root);
    auto* title = dynamic_cast<eng::Text*>(root->FindDescendant("Title"));
    eng::Node* glow = root->FindDescendant("Glow");
    // Both are used through their pointers below, so a missing node or a Title that is not a Text
    // ends the test here.
    ASSERT_TRUE(title && glow);
    // Copies the title's text settings, best fit included, so that the measured size is the one
    // these settings lead to.
    eng::TextDraw draw;
    draw.text = title->text();
    draw.fontSize = title->fontSize();
    draw.bold = title->bold();
    draw.bestFit = title->bestFit();
    draw.minFontSize = title->minFontSize();
    const eng::Vec2 used =
        window.context().MeasureText(draw, title->LocalToWorld(), title->LocalRect());
    // A zero size would fold all four corners onto the title's centre and let the circle check
    // pass without measuring anything.
    ASSERT_GT(used.x, 0.f);
    const float radius = glow->size().x * 0.5f;
    const eng::Vec2 centre = glow->WorldPosition(), at = title->WorldPosition();
    // A circle is convex, so when the four corners are inside, the whole text box is. For a 600 x
    // 200 text on the circle's centre each corner is about 316 away, and the radius must exceed
    // that.
    for (float sx : {-0.5f, 0.5f})
      for (float sy : {-0.5f, 0.5f}) {
        const eng::Vec2 corner{at.x + sx * used.x, at.y + sy * used.y};
        EXPECT_LT((corner - centre).Length(), radius) << shape.name;
      }
  }
}

// Six sheets in two shapes give twelve tests, named after both parts, such as daily_wide.
INSTANTIATE_TEST_SUITE_P(Sheets, KitSheetTest,
                         ::testing::Combine(::testing::ValuesIn(kSheets),
                                            ::testing::ValuesIn(kShapes)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
