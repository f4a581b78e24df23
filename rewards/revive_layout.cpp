// A revive offer's layout: the question, the countdown ring, the two ways to revive and give-up.
#include "rewards/revive_layout.h"

#include "app/layout_utils.h"
#include "app/ui/kit.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "rewards/dialog_common.h"
#include "rewards/localised_text.h"
#include "rewards/message_dialog.h"
#include "rewards/revive_flow.h"
#include "services/language_change_listner.h"
#include "services/language_manager.h"
#include "services/text_keys.h"

namespace {

// Builds the revive dialog's node tree in one pass: the shared frame, then the ring, the buttons,
// the toast and last the entrance. Only the root is returned, so the node names and the handler
// names taken from the config are what tie this tree to the behaviour attached later. Siblings in
// the panel are created back to front, so moving a block also changes what covers what.
constexpr float kRingDiameter = 300.f;
constexpr float kRingY = 120.f;

}  // namespace

// options.rest is used twice, for the frame and as the end of the entrance; both must get the same
// value or the panel settles away from where it was laid out.
eng::Node* ReviveLayout::Build(eng::Node* dialogLayer, std::string name, const ReviveConfig& config,
                               const ReviveLayoutOptions& options) {
  ui::DialogParts frame = ui::DialogFrame(dialogLayer, std::move(name), PANEL_SIZE,
                                          {.title = GetLocaleString(TextKeys::TITLE_REVIVE),
                                           .closeButton = false,
                                           .rest = options.rest});
  if (frame.title) frame.title->AddBehaviour<LanguageChangeListner>(TextKeys::TITLE_REVIVE);
  localised::Label(frame.panel, "ReviveDesc", TextKeys::REVIVE_DESC, ui::text::kBody, {760, 100},
                   {0, 350});

  // The ring: a dim disc under a bright one that empties clockwise as the time runs out.
  auto* track =
      eng::Node::New<eng::Image>(frame.panel, "RingTrack", std::string(ui::sprite::kDisc));
  track->SetSize(kRingDiameter, kRingDiameter);
  track->SetPosition(0, kRingY);
  track->SetColor(eng::Color::Hex(0x1B2A57, 0.35f));
  // ReviveFlow looks this node up by name, as it does "countDownText" and "btnGiveUp" below, so a
  // rename here must be made there too.
  auto* ring =
      eng::Node::New<eng::Image>(frame.panel, "progressImage", std::string(ui::sprite::kDisc));
  ring->SetSize(kRingDiameter, kRingDiameter);
  ring->SetPosition(0, kRingY);
  ring->SetColor(ui::color::kCoinInk);
  // A radial fill makes the amount an angle: 1 shows the whole disc, 0.5 half of it.
  ring->SetFillMethod(eng::FillMethod::Radial360);
  ring->SetFillClockwise(true);
  ring->SetFillAmount(1.f);
  auto* face = eng::Node::New<eng::Image>(frame.panel, "RingFace", std::string(ui::sprite::kDisc));
  // The face is 240 across over a 300 disc with the same centre, which leaves a band 30 wide
  // visible as the ring.
  face->SetSize(kRingDiameter - 60.f, kRingDiameter - 60.f);
  face->SetPosition(0, kRingY);
  ui::Label(frame.panel, "countDownText", "8", {130.f, true, ui::color::kInk}, {220, 180},
            {0, kRingY});

  ui::KitButton* coins =
      ui::Button(frame.panel, "BtnUseCoin", config.coinHandler, {ui::sprite::kCoin, "×0"},
                 ui::ButtonStyle::Primary, {370, 150}, {}, {-200, -170});
  // The button is built under the name "BtnUseCoin"; its label needs this name of its own because
  // the price text is found by it.
  coins->label()->SetName("coinNeedText");
  ui::KitButton* watch =
      ui::Button(frame.panel, "BtnWatch", config.watchHandler, {ui::sprite::kAdvert, " "},
                 ui::ButtonStyle::Advert, {370, 150}, {.shine = true}, {200, -170});
  watch->label()->AddBehaviour<LanguageChangeListner>(TextKeys::BTN_FREE);
  ui::KitButton* giveUp = ui::Button(frame.panel, "btnGiveUp", config.giveUpHandler,
                                     GetLocaleString(TextKeys::BTN_NO_THANKS),
                                     ui::ButtonStyle::Secondary, {420, 120}, {}, {0, -360});
  giveUp->label()->AddBehaviour<LanguageChangeListner>(TextKeys::BTN_NO_THANKS);
  MessageDialog::Create(frame.root, {0.f, -700.f});

  // Half the screen plus half the panel puts the panel's top edge on the screen's bottom edge:
  // with a height of 1920, -(1920 + 1020) / 2 = -1470, and -1470 + 510 = -960.
  const eng::Vec2 from = options.enterFromBelowScreen
                             ? eng::Vec2{0.f, -(LayoutUtils::RealHeight() + PANEL_SIZE.y) / 2.f}
                             : DialogCommon::ENTRANCE_FROM;
  // options.entranceTime counts only for the rise from below; the common entrance ignores it.
  const float time =
      options.enterFromBelowScreen ? options.entranceTime : DialogCommon::ENTRANCE_TIME;
  DialogCommon::PlayEntrance(frame.root, frame.panel, from, options.rest, time);
  return frame.root;
}
