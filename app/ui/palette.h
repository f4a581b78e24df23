// The app's named colours and text styles: one bright, friendly palette every screen draws with.
#pragma once

#include "engine/math.h"

namespace ui {

// Colours by role. A button colour pair is its face and the darker lip under it. Texts keep a
// contrast of 4.5:1 with what they are drawn on (3:1 from 48 units up): white reads on every
// button face but the amber one, which takes a dark brown.
namespace color {

// Screen backgrounds: a sky gradient (the background picture) over this base.
inline constexpr eng::Color kSky = eng::Color::Hex(0x6EC6FF);
inline constexpr eng::Color kSkyDeep = eng::Color::Hex(0x3D8BFF);

// Panels and cards.
inline constexpr eng::Color kPanel = eng::Color::Hex(0xFFFFFF);
inline constexpr eng::Color kPanelRim = eng::Color::Hex(0xD6E4F5);
inline constexpr eng::Color kInset = eng::Color::Hex(0xEEF4FC);
inline constexpr eng::Color kInsetRim = eng::Color::Hex(0xD3E0F0);
inline constexpr eng::Color kShadow = eng::Color::Hex(0x1B2A57, 0.22f);
inline constexpr eng::Color kTitleBar = eng::Color::Hex(0xE8621C);
inline constexpr eng::Color kTitleBarLip = eng::Color::Hex(0xB8470F);
// A dark, see-through pill for balances and toasts over any background.
inline constexpr eng::Color kGlass = eng::Color::Hex(0x1B2A57, 0.72f);
inline constexpr eng::Color kBackdrop = eng::Color::Hex(0x0B1433, 0.62f);
inline constexpr eng::Color kToast = eng::Color::Hex(0x1B2A57, 0.85f);

// Buttons.
inline constexpr eng::Color kPrimary = eng::Color::Hex(0xFFB627);
inline constexpr eng::Color kPrimaryLip = eng::Color::Hex(0xE08600);
inline constexpr eng::Color kSecondary = eng::Color::Hex(0x1D75D8);
inline constexpr eng::Color kSecondaryLip = eng::Color::Hex(0x1459AD);
inline constexpr eng::Color kGreen = eng::Color::Hex(0x17863F);
inline constexpr eng::Color kGreenLip = eng::Color::Hex(0x0F6A2E);
inline constexpr eng::Color kAdvert = eng::Color::Hex(0x8A4FD8);
inline constexpr eng::Color kAdvertLip = eng::Color::Hex(0x6A34B0);
inline constexpr eng::Color kDanger = eng::Color::Hex(0xD6334A);
inline constexpr eng::Color kDangerLip = eng::Color::Hex(0xA8203A);
inline constexpr eng::Color kNeutral = eng::Color::Hex(0xC8D3E3);
inline constexpr eng::Color kNeutralLip = eng::Color::Hex(0x9AA9BF);

// Texts.
inline constexpr eng::Color kInk = eng::Color::Hex(0x34306B);        // on white panels
inline constexpr eng::Color kInkSoft = eng::Color::Hex(0x6E79A0);    // secondary lines
inline constexpr eng::Color kOnColor = eng::Color::Hex(0xFFFFFF);    // on buttons and bars
inline constexpr eng::Color kOnPrimary = eng::Color::Hex(0x5C3200);  // on the amber buttons
inline constexpr eng::Color kSkyInk = eng::Color::Hex(0x1B3C8C);     // straight on the sky
inline constexpr eng::Color kGold = eng::Color::Hex(0xFFC928);       // coin amounts on glass
inline constexpr eng::Color kCoinInk = eng::Color::Hex(0x935200);    // coin amounts on white

// Accents.
inline constexpr eng::Color kBadge = eng::Color::Hex(0xDC2538);
inline constexpr eng::Color kProgress = eng::Color::Hex(0x42CC5E);
inline constexpr eng::Color kProgressTrack = eng::Color::Hex(0xDCE6F3);
inline constexpr eng::Color kSwitchOff = eng::Color::Hex(0xC8D3E3);
inline constexpr eng::Color kShine = eng::Color::Hex(0xFFFFFF, 0.45f);

}  // namespace color

// A text's size (canvas units), weight and colour.
struct TextStyle {
  float size = 44.f;
  bool bold = false;
  eng::Color color = color::kInk;
};

// The app's sizes, largest first.
namespace text {

inline constexpr TextStyle kTitle{96.f, true, color::kOnColor};    // screen titles, big banners
inline constexpr TextStyle kHeading{64.f, true, color::kOnColor};  // dialog title bars
inline constexpr TextStyle kBody{46.f, false, color::kInk};        // sentences in panels
inline constexpr TextStyle kBodyBold{46.f, true, color::kInk};
inline constexpr TextStyle kSmall{36.f, false, color::kInkSoft};  // captions, progress
inline constexpr TextStyle kButton{54.f, true, color::kOnColor};  // button labels
inline constexpr TextStyle kNumber{64.f, true, color::kInk};      // scores, amounts
inline constexpr TextStyle kBigNumber{110.f, true, color::kOnColor};
inline constexpr TextStyle kBadgeCount{34.f, true, color::kOnColor};
inline constexpr TextStyle kToast{48.f, true, color::kOnColor};

}  // namespace text

}  // namespace ui
