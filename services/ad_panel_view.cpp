// Layout of the local advert panel and banner strip.
#include "services/ad_panel_view.h"

#include "services/overlay_kit.h"

#include <cmath>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"

namespace services {

namespace {

// Draws local test adverts from engine nodes: a full-screen panel with a countdown, and a banner
// strip along one edge of the canvas. Each view holds its root weakly, because the node tree may
// go before the view does; methods lock the root and check destroyed() before they touch it or the
// raw child pointers. The panel keeps no clock: its owner passes the time left to SetRemaining,
// which drives the bar, the text and the buttons. Each destructor destroys a root that is still
// there.
constexpr eng::Color kShade = eng::Color::Hex(0x101418, 0.96f);
constexpr eng::Color kCard = eng::Color::Hex(0xFFFFFF);
constexpr eng::Color kInk = eng::Color::Hex(0x202124);
constexpr eng::Color kGrey = eng::Color::Hex(0x5F6368);
constexpr eng::Color kTrack = eng::Color::Hex(0xE0E0E0);
constexpr eng::Color kBadge = eng::Color::Hex(0xF4B400);
constexpr eng::Color kCloseColour = eng::Color::Hex(0x1A73E8);
constexpr eng::Color kSkipColour = eng::Color::Hex(0x9AA0A6);

// Interstitial and banner share the default colour. The panel uses the result for both the artwork
// and the progress bar, so the two match.
eng::Color FormatColour(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded:
      return eng::Color::Hex(0x34A853);
    case AdFormat::AppOpen:
      return eng::Color::Hex(0x8E24AA);
    default:
      return eng::Color::Hex(0x4285F4);
  }
}

const char* FormatTitle(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded:
      return "Rewarded video";
    case AdFormat::AppOpen:
      return "App open";
    case AdFormat::Banner:
      return "Banner";
    default:
      return "Interstitial";
  }
}

// A pill button with its label "Label".
eng::Button* AddButton(eng::Node* parent, const char* name, const char* handler, const char* label,
                       eng::Vec2 pos, eng::Vec2 size, eng::Color colour,
                       std::function<void()> onClick) {
  eng::Button* button =
      overlay::PillButton(parent, name, handler, pos, size, colour, std::move(onClick));
  overlay::Label(button, "Label", label, {0, 0}, size, {46.f, eng::Color::White(), true});
  return button;
}

}  // namespace

// A zero or negative length is stored as 0, and the panel then opens with its close button already
// showing. onSkip is used only for a rewarded advert; other formats drop it and leave skip_ null.
AdPanelView::AdPanelView(eng::Node* parent, AdFormat format, const std::string& unitId,
                         float seconds, std::function<void()> onClose, std::function<void()> onSkip)
    : format_(format), total_(seconds > 0.f ? seconds : 0.f) {
  auto* root = eng::Node::New<eng::Image>(parent, NODE_NAME);
  root_ = root->Weak();
  root->SetStretch(true);
  root->SetColor(kShade);
  // Nothing under an advert takes a touch.
  root->SetRaycastTarget(true);

  auto* card = overlay::Panel(root, "AdCard", {0, 40}, {900, 1180}, kCard, 48.f);
  overlay::Label(card, "AdTitle", TITLE, {0, 480}, {820, 110}, {76.f, kInk, true});
  auto* badge = overlay::Panel(card, "AdBadge", {0, 385}, {220, 64}, kBadge, 32.f);
  overlay::Label(badge, "Label", "Test Ad", {0, 0}, {220, 64}, {36.f, kInk, true});
  overlay::Label(card, "AdFormat", FormatTitle(format), {0, 290}, {820, 80}, {54.f, kGrey});
  auto* art = overlay::Panel(card, "AdArt", {0, 40}, {700, 360}, FormatColour(format), 32.f);
  overlay::Label(art, "Label", "Your advert here", {0, 0}, {640, 120},
                 {56.f, eng::Color::White(), true});
  overlay::Label(card, "AdUnit", unitId, {0, -185}, {820, 50}, {30.f, kGrey});
  auto* track = overlay::Panel(card, "AdBarTrack", {0, -255}, {700, 24}, kTrack, 12.f);
  // The bar is as large as its track; progress is shown by the fill amount, not by resizing.
  bar_ = overlay::Panel(track, "AdBar", {0, 0}, {700, 24}, FormatColour(format), 0.f);
  bar_->SetFillMethod(eng::FillMethod::Horizontal);
  bar_->SetFillAmount(0.f);
  countdown_ = overlay::Label(card, "AdCountdown", "", {0, -335}, {820, 70}, {46.f, kInk});

  close_ = AddButton(card, "AdClose", CLOSE_HANDLER, "Close", {0, -475}, {360, 110}, kCloseColour,
                     std::move(onClose));
  // Close and skip sit at the same place on the card, so close stays hidden until SetRemaining
  // swaps the two.
  close_->SetActive(false);
  if (format == AdFormat::Rewarded) {
    skip_ = AddButton(card, "AdSkip", SKIP_HANDLER, "Skip (no reward)", {0, -475}, {480, 110},
                      kSkipColour, std::move(onSkip));
  }
  // Must come last, since it uses the bar, the countdown and both buttons. shownSeconds_ starts at
  // -1, so even a length of 0 gets past the check for an unchanged second.
  SetRemaining(total_);
}

AdPanelView::~AdPanelView() {
  if (auto root = root_.lock(); root && !root->destroyed()) root->Destroy();
}

void AdPanelView::SetRemaining(float seconds) {
  auto root = root_.lock();
  if (!root || root->destroyed()) return;
  if (seconds < 0.f) seconds = 0.f;
  // The bar fills as the time runs out: with 2.5 s left of 10 it stands at 0.75. A total of 0
  // counts as full, which avoids dividing by zero.
  bar_->SetFillAmount(total_ > 0.f ? 1.f - seconds / total_ : 1.f);
  // The text changes once a second, so an idle panel does not redraw every frame.
  int whole = static_cast<int>(std::ceil(seconds));
  // Rounding up keeps the count at 1 until the time is really over: 2.5 s reads as 3 and 0.1 s as
  // 1, so the close button cannot appear early.
  if (whole == shownSeconds_) return;
  shownSeconds_ = whole;
  bool rewarded = format_ == AdFormat::Rewarded;
  if (whole > 0) {
    countdown_->SetText((rewarded ? "Reward in " : "Close in ") + std::to_string(whole) + " s");
    return;
  }
  countdown_->SetText(rewarded ? "Reward earned!" : "Thanks for watching!");
  // This step is one-way: a later call with time left would change the text again but would not
  // hide the close button or bring skip back.
  if (skip_) skip_->SetActive(false);
  close_->SetActive(true);
}

void AdPanelView::KeepOnTop() {
  auto root = root_.lock();
  if (!root || root->destroyed() || !root->parent()) return;
  // The root is moved only when another sibling has come after it, so repeated calls leave the
  // order alone. The list cannot be empty here, as the root itself is in it.
  if (root->parent()->children().back() != root) root->SetAsLastSibling();
}

BannerStripView::BannerStripView(eng::Node* parent, const std::string& unitId) {
  auto* root = eng::Node::New<eng::Image>(parent, NODE_NAME);
  root_ = root->Weak();
  root->SetColor(eng::Color::Hex(0xF1F3F4));
  auto* badge = overlay::Panel(root, "AdBadge", {-470, 0}, {84, 56}, kBadge, 10.f);
  overlay::Label(badge, "Label", "Ad", {0, 0}, {84, 56}, {34.f, kInk, true});
  label_ = overlay::Label(root, "AdLabel", "Test Ad", {40, 22}, {860, 60}, {44.f, kInk, true});
  label_->SetAlignment(eng::HAlign::Left);
  auto* unit = overlay::Label(root, "AdUnit", unitId, {40, -32}, {860, 40}, {28.f, kGrey});
  unit->SetAlignment(eng::HAlign::Left);
}

BannerStripView::~BannerStripView() {
  if (auto root = root_.lock(); root && !root->destroyed()) root->Destroy();
}

bool BannerStripView::Alive() const {
  auto root = root_.lock();
  return root && !root->destroyed();
}

void BannerStripView::Place(AdPosition position, eng::Vec2 canvasSize) {
  auto root = root_.lock();
  if (!root || root->destroyed()) return;
  // Repeated calls with the same edge and canvas size do nothing. placedFor_ starts at -1 by -1,
  // which no real canvas matches, so the first call does the layout.
  if (position == position_ && canvasSize == placedFor_) return;
  position_ = position;
  placedFor_ = canvasSize;
  // Anchor and pivot share this value, so position 0 sets the strip flush inside its edge: at 1
  // its top meets the canvas top, at 0 its bottom meets the canvas bottom.
  float edge = position == AdPosition::Top ? 1.f : 0.f;
  root->SetAnchor({0.5f, edge});
  root->SetPivot({0.5f, edge});
  root->SetPosition(0, 0);
  root->SetSize(canvasSize.x, HEIGHT);
}

void BannerStripView::SetShown(bool shown) {
  if (auto root = root_.lock(); root && !root->destroyed()) root->SetActive(shown);
}

bool BannerStripView::Shown() const {
  auto root = root_.lock();
  return root && !root->destroyed() && root->active();
}

}  // namespace services
