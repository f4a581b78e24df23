// The art kit: every picture exists and draws, dialog frames take every touch around their panel,
// buttons show their pressed and disabled looks, and the widgets carry the names screens use.
#include "app/ui/kit.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/particles.h"
#include "engine/render.h"
#include "engine/sprites.h"
#include "engine/text.h"
#include "engine/window.h"

namespace {

// Channels are ints from 0 to 255, so the subtractions in Near can go below zero without wrapping.
struct Rgb {
  int r, g, b;
};

// Each test starts from a reset engine, its own window and an empty root. Widgets are hung under
// that root, and Draw turns the tree into pixels whenever a look has to be checked.
class KitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Get().ResetForTest();
    eng::Engine::Get().resources().SetRoot(PUZZLE_ASSETS);
    window = std::make_unique<eng::Window>(eng::WindowOptions{true, 1080, 1920});
    tree = eng::Node::Create("root");
    tree->SetSize(window->CanvasSize());
  }
  void TearDown() override {
    // The nodes go before the window, so nothing in the tree outlives the window it was drawn in.
    tree.reset();
    window.reset();
  }
  // Draws the tree and reads the pixel under a canvas point.
  Rgb Draw(eng::Vec2 at) {
    renderer.Render(window->context(), {tree.get()});
    window->Present();
    SDL_Surface* s = window->ReadPixels();
    eng::Vec2 p = window->CanvasToPixel(at);
    // The pitch is a row's length in bytes, which may be more than its pixels need, so the row is
    // found in bytes before the cast to 32-bit pixels.
    auto* row = static_cast<const uint8_t*>(s->pixels) + int(p.y) * s->pitch;
    uint32_t v = reinterpret_cast<const uint32_t*>(row)[int(p.x)];
    SDL_FreeSurface(s);
    // Expects red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the top byte is ignored.
    return {int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)};
  }
  // Adding a half before the cut to int rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
  // This holds for channels that are not negative.
  static Rgb Of(eng::Color c) {
    return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)};
  }
  // Every channel must agree by itself, and the limit is inclusive: with the default of 4, 100
  // matches 104 but not 105.
  static bool Near(Rgb a, Rgb b, int tolerance = 4) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
  }

  std::unique_ptr<eng::Window> window;
  eng::NodePtr tree;
  eng::TreeRenderer renderer;
};

TEST_F(KitTest, EveryPictureExistsAndDrawsSomething) {
  for (std::string_view path : ui::sprite::kAll) {
    const std::string p(path);
    auto size = eng::SpriteNaturalSize(p);
    // The size is dereferenced next, so a missing picture has to end the test here; the EXPECT
    // checks let the loop go on to the other pictures.
    ASSERT_TRUE(size.has_value()) << p;
    EXPECT_GT(size->x, 0.f) << p;
    auto* image = eng::Node::New<eng::Image>(tree.get(), "Picture", p);
    image->SetSize(400, 400);
    renderer.Render(window->context(), {tree.get()});
    window->Present();
    SDL_Surface* s = window->ReadPixels();
    int lit = 0;
    // The scan covers the middle 400 by 400 pixels of the 1080 by 1920 window: 540 ± 200 across
    // and 960 ± 200 down. A step of 8 gives 50 x 50 = 2500 samples, of which more than 40 must be
    // lit.
    for (int y = 760; y < 1160; y += 8)
      for (int x = 340; x < 740; x += 8) {
        uint32_t v =
            reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
        // The mask drops the top byte, so a black pixel counts as unlit whatever its alpha.
        if ((v & 0xFFFFFF) != 0) ++lit;
      }
    SDL_FreeSurface(s);
    EXPECT_GT(lit, 40) << p << " draws (nearly) nothing";
    // Pictures share the same spot; one left in the tree could light the samples of the next and
    // hide an empty picture.
    image->Destroy();
  }
}

TEST_F(KitTest, DialogFrameTakesEveryTouchAndClosesThroughItsHandler) {
  auto* layer = eng::Node::New(tree.get(), "dialogLayer");
  layer->SetStretch(true);
  ui::DialogParts parts =
      ui::DialogFrame(layer, "OptionDialog", {900, 1000}, {.title = "Options", .rest = {0, 80}});
  EXPECT_EQ(parts.panel->name(), "dialogTransform");
  EXPECT_EQ(parts.panel->position(), (eng::Vec2{0, 80}));
  EXPECT_EQ(parts.title->text(), "Options");
  // The close button is dereferenced here and in the last hit test, so null must stop the test.
  ASSERT_NE(parts.close, nullptr);
  EXPECT_EQ(parts.close->handler(), "OnClickClose");
  EXPECT_TRUE(parts.content->IsUnder(parts.panel));

  const std::vector<eng::Node*> roots{tree.get()};
  EXPECT_EQ(eng::Input::HitTest(roots, {-500, -900}), parts.backdrop) << "the far corner";
  // The card is 1000 high and rests at 80, so it spans -420 to 580 and holds this point. The hit
  // still lands on the backdrop: the card is no touch target itself, and the touch does not reach
  // what lies beneath the dialog.
  EXPECT_EQ(eng::Input::HitTest(roots, {0, 0}), parts.backdrop) << "the card itself";
  EXPECT_EQ(eng::Input::HitTest(roots, parts.close->WorldPosition()), parts.close);
}

TEST_F(KitTest, FrameWithoutTitleOrCloseHasNeither) {
  ui::DialogParts parts =
      ui::DialogFrame(tree.get(), "BonusDialog", {800, 600}, {.title = "", .closeButton = false});
  EXPECT_EQ(parts.title, nullptr);
  EXPECT_EQ(parts.close, nullptr);
  // Searching the panel shows that no close button was made at all, not merely that the returned
  // parts leave it out.
  EXPECT_EQ(parts.panel->FindDescendant("BtnClose"), nullptr);
}

TEST_F(KitTest, HeldButtonSinksOntoItsLipAndDisabledButtonTurnsGrey) {
  ui::KitButton* button =
      ui::Button(tree.get(), "BtnPlay", "OnClickPlay", "Play", ui::ButtonStyle::Secondary);
  // The y works out at 75 - 6 = 69, six units below the top edge of a body 150 high, so a small
  // move down uncovers the point.
  const eng::Vec2 nearTop{-150, 150 * 0.5f - 6};  // on the body, left of the label
  const Rgb body = Of(ui::color::kSecondary);
  EXPECT_TRUE(Near(Draw(nearTop), body));

  // The pointer call goes straight to the button, so this checks its looks without depending on
  // hit testing.
  button->OnPointerDown({{-150, 0}, {-150, 0}});
  ASSERT_TRUE(button->pressed());
  EXPECT_TRUE(Near(Draw(nearTop), {0, 0, 0})) << "the body moved down and shrank";
  // This point is near the middle and stays on the body while it is held, so it shows the pressed
  // colour: each channel at nine tenths.
  EXPECT_TRUE(
      Near(Draw({-150, -20}), Of({ui::color::kSecondary.r * 0.9f, ui::color::kSecondary.g * 0.9f,
                                  ui::color::kSecondary.b * 0.9f, 1})));
  // Released before disabling, so that nearTop is on the body again when the grey is read.
  button->OnPointerUp({{-150, 0}, {-150, 0}});

  button->SetInteractable(false);
  Rgb grey = Draw(nearTop);
  EXPECT_LE(std::abs(grey.r - grey.b), 2) << "no blue left";
}

TEST_F(KitTest, ButtonPartsAreNamedAndFitTheButton) {
  ui::KitButton* watch =
      ui::Button(tree.get(), "btnWatch", "OnClickWatch", {ui::sprite::kAdvert, "Watch"},
                 ui::ButtonStyle::Advert, {520, 160}, {.advertBadge = true, .shine = true});
  ASSERT_NE(watch->label(), nullptr);
  ASSERT_NE(watch->icon(), nullptr);
  ASSERT_NE(watch->badge(), nullptr);
  ASSERT_NE(watch->mask(), nullptr);
  EXPECT_NE(watch->mask()->FindChild("Line1"), nullptr);
  EXPECT_NE(watch->mask()->FindChild("Line2"), nullptr);
  // The icon sits left of the label, both inside the button.
  const eng::Rect r = watch->LocalRect();
  const eng::Text* label = watch->label();
  const eng::Image* icon = watch->icon();
  // Positions are centres, so half a width is added for the icon's right edge and taken off for
  // the label's left edge. One unit of overlap is allowed.
  EXPECT_LT(icon->position().x + icon->size().x * 0.5f,
            label->position().x - label->size().x * 0.5f + 1.f);
  EXPECT_GE(icon->position().x - icon->size().x * 0.5f, r.x);
  EXPECT_LE(label->position().x + label->size().x * 0.5f, r.x + r.w);
  EXPECT_EQ(ui::AddShine(watch), watch->mask()) << "a second call adds nothing";
}

TEST_F(KitTest, CoinBadgeCarriesTheNamesCoinRewardsLookFor) {
  ui::CoinBadgeParts tappable = ui::CoinBadge(tree.get(), "OnClickCoinItem");
  // The cast looks at the root's real type: a badge given a handler has a button as its root,
  // while the plain one below must not react to touches as a button.
  auto* asButton = dynamic_cast<eng::Button*>(tappable.root);
  ASSERT_NE(asButton, nullptr);
  EXPECT_EQ(asButton->handler(), "OnClickCoinItem");
  EXPECT_EQ(tappable.root->name(), "CoinItem");
  EXPECT_EQ(tappable.root->FindChild("Coin"), tappable.coin);
  EXPECT_EQ(tappable.amount->name(), "coinAmountText");
  EXPECT_EQ(tappable.burst->name(), "burstEffect");
  EXPECT_FALSE(tappable.burst->IsPlaying());

  ui::CoinBadgeParts plain = ui::CoinBadge(tree.get());
  EXPECT_EQ(dynamic_cast<eng::Button*>(plain.root), nullptr);
  EXPECT_EQ(plain.root->FindChild("Add"), nullptr);
}

TEST_F(KitTest, BadgeAndSwitchStartAsScreensExpect) {
  eng::Image* badge = ui::Badge(tree.get(), {100, 100});
  EXPECT_EQ(badge->name(), "roundCorner");
  EXPECT_FALSE(badge->active()) << "hidden until its screen sets a count";
  // The text is there although the badge is hidden, so a screen can fill it in before showing the
  // badge.
  EXPECT_NE(dynamic_cast<eng::Text*>(badge->FindChild("questDoneText")), nullptr);

  ui::SwitchParts sound =
      ui::Switch(tree.get(), "soundBtn", "OnClickSound", ui::sprite::kSoundOn, "Sound", 760);
  EXPECT_EQ(sound.button->handler(), "OnClickSound");
  EXPECT_EQ(sound.on->name(), "On");
  EXPECT_EQ(sound.button->FindDescendant("On"), sound.on);
}

TEST_F(KitTest, ProgressBarFillsFromTheLeft) {
  eng::Image* fill = ui::ProgressBar(tree.get(), "progressBar", {600, 48});
  EXPECT_EQ(fill->fillMethod(), eng::FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.f);
  // The bar is 600 wide and centred, from -300 to 300. Half full covers -300 to 0, so -200 shows
  // the fill and 200 still shows the track.
  fill->SetFillAmount(0.5f);
  EXPECT_TRUE(Near(Draw({-200, 0}), Of(ui::color::kProgress), 12));
  EXPECT_TRUE(Near(Draw({200, 0}), Of(ui::color::kProgressTrack)));
}

}  // namespace
