// The kit's builders: node trees in the app's look, named so screens and the driver find parts.
#include "app/ui/kit.h"

#include <algorithm>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/mask.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/text.h"

namespace ui {

namespace {

// Best fit may shrink a text down to this share of its style's size.
constexpr float kMinFit = 0.55f;

// Keeps the sprite's own proportions, so callers can pass a square box for a picture of another
// shape without stretching it.
eng::Image* Picture(eng::Node* parent, std::string name, std::string_view sprite, eng::Vec2 size,
                    eng::Vec2 position) {
  auto* image = eng::Node::New<eng::Image>(parent, std::move(name), std::string(sprite));
  image->SetSize(size);
  image->SetPosition(position);
  image->SetPreserveAspect(true);
  return image;
}

// The lip grows with the height between two limits: 150 gives 12.75, anything under about 71 stays
// at 6 and anything over about 188 stays at 16.
float LipFor(float height) {
  return std::clamp(height * 0.085f, 6.f, 16.f);
}

}  // namespace

// ---- texts ----

eng::Text* Label(eng::Node* parent, std::string name, std::string text, const TextStyle& style,
                 eng::Vec2 size, eng::Vec2 position) {
  auto* label = eng::Node::New<eng::Text>(parent, std::move(name), std::move(text));
  label->SetSize(size);
  label->SetPosition(position);
  label->SetFontSize(style.size);
  label->SetBold(style.bold);
  label->SetColor(style.color);
  // The second argument is the smallest size allowed: a style of size 40 may shrink to 22.
  label->SetBestFit(true, style.size * kMinFit);
  return label;
}

// ---- panels ----

SurfaceLook PanelLook(PanelStyle style) {
  // Each case sets the fields it needs and the rest keep SurfaceLook's defaults, so changing a
  // default there also changes the styles that leave it alone.
  SurfaceLook look;
  switch (style) {
    case PanelStyle::Card:
      look.body = color::kPanel;
      look.radius = 48.f;
      look.lip = color::kPanelRim;
      look.lipHeight = 14.f;
      look.shadow = color::kShadow;
      look.shadowOffset = 16.f;
      break;
    case PanelStyle::Inset:
      look.body = color::kInset;
      look.radius = 28.f;
      look.rim = color::kInsetRim;
      look.rimWidth = 3.f;
      break;
    case PanelStyle::Glass:
      look.body = color::kGlass;
      look.radius = 1000.f;  // a pill: clamped to half the height
      break;
    case PanelStyle::TitleBar:
      look.body = color::kTitleBar;
      look.radius = 40.f;
      look.lip = color::kTitleBarLip;
      look.lipHeight = 12.f;
      look.gloss = 0.18f;
      look.shadow = color::kShadow;
      look.shadowOffset = 8.f;
      break;
  }
  return look;
}

Surface* Panel(eng::Node* parent, std::string name, eng::Vec2 size, PanelStyle style,
               eng::Vec2 position) {
  auto* panel = eng::Node::New<Surface>(parent, std::move(name), PanelLook(style));
  panel->SetSize(size);
  panel->SetPosition(position);
  return panel;
}

eng::Image* ScreenBackground(eng::Node* parent) {
  auto* background =
      eng::Node::New<eng::Image>(parent, "Background", std::string(sprite::kBackground));
  background->SetStretch(true);
  // Soft bubbles drawn by code stay round at every window shape; they hang from the top corners.
  struct Bubble {
    eng::Vec2 anchor, position;
    float size, alpha;
  };
  // Each entry is an anchor corner, an offset from it, a diameter and an alpha. Positive y goes
  // up, so corners with y 1 take negative y offsets and those with y 0 positive ones; x works the
  // same way, which makes every offset point into the screen.
  const Bubble bubbles[] = {{{0, 1}, {90, -260}, 420, 0.10f},   {{1, 1}, {-60, -560}, 300, 0.08f},
                            {{0, 0}, {140, 420}, 360, 0.07f},   {{1, 0}, {-120, 180}, 520, 0.09f},
                            {{1, 1}, {-230, -140}, 120, 0.12f}, {{0, 0}, {60, 900}, 140, 0.10f}};
  for (const Bubble& b : bubbles) {
    auto* dot = eng::Node::New<eng::Image>(background, "Bubble", std::string(sprite::kDisc));
    dot->SetAnchor(b.anchor);
    dot->SetPosition(b.position);
    dot->SetSize(b.size, b.size);
    dot->SetColor({1, 1, 1, b.alpha});
  }
  return background;
}

// ---- buttons ----

SurfaceLook ButtonLook(ButtonStyle style, eng::Vec2 size) {
  SurfaceLook look;
  // The corner radius follows the height up to a limit: 150 gives 54, and from about 156 upwards
  // it stays at 56. These values are the common base; the switch below must come after them,
  // because several styles overwrite some of them.
  look.radius = std::min(size.y * 0.36f, 56.f);
  look.lipHeight = LipFor(size.y);
  look.gloss = 0.22f;
  look.shadow = color::kShadow;
  look.shadowOffset = 6.f;
  // Writes into look through the reference capture, so it has to be called while look is still
  // being filled.
  auto pair = [&](eng::Color body, eng::Color lip) {
    look.body = body;
    look.lip = lip;
  };
  switch (style) {
    case ButtonStyle::Primary:
      pair(color::kPrimary, color::kPrimaryLip);
      break;
    case ButtonStyle::Secondary:
      pair(color::kSecondary, color::kSecondaryLip);
      break;
    case ButtonStyle::Green:
      pair(color::kGreen, color::kGreenLip);
      break;
    case ButtonStyle::Advert:
      pair(color::kAdvert, color::kAdvertLip);
      break;
    case ButtonStyle::Danger:
      pair(color::kDanger, color::kDangerLip);
      break;
    case ButtonStyle::Light:
      pair(color::kInset, color::kInsetRim);
      look.gloss = 0.f;
      look.shadowOffset = 0.f;
      break;
    case ButtonStyle::Card:
      pair(color::kPanel, color::kPanelRim);
      look.radius = 44.f;
      look.lipHeight = 14.f;
      look.gloss = 0.f;
      look.shadowOffset = 14.f;
      break;
    case ButtonStyle::Off:
      pair(color::kNeutral, color::kNeutralLip);
      look.gloss = 0.f;
      break;
    // With a lip height of 0 no lip colour is needed, so only the body is set. Half the height as
    // radius gives the button fully round ends.
    case ButtonStyle::Glass:
      look.body = color::kGlass;
      look.lipHeight = 0.f;
      look.gloss = 0.f;
      look.shadowOffset = 0.f;
      look.radius = size.y * 0.5f;
      break;
  }
  return look;
}

KitButton* Button(eng::Node* parent, std::string name, std::string handler,
                  const ButtonContent& content, ButtonStyle style, eng::Vec2 size,
                  const ButtonOptions& options, eng::Vec2 position) {
  // The look is worked out from the size given here. A later change of size needs a new look as
  // well, or the radius and lip keep the old proportions.
  auto* button = eng::Node::New<KitButton>(parent, std::move(name), ButtonLook(style, size));
  button->SetHandler(std::move(handler));
  button->SetSize(size);
  button->SetPosition(position);

  // Content is centred on the body (above the lip).
  const float lip = button->look().lipHeight;
  // At the default 440 by 150 the lip is 12.75, so the body is 137.25 high and its middle lies
  // 6.375 above the node's centre. Everything placed with cy moves up by that much.
  const float bodyH = size.y - lip;
  const float cy = lip * 0.5f;
  const float pad = std::min(size.y * 0.28f, 40.f);
  const bool hasIcon = !content.icon.empty();
  const bool hasLabel = !content.label.empty();
  // An icon alone is a little larger and sits in the middle; with a label it moves to the left
  // padding. At 440 by 150 the padding is 40 and the icon about 85, which puts its centre near x
  // -137.5.
  const float iconSize = bodyH * (hasLabel ? 0.62f : 0.66f);
  if (hasIcon) {
    const float x = hasLabel ? -size.x * 0.5f + pad + iconSize * 0.5f : 0.f;
    Picture(button, "Icon", content.icon, {iconSize, iconSize}, {x, cy});
  }
  // Icon then label reads the other way round in a right-to-left language.
  if (hasIcon && hasLabel) button->SetMirrorsChildren(true);
  if (hasLabel) {
    // The label takes the room between the icon and the right padding. At 440 by 150 with an icon
    // that is from about -79 to 180, so the text is centred near x 50.5, not on the button.
    // Without an icon it runs from -180 to 180 and is centred.
    const float left =
        hasIcon ? -size.x * 0.5f + pad + iconSize + pad * 0.4f : -size.x * 0.5f + pad;
    const float right = size.x * 0.5f - pad;
    // A copy, because the colour may change below. Inside this block the name hides the button
    // style parameter.
    TextStyle style = options.text;
    // White does not read on amber.
    if (style.color == color::kOnColor && button->look().body == color::kPrimary)
      style.color = color::kOnPrimary;
    // One line that shrinks to fit: a wrapped label would climb into the gloss and look broken.
    Label(button, "Label", content.label, style, {right - left, bodyH * 0.78f},
          {(left + right) * 0.5f, cy})
        ->SetWrap(false);
  }
  // AddShine reads the button's size and look, so it has to run after both are set.
  if (options.shine) AddShine(button);
  if (options.advertBadge) {
    // At a height of 150 the badge is 63 high and about 103 wide. Its centre lies 34.65 in from
    // the right edge and 12.6 below the top, so it hangs over the corner on both sides.
    const float h = std::clamp(size.y * 0.42f, 44.f, 72.f);
    Picture(button, "AdBadge", sprite::kAdvert, {h * 160.f / 98.f, h},
            {size.x * 0.5f - h * 0.55f, size.y * 0.5f - h * 0.2f});
  }
  return button;
}

KitButton* IconButton(eng::Node* parent, std::string name, std::string handler,
                      std::string_view icon, float diameter, ButtonStyle style,
                      eng::Vec2 position) {
  // The content has no label, so Button centres the icon and leaves mirroring alone.
  KitButton* button = Button(parent, std::move(name), std::move(handler), ButtonContent::Icon(icon),
                             style, {diameter, diameter}, {}, position);
  // Starts from the look Button has just made, so the colours, lip and gloss of the style stay.
  // Only the radius changes: a diameter of 110 goes from 39.6 to 55, which makes it round.
  SurfaceLook look = button->look();
  look.radius = diameter * 0.5f;
  button->SetLook(look);
  return button;
}

KitButton* BareIconButton(eng::Node* parent, std::string name, std::string handler,
                          std::string_view icon, eng::Vec2 size, eng::Vec2 position) {
  // The picture is set on the button node itself, so unlike IconButton this one gets no "Icon"
  // child to look up.
  auto* button = eng::Node::New<KitButton>(parent, std::move(name), SurfaceLook{});
  button->SetSprite(std::string(icon));
  button->SetPreserveAspect(true);
  button->SetHandler(std::move(handler));
  button->SetSize(size);
  button->SetPosition(position);
  return button;
}

KitButton* CloseButton(eng::Node* parent, std::string handler, eng::Vec2 position, float diameter) {
  return IconButton(parent, "BtnClose", std::move(handler), sprite::kClose, diameter,
                    ButtonStyle::Danger, position);
}

eng::Node* AddShine(KitButton* button) {
  // A button that already has a mask gets it back unchanged, so calling this after the shine
  // option does not add a second pair of bars. Otherwise the size and look are read once here, so
  // set them first.
  if (eng::Node* existing = button->mask()) return existing;
  const eng::Vec2 size = button->size();
  const float lip = button->look().lipHeight;
  // Clipped to the body, inset at the sides so the bars stay off the rounded corners.
  auto* mask = eng::Node::New<eng::Mask>(button, "Mask");
  // At 440 by 150 with a radius of 54 the mask is 407.6 by 137.25, raised by half the lip so that
  // it covers the body alone.
  mask->SetSize(size.x - button->look().radius * 0.6f, size.y - lip);
  mask->SetPosition(0, lip * 0.5f);
  // The bars are longer than the mask is high, so their slanted ends stay outside it: at 150 a bar
  // is 240 long and, tilted by 22 degrees, still reaches over about 222 of height against a mask
  // of 137.
  const float barH = size.y * 1.6f;
  const struct {
    const char* name;
    float width;
  } bars[] = {{"Line1", 54.f}, {"Line2", 22.f}};
  for (const auto& bar : bars) {
    auto* line = eng::Node::New<eng::Image>(mask, bar.name);
    line->SetSize(bar.width, barH);
    line->SetRotation(-22.f);
    line->SetColor(color::kShine);
    // Parked left of the mask until a sweep moves it.
    line->SetPosition(-size.x, 0);
  }
  return mask;
}

EntryCardParts EntryCard(eng::Node* parent, std::string name, std::string handler,
                         std::string_view picture, std::string title, eng::Vec2 size,
                         eng::Vec2 position) {
  // The picture and title are laid out from the top edge down, the pill from the bottom edge up.
  // At 460 by 560 the title ends near y -139 and the pill starts near -176, so about 38 stays free
  // between them; a change to one share of the height has to keep that gap.
  EntryCardParts parts;
  // The empty content makes Button add neither icon nor label; the card places its own children
  // below.
  parts.button = Button(parent, std::move(name), std::move(handler), {}, ButtonStyle::Card, size,
                        {}, position);
  const float lip = parts.button->look().lipHeight;
  const float w = size.x, h = size.y - lip;
  const float top = size.y * 0.5f;
  // The smaller limit wins, so the picture stays square and inside the card: 460 by 560 gives
  // min(380, 305.76), and a narrow tall card is held by its width instead.
  const float pic = std::min(w - 80.f, h * 0.56f);
  parts.picture =
      Picture(parts.button, "Picture", picture, {pic, pic}, {0, top - 30.f - pic * 0.5f});
  const float titleH = h * 0.13f;
  const float titleY = top - 30.f - pic - 12.f - titleH * 0.5f;
  parts.title = Label(parts.button, "Title", std::move(title), {titleH * 0.78f, true, color::kInk},
                      {w - 50.f, titleH}, {0, titleY});
  const float pillH = h * 0.12f;
  const float pillY = -size.y * 0.5f + lip + 24.f + pillH * 0.5f;
  Surface* pill = Panel(parts.button, "BestPill", {w - 90.f, pillH}, PanelStyle::Inset, {0, pillY});
  // The inset style has a fixed radius of 28; half the pill's height rounds its ends at any card
  // size.
  SurfaceLook look = pill->look();
  look.radius = pillH * 0.5f;
  pill->SetLook(look);
  parts.best =
      Label(pill, "Best", "0", {pillH * 0.62f, true, color::kCoinInk}, {w - 150.f, pillH * 0.86f});
  return parts;
}

// ---- dialogs ----

DialogParts DialogFrame(eng::Node* parent, std::string name, eng::Vec2 panelSize,
                        const DialogFrameOptions& options) {
  DialogParts parts;
  parts.root = eng::Node::New(parent, std::move(name));
  parts.root->SetStretch(true);

  parts.backdrop = eng::Node::New<eng::Image>(parts.root, "Backdrop");
  parts.backdrop->SetStretch(true);
  parts.backdrop->SetColor(options.backdrop);
  parts.backdrop->SetRaycastTarget(true);

  parts.panel = Panel(parts.root, "dialogTransform", panelSize, PanelStyle::Card, options.rest);
  const float w = panelSize.x, h = panelSize.y;
  constexpr float kRibbonH = 140.f;
  // Without a title the content starts 40 below the card's top edge.
  float contentTop = h * 0.5f - 40.f;
  if (!options.title.empty()) {
    // The ribbon straddles the card's top edge; the close button sits in the corner beside it.
    const float ribbonW = std::min(w * 0.72f, w - 260.f);
    // The ribbon leaves at least 130 free on each side of the card: a width of 900 gives 640, and
    // 1000 gives 720. The close button reaches 91 in from the edge, so the two do not touch.
    parts.titleBar =
        Panel(parts.panel, "TitleBar", {ribbonW, kRibbonH}, PanelStyle::TitleBar, {0, h * 0.5f});
    const float lip = parts.titleBar->look().lipHeight;
    parts.title = Label(parts.titleBar, "Title", options.title, text::kHeading,
                        {ribbonW - 60.f, kRibbonH - lip - 24.f}, {0, lip * 0.5f});
    // Half of the 140 high ribbon lies inside the card, so with a gap of 20 the content starts 90
    // below the top edge.
    contentTop = h * 0.5f - kRibbonH * 0.5f - 20.f;
  }
  // Without a close button parts.close stays null, as parts.title does without a title, so callers
  // must check before using them.
  if (options.closeButton)
    parts.close =
        CloseButton(parts.panel, options.closeHandler, {w * 0.5f - 36.f, h * 0.5f - 36.f});

  const float lip = parts.panel->look().lipHeight;
  // Leaves 40 above the lip. A titled card 1000 high has content from 410 down to -446, which is
  // 856 high and centred at -18. With a title the card must be higher than 144, or no height is
  // left for the content.
  const float contentBottom = -h * 0.5f + lip + 40.f;
  parts.content = eng::Node::New(parts.panel, "Content");
  parts.content->SetSize(w - 80.f, contentTop - contentBottom);
  parts.content->SetPosition(0, (contentTop + contentBottom) * 0.5f);
  return parts;
}

// ---- widgets ----

CoinBadgeParts CoinBadge(eng::Node* parent, std::string handler, eng::Vec2 size,
                         eng::Vec2 position) {
  CoinBadgeParts parts;
  // Worked out before the handler is moved into the button; the layout below still needs the
  // answer, and the moved string can no longer give it.
  const bool tappable = !handler.empty();
  if (tappable) {
    KitButton* button =
        eng::Node::New<KitButton>(parent, "CoinItem", ButtonLook(ButtonStyle::Glass, size));
    button->SetHandler(std::move(handler));
    parts.root = button;
  } else {
    parts.root = eng::Node::New<Surface>(parent, "CoinItem", PanelLook(PanelStyle::Glass));
  }
  parts.root->SetSize(size);
  parts.root->SetPosition(position);

  const float h = size.y;
  // The coin is larger than the pill is high and hangs over its left end: at 380 by 110 it is
  // 123.2 wide, centred at x -143.8, and reaches about 15 past the edge.
  const float coinSize = h * 1.12f;
  const eng::Vec2 coinAt{-size.x * 0.5f + h * 0.42f, 0};
  parts.coin = Picture(parts.root, "Coin", sprite::kCoin, {coinSize, coinSize}, coinAt);
  const float left = coinAt.x + coinSize * 0.5f + 8.f;
  // A tappable badge keeps room for the plus mark. At 380 by 110 the amount runs from -74.2 to
  // 88.8, with the mark starting at 97.6; without a handler it runs on to 157.
  const float right = size.x * 0.5f - (tappable ? h * 0.92f : h * 0.3f);
  parts.amount = Label(parts.root, "coinAmountText", "0", {h * 0.52f, true, color::kOnColor},
                       {right - left, h * 0.8f}, {(left + right) * 0.5f, 0});
  if (tappable) {
    const float d = h * 0.68f;
    // The look is made for the mark's own size, so its lip fits the small disc; the icon is then
    // raised by half that lip to sit in the middle of the green body.
    SurfaceLook look = ButtonLook(ButtonStyle::Green, {d, d});
    look.radius = d * 0.5f;
    look.shadowOffset = 0.f;
    auto* add = eng::Node::New<Surface>(parts.root, "Add", look);
    add->SetSize(d, d);
    add->SetPosition(size.x * 0.5f - h * 0.5f, 0);
    Picture(add, "Icon", sprite::kPlus, {d * 0.6f, d * 0.6f}, {0, look.lipHeight * 0.5f});
  }
  // The burst is drawn at full scale for a height of 110, so a badge of 55 gets sparkles of half
  // the size and speed.
  parts.burst = SparkleBurst(parts.root, "burstEffect", h / 110.f);
  parts.burst->SetPosition(coinAt);
  return parts;
}

eng::Image* Badge(eng::Node* parent, eng::Vec2 position, float diameter, std::string name,
                  std::string textName) {
  SurfaceLook look;
  look.body = color::kBadge;
  look.radius = diameter * 0.5f;
  look.rim = color::kPanel;
  // The rim is 4.9 at a diameter of 70 and never thinner than 3, the value used below about 43.
  look.rimWidth = std::max(3.f, diameter * 0.07f);
  auto* badge = eng::Node::New<Surface>(parent, std::move(name), look);
  badge->SetSize(diameter, diameter);
  badge->SetPosition(position);
  Label(badge, std::move(textName), "", {diameter * 0.52f, true, color::kOnColor},
        {diameter * 0.8f, diameter * 0.7f});
  // The count text starts empty, so the screen should set it before it makes the badge active.
  badge->SetActive(false);
  return badge;
}

SwitchParts Switch(eng::Node* parent, std::string name, std::string handler, std::string_view icon,
                   std::string label, float width, eng::Vec2 position) {
  constexpr float kRowH = 140.f;
  SwitchParts parts;
  parts.button = Button(parent, std::move(name), std::move(handler), {}, ButtonStyle::Light,
                        {width, kRowH}, {}, position);
  // Button turns mirroring on only when it makes both an icon and a label. It was given neither
  // here, so the row has to ask for it itself.
  parts.button->SetMirrorsChildren(true);
  const float lip = parts.button->look().lipHeight;
  const float cy = lip * 0.5f;

  // A blue disc holds the white glyph so it reads on the pale row.
  const float disc = 96.f;
  SurfaceLook discLook = ButtonLook(ButtonStyle::Secondary, {disc, disc});
  discLook.radius = disc * 0.5f;
  discLook.shadowOffset = 0.f;
  auto* holder = eng::Node::New<Surface>(parts.button, "IconDisc", discLook);
  holder->SetSize(disc, disc);
  holder->SetPosition(-width * 0.5f + 30.f + disc * 0.5f, cy);
  Picture(holder, "Icon", icon, {disc * 0.62f, disc * 0.62f}, {0, discLook.lipHeight * 0.5f});

  constexpr eng::Vec2 kTrack{150.f, 74.f};
  const float trackX = width * 0.5f - 30.f - kTrack.x * 0.5f;
  // The label gets what the disc, the track and the gaps leave over, and those take 354 together.
  // A row 800 wide has text from -246 to 200; the width must be above 354 for the label to have
  // any room.
  const float textLeft = -width * 0.5f + 30.f + disc + 28.f;
  const float textRight = trackX - kTrack.x * 0.5f - 20.f;
  auto* text = Label(parts.button, "Label", std::move(label), text::kBodyBold,
                     {textRight - textLeft, kRowH * 0.6f}, {(textLeft + textRight) * 0.5f, cy});
  // Starts the labels of equally wide rows at the same x, however long each text is.
  text->SetAlignment(eng::HAlign::Left);

  // Half of the shorter side as radius makes a square knob round and gives the longer track round
  // ends.
  auto pill = [](eng::Node* p, const char* n, eng::Vec2 size, eng::Color c, eng::Vec2 at) {
    SurfaceLook look;
    look.body = c;
    look.radius = std::min(size.x, size.y) * 0.5f;
    auto* surface = eng::Node::New<Surface>(p, n, look);
    surface->SetSize(size);
    surface->SetPosition(at);
    return surface;
  };
  // The knob is 60 in a track 74 high, which leaves 7 above and below. Its centre sits 38 from the
  // middle, so the same 7 stays free at the end of the track.
  const float knob = kTrack.y - 14.f;
  const float knobX = kTrack.x * 0.5f - 7.f - knob * 0.5f;
  auto* track = pill(parts.button, "Track", kTrack, color::kSwitchOff, {trackX, cy});
  pill(track, "Knob", {knob, knob}, color::kPanel, {-knobX, 0});
  // The on state has the track's size and lies over it, covering the grey track and its left knob.
  // Showing or hiding this one node is therefore enough to flip the switch. Its active state is
  // not set here, so the caller has to match it to the setting.
  parts.on = pill(track, "On", kTrack, color::kGreen, {0, 0});
  pill(parts.on, "Knob", {knob, knob}, color::kPanel, {knobX, 0});
  return parts;
}

eng::Image* ProgressBar(eng::Node* parent, std::string name, eng::Vec2 size, eng::Vec2 position) {
  SurfaceLook look;
  look.body = color::kProgressTrack;
  look.radius = size.y * 0.5f;
  auto* track = eng::Node::New<Surface>(parent, std::move(name), look);
  track->SetSize(size);
  track->SetPosition(position);
  // The margin is 12 % of the height but at least 3: a bar of 400 by 40 has a margin of 4.8 and a
  // fill of 390.4 by 30.4. The height must be above 6 for a fill to remain.
  const float inset = std::max(3.f, size.y * 0.12f);
  auto* fill = eng::Node::New<eng::Image>(track, "Fill", std::string(sprite::kBar));
  fill->SetSize(size.x - 2 * inset, size.y - 2 * inset);
  fill->SetColor(color::kProgress);
  fill->SetFillMethod(eng::FillMethod::Horizontal);
  fill->SetFillAmount(0.f);
  // Callers get the fill, ready for SetFillAmount; moving or hiding the whole bar has to be done
  // on its parent, the track.
  return fill;
}

eng::ParticleEffect* SparkleBurst(eng::Node* parent, std::string name, float scale) {
  // The scale applies to speeds, gravity and size but not to the number of sparkles or their
  // lifetime. At 0.5 the speeds run from 90 to 210 and the size starts at 23, so a small burst
  // lasts as long as a large one.
  eng::ParticleSettings s;
  s.sprite = std::string(sprite::kSparkle);
  s.burst = 14;
  s.lifetimeMin = 0.35f;
  s.lifetimeMax = 0.7f;
  s.speedMin = 180.f * scale;
  s.speedMax = 420.f * scale;
  s.gravity = {0.f, -500.f * scale};
  s.drag = 1.5f;
  s.sizeStart = 46.f * scale;
  // Sparkles shrink to nothing while their colour fades to clear, so none vanishes abruptly when
  // its lifetime ends.
  s.sizeEnd = 0.f;
  s.colorStart = eng::Color::Hex(0xFFE45C);
  s.colorEnd = {1.f, 1.f, 1.f, 0.f};
  auto* effect = eng::Node::New<eng::ParticleEffect>(parent, std::move(name), s);
  effect->SetSize(10, 10);
  return effect;
}

}  // namespace ui
