// A panel of localised labels drawn by the headless renderer in Japanese and Arabic: every run of
// every label has a face with its glyphs, Arabic runs go right to left, and each label leaves
// ink. With PUZZLE_SCREENSHOT_DIR set, the frames are written there as PNGs to look at.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/fonts.h"
#include "engine/image.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "engine/text_layout.h"
#include "engine/window.h"
#include "services/language_change_listner.h"
#include "services/language_config.h"
#include "services/language_manager.h"
#include "services/text_keys.h"

namespace {

// Builds a panel of translated labels plus a list of language names, switches the language, and
// checks the result first as laid-out text and then as pixels. The fixture sets up a fresh engine,
// window and scene for each parameter, and fills specs_, labels_ and names_ before the test body
// runs. Each label listens for language changes, so the switch in the body has to replace the
// texts already set during the build. The layout checks need no frame, while the pixel checks need
// the render to come before the read-back.
struct LabelSpec {
  const char* key;
  std::vector<std::string> args;
  float y;
  float height;
  float fontSize;
};

class LocalisedScreenTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    eng::Engine::Get().ResetForTest();
    eng::Engine::Get().resources().SetRoot(PUZZLE_ASSETS);
    // Without a primary font nothing could be laid out, so the test is skipped before a window is
    // made. TearDown still runs after a skip, with window_ null.
    if (!eng::Fonts::Get().Primary("en", false)) GTEST_SKIP() << "no fonts installed";
    window_ = std::make_unique<eng::Window>(eng::WindowOptions{true, 1080, 1920});
    auto& scenes = eng::Engine::Get().scenes();
    scenes.SetCanvasSize(window_->CanvasSize());
    // The scene is registered just when it is absent, so a registration left by an earlier
    // parameter is reused. Its builder is empty because Build fills the root afterwards.
    if (!scenes.Has("LocalisedPanel")) scenes.Register("LocalisedPanel", [](eng::Node&) {});
    scenes.Load("LocalisedPanel");
    Build(scenes.sceneRoot());
  }
  void TearDown() override {
    // The engine goes first, so that the scene is torn down while the window and its context still
    // exist.
    eng::Engine::Get().ResetForTest();
    window_.reset();
  }

  void Build(eng::Node* root) {
    auto* bg = eng::Node::New<eng::Image>(root, "Background");
    bg->SetStretch(true);
    // The brightest channel here is 0x4A, or 74, well under the 160 the ink count asks for, so
    // bare background never counts as ink.
    bg->SetColor(eng::Color::Hex(0x1E2A4A));
    using namespace TextKeys;
    specs_ = {
        {TITLE_OPTIONS, {}, 820, 140, 96},
        {LABEL_SOUND, {}, 690, 90, 60},
        {LABEL_MUSIC, {}, 600, 90, 60},
        {LABEL_VIBRATION, {}, 510, 90, 60},
        {GUIDE_BALL_DESC_2, {"<color=#ffff00>", "</color>"}, 80, 170, 56},
        {BALL_BONUS_LEVEL, {"40"}, -120, 190, 72},
        {QUEST_DESC_GET_SCORE, {"5000"}, -280, 90, 56},
        {SCORE_BONUS_DESC, {"2500"}, -450, 230, 44},
        {TASK_PLAY_ANY_GAME, {"5"}, -610, 80, 48},
        {MESSAGE_ADS_NO_READY, {}, -720, 90, 52},
        {BLOCK_COMBO, {"3"}, -840, 100, 70},
    };
    for (const LabelSpec& spec : specs_) {
      // The key doubles as the node name, which is what the failure messages print.
      auto* label = eng::Node::New<eng::Text>(root, spec.key);
      label->SetSize(960, spec.height);
      label->SetPosition(0, spec.y);
      label->SetFontSize(spec.fontSize);
      // Arabic lines are taller than Latin ones at one size: the labels shrink to their boxes.
      label->SetBestFit(true, 20.f);
      auto* listener = label->AddBehaviour<LanguageChangeListner>();
      // The argument count picks the call. A spec with three or more arguments would reach the
      // last branch and lose them, so a longer one needs its own branch here.
      if (spec.args.size() == 2)
        listener->SetKey(spec.key, {spec.args[0], spec.args[1]});
      else if (spec.args.size() == 1)
        listener->SetKey(spec.key, {spec.args[0]});
      else
        listener->SetKey(spec.key);
      // Pushed in the order of specs_, so that labels_[i] and specs_[i] describe the same label.
      labels_.push_back(label);
    }
    // The language list: each name in its own script, whatever the current language.
    for (size_t i = 0; i < LanguageConfig::LAN_LIST.size(); ++i) {
      const LanguageInfo& lan = LanguageConfig::LAN_LIST[i];
      auto* name = eng::Node::New<eng::Text>(root, std::string("Lan_") + lan.code);
      name->SetSize(250, 80);
      // Four names to a row: index 5 lands at x = -390 + 260 * 1 = -130 in the lower row, y = 270.
      // A ninth name would fall on top of the fifth.
      name->SetPosition(-390.f + 260.f * static_cast<float>(i % 4), i < 4 ? 360.f : 270.f);
      name->SetFontSize(44);
      name->SetLanguage(LanguageConfig::RendererLanguage(lan.code));
      name->SetText(lan.name);
      names_.push_back(name);
    }
  }

  // The label's laid-out runs as the renderer draws them.
  static eng::TextLayout LayoutOf(const eng::Text* label) {
    eng::TextRequest req;
    req.text = label->text();
    req.px = static_cast<int>(label->fontSize());
    req.wrapWidth = label->size().x;
    req.language = label->language();
    return eng::LayoutText(req);
  }

  std::unique_ptr<eng::Window> window_;
  std::vector<LabelSpec> specs_;
  std::vector<eng::Text*> labels_;
  std::vector<eng::Text*> names_;
};

TEST_P(LocalisedScreenTest, EveryGlyphHasAFaceAndEveryLabelShows) {
  const std::string code = GetParam();
  LanguageManager::Instance()->ChangeLanguage(code);
  ASSERT_EQ(eng::Fonts::Language(), LanguageConfig::RendererLanguage(code));
  // The labels show the language's own texts at once, before any frame.
  LanguageManager::Dictionary texts = LanguageManager::LoadLanguageAsDic(code);
  for (size_t i = 0; i < labels_.size(); ++i)
    ASSERT_EQ(labels_[i]->text(), FormatText(texts[specs_[i].key], specs_[i].args));

  std::vector<eng::Text*> all = labels_;
  all.insert(all.end(), names_.begin(), names_.end());
  for (eng::Text* label : all) {
    SCOPED_TRACE(label->name());
    eng::TextLayout layout = LayoutOf(label);
    ASSERT_FALSE(layout.runs.empty());
    for (const eng::PlacedRun& run : layout.runs) {
      bool arabic = false;
      // DecodeUtf8 moves i past the character it reads, so the loop has no step of its own.
      for (size_t i = 0; i < run.text.size();) {
        char32_t c = eng::DecodeUtf8(run.text, i);
        arabic = arabic || eng::IsArabicChar(c);
        if (c == ' ') continue;
        EXPECT_TRUE(eng::Fonts::Get().Provides(run.face, c))
            << "U+" << std::hex << static_cast<uint32_t>(c) << " in \"" << run.text << "\"";
      }
      // One Arabic character is enough to require a right-to-left run; a run without any may go
      // either way.
      EXPECT_TRUE(!arabic || run.rtl) << run.text;
    }
  }

  eng::TreeRenderer renderer;
  renderer.Render(window_->context(), eng::Engine::Get().scenes().Roots());
  window_->Present();
  if (const char* dir = std::getenv("PUZZLE_SCREENSHOT_DIR")) {
    auto file = std::filesystem::path(dir) / ("localised_" + code + ".png");
    EXPECT_TRUE(window_->SaveScreenshot(file)) << file;
  }
  // Each label's rectangle holds light pixels over the dark background.
  SDL_Surface* frame = window_->ReadPixels();
  ASSERT_NE(frame, nullptr);
  for (eng::Text* label : all) {
    eng::Rect r = label->LocalRect();
    // Opposite corners are converted, and min and max below put them in order even if the
    // conversion flips an axis.
    eng::Vec2 a = window_->CanvasToPixel(label->LocalToWorldPoint({r.x, r.y}));
    eng::Vec2 b = window_->CanvasToPixel(label->LocalToWorldPoint({r.x + r.w, r.y + r.h}));
    int ink = 0;
    for (int y = static_cast<int>(std::min(a.y, b.y)); y < static_cast<int>(std::max(a.y, b.y));
         ++y)
      for (int x = static_cast<int>(std::min(a.x, b.x)); x < static_cast<int>(std::max(a.x, b.x));
           ++x) {
        // The pitch is in bytes and may include padding, so the row is found by bytes before it is
        // read as 32-bit pixels. Nothing clips x and y, so each label must lie inside the frame.
        auto* row = static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch;
        uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        // Tests the second lowest byte, which is green when the pixel is laid out as ARGB or ABGR.
        // White and yellow text both have it at 255.
        ink += ((p >> 8) & 0xFF) > 160;
      }
    // A failed expectation does not leave the test, so the other labels are still measured and the
    // surface is freed.
    EXPECT_GT(ink, 50) << label->name();
  }
  SDL_FreeSurface(frame);
}

INSTANTIATE_TEST_SUITE_P(Languages, LocalisedScreenTest, ::testing::Values("ja", "ar"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
