// The builders every screen and dialog lays itself out with: texts, panels, buttons, dialog
// frames, the coin balance, the count badge, switches, bars and effects, all in the kit's look.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "app/ui/palette.h"
#include "app/ui/sprites.h"
#include "app/ui/surface.h"
#include "engine/math.h"

namespace eng {
class Image;
class Node;
class ParticleEffect;
class Text;
}  // namespace eng

namespace ui {

// ---- texts ----

// A text in a style, shrinking to fit its rectangle (down to 55 % of the style's size), so a long
// translation never spills out.
eng::Text* Label(eng::Node* parent, std::string name, std::string text, const TextStyle& style,
                 eng::Vec2 size, eng::Vec2 position = {0, 0});

// ---- panels ----

enum class PanelStyle {
  Card,      // white, shadowed: the body of dialogs and hub cards
  Inset,     // a pale well inside a card: rows, amount boxes
  Glass,     // dark and see-through: balances and toasts over anything
  TitleBar,  // the orange ribbon of dialog titles
};

SurfaceLook PanelLook(PanelStyle style);
Surface* Panel(eng::Node* parent, std::string name, eng::Vec2 size, PanelStyle style,
               eng::Vec2 position = {0, 0});

// A full-screen picture behind a screen, named "Background".
eng::Image* ScreenBackground(eng::Node* parent);

// ---- buttons ----

enum class ButtonStyle {
  Primary,    // orange-yellow: the main action
  Secondary,  // blue
  Green,      // collect, continue
  Advert,     // purple: actions paid by watching an advert
  Danger,     // red: close
  Light,      // pale: rows and switches inside cards
  Card,       // white with a soft lip: big tappable cards (hub entries)
  Glass,      // dark see-through: buttons over the screen background
  Off,        // grey: a switch button that is off
};

SurfaceLook ButtonLook(ButtonStyle style, eng::Vec2 size);

// What a button shows: a label ("Play" converts), an icon, or an icon left of a label.
struct ButtonContent {
  std::string label;
  std::string_view icon;

  ButtonContent() = default;
  ButtonContent(std::string text) : label(std::move(text)) {}
  ButtonContent(const char* text) : label(text) {}
  ButtonContent(std::string_view iconSprite, std::string text)
      : label(std::move(text)), icon(iconSprite) {}
  static ButtonContent Icon(std::string_view iconSprite) { return {iconSprite, {}}; }
};

struct ButtonOptions {
  TextStyle text = text::kButton;
  // A small "AD" badge on the top right corner, child "AdBadge".
  bool advertBadge = false;
  // A clipping child "Mask" over the body with two light bars "Line1" and "Line2" parked to the
  // left, for the shine sweep.
  bool shine = false;
};

// A kit button bound to handler (the driver's `press` name); the caller sets onClick.
KitButton* Button(eng::Node* parent, std::string name, std::string handler,
                  const ButtonContent& content, ButtonStyle style, eng::Vec2 size = {440, 150},
                  const ButtonOptions& options = {}, eng::Vec2 position = {0, 0});

// A round button in a style with an icon in the middle.
KitButton* IconButton(eng::Node* parent, std::string name, std::string handler,
                      std::string_view icon, float diameter, ButtonStyle style,
                      eng::Vec2 position = {0, 0});
// The icon alone takes touches: a picture button drawn at its own proportions.
KitButton* BareIconButton(eng::Node* parent, std::string name, std::string handler,
                          std::string_view icon, eng::Vec2 size, eng::Vec2 position = {0, 0});

// The red round close button of dialogs.
KitButton* CloseButton(eng::Node* parent, std::string handler = "OnClickClose",
                       eng::Vec2 position = {0, 0}, float diameter = 110.f);

// Adds the shine parts to a button that has none yet; returns the "Mask".
eng::Node* AddShine(KitButton* button);

struct EntryCardParts {
  KitButton* button = nullptr;    // the card, bound to the handler
  eng::Image* picture = nullptr;  // "Picture"
  eng::Text* title = nullptr;     // "Title"
  eng::Text* best = nullptr;      // "Best": the game's best result, in a pale pill
};

// A hub entry: the game's picture, its name and a pill for its best result.
EntryCardParts EntryCard(eng::Node* parent, std::string name, std::string handler,
                         std::string_view picture, std::string title, eng::Vec2 size = {460, 560},
                         eng::Vec2 position = {0, 0});

// ---- dialogs ----

struct DialogFrameOptions {
  std::string title;  // empty: no title ribbon
  bool closeButton = true;
  std::string closeHandler = "OnClickClose";
  // Where the panel rests (the entrance moves it here).
  eng::Vec2 rest{0, 0};
  // The backdrop's colour; a clear one still takes every touch.
  eng::Color backdrop = color::kBackdrop;
};

struct DialogParts {
  eng::Node* root = nullptr;       // the dialog itself: stretched over its layer, faded as a group
  eng::Image* backdrop = nullptr;  // "Backdrop": dims the screen and takes every touch
  Surface* panel = nullptr;        // "dialogTransform": the card that slides in
  Surface* titleBar = nullptr;     // "TitleBar" (null without a title)
  eng::Text* title = nullptr;      // "Title"
  KitButton* close = nullptr;      // "BtnClose", bound to closeHandler
  eng::Node* content = nullptr;    // "Content": the card's area below the title
};

// A dialog's frame under parent (the screen's dialog layer): backdrop, card, title and close.
DialogParts DialogFrame(eng::Node* parent, std::string name, eng::Vec2 panelSize,
                        const DialogFrameOptions& options = {});

// ---- widgets ----

struct CoinBadgeParts {
  eng::Node* root = nullptr;             // "CoinItem"; a button when a handler is given
  eng::Image* coin = nullptr;            // "Coin": where rewards fly to
  eng::Text* amount = nullptr;           // "coinAmountText"
  eng::ParticleEffect* burst = nullptr;  // "burstEffect": sparkles over the coin, not playing
};

// The coin balance pill: coin icon on the left, amount, and a plus mark when it can be tapped.
CoinBadgeParts CoinBadge(eng::Node* parent, std::string handler = {}, eng::Vec2 size = {380, 110},
                         eng::Vec2 position = {0, 0});

// A red count dot ("roundCorner") with its count text ("questDoneText"), hidden until a count is
// set by its screen.
eng::Image* Badge(eng::Node* parent, eng::Vec2 position, float diameter = 70.f,
                  std::string name = "roundCorner", std::string textName = "questDoneText");

struct SwitchParts {
  KitButton* button = nullptr;  // the row, bound to the handler
  eng::Node* on = nullptr;      // "On": shown while the switch is on
};

// An options row: icon, label and a switch whose "On" child shows the on state.
SwitchParts Switch(eng::Node* parent, std::string name, std::string handler, std::string_view icon,
                   std::string label, float width, eng::Vec2 position = {0, 0});

// A rounded track with a fill image ("Fill", filled horizontally from the left, fillAmount 0..1).
eng::Image* ProgressBar(eng::Node* parent, std::string name, eng::Vec2 size,
                        eng::Vec2 position = {0, 0});

// Golden sparkles for coin landings and rewards (not playing until Play()).
eng::ParticleEffect* SparkleBurst(eng::Node* parent, std::string name, float scale = 1.f);

}  // namespace ui
