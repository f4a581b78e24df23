// The knock offer's node tree: the shape in a well with the hammer over it, the knocks left, and
// the coin and advert buttons.
#include <string>

#include "app/ui/kit.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "games/block/dialog_knock_sc.h"
#include "rewards/dialog_common.h"
#include "rewards/shine_sweep.h"
#include "services/language_change_listner.h"
#include "services/language_manager.h"
#include "services/text_keys.h"

namespace {

constexpr eng::Vec2 kKnockPanel{880.f, 1080.f};
constexpr ShineSweepParams kKnockShine{
    {-260.f, 260.f, 1.5f, 1.4f}, {-220.f, 300.f, 1.5f, 1.4f}, 0.5f};

}  // namespace

// Builds the nodes first and adds the behaviour last, so that it can be given pointers to the
// finished parts. The texts here are placeholders: the caller must follow with OnShow for the
// title, price, knocks left and shape, and set onKnockChosen and onGaveUp to hear the player's
// choice.
DialogKnockSc* DialogKnockSc::Create(eng::Node* dialogLayer) {
  // The title stays blank here because it depends on why the dialog opens; OnShow gives it one of
  // two text keys.
  ui::DialogParts frame =
      ui::DialogFrame(dialogLayer, NODE_NAME, kKnockPanel, {.title = " ", .rest = REST});

  eng::Text* desc = ui::Label(frame.panel, "KnockDesc", GetLocaleString(TextKeys::KNOCK_DESC),
                              ui::text::kBody, {760, 110}, {0, 345});
  desc->AddBehaviour<LanguageChangeListner>(TextKeys::KNOCK_DESC);

  ui::Surface* well =
      ui::Panel(frame.panel, "ShapeWell", {600, 400}, ui::PanelStyle::Inset, {0, 100});
  // Takes the panel's own look and changes two colours, so that whatever else the Inset style sets
  // is kept.
  ui::SurfaceLook look = well->look();
  look.body = eng::Color::Hex(0x1B2A57, 0.85f);
  look.rim = eng::Color::Hex(0x1B2A57);
  well->SetLook(look);
  eng::Node* holder = eng::Node::New(well, "ShapeHolder");
  // The shape on the left, the hammer on the right: apart until it swings.
  holder->SetSize(360, 340);
  holder->SetPosition(-80, 0);
  auto* hammer = eng::Node::New<eng::Image>(well, "HammerImage", std::string(ui::sprite::kHammer));
  hammer->SetSize(170, 170);
  hammer->SetPreserveAspect(true);
  // The hammer turns about its pivot, so an off-centre one makes the rotation in OnShow a swing
  // instead of a spin on the spot.
  hammer->SetPivot({0.78f, 0.15f});
  hammer->SetPosition(265, -50);

  ui::Surface* leftPill =
      ui::Panel(frame.panel, "LeftPill", {560, 100}, ui::PanelStyle::Inset, {0, -175});
  eng::Text* leftLabel = ui::Label(leftPill, "LeftLabel", GetLocaleString(TextKeys::KNOCK_LEFT),
                                   ui::text::kBodyBold, {330, 70}, {-70, 0});
  leftLabel->AddBehaviour<LanguageChangeListner>(TextKeys::KNOCK_LEFT);
  leftLabel->SetAlignment(eng::HAlign::Right);
  auto* hammerIcon =
      eng::Node::New<eng::Image>(leftPill, "HammerIcon", std::string(ui::sprite::kHammer));
  hammerIcon->SetSize(72, 72);
  hammerIcon->SetPreserveAspect(true);
  hammerIcon->SetPosition(150, 0);
  // OnShow replaces this text with its hammerLeft argument followed by "×".
  eng::Text* left =
      ui::Label(leftPill, "leftText", "3×", {56.f, true, ui::color::kCoinInk}, {120, 70}, {225, 0});

  ui::KitButton* coins =
      ui::Button(frame.panel, "BtnUseStar", "OnClickUseStar", {ui::sprite::kCoin, "×100"},
                 ui::ButtonStyle::Primary, {370, 150}, {}, {-200, -360});
  ui::KitButton* watch =
      ui::Button(frame.panel, "BtnWatchAd", "OnWatchAd", {ui::sprite::kAdvert, " "},
                 ui::ButtonStyle::Advert, {370, 150}, {.shine = true}, {200, -360});
  watch->label()->AddBehaviour<LanguageChangeListner>(TextKeys::BTN_FREE);

  // The behaviour sits on the root and not on the panel, so the node() it destroys on a choice is
  // the whole dialog.
  auto* dialog = frame.root->AddBehaviour<DialogKnockSc>();
  dialog->dialogTransform = frame.panel;
  dialog->titleText = frame.title;
  dialog->priceText = coins->label();
  dialog->leftText = left;
  dialog->shapeHolder = holder;
  dialog->hammerImage = hammer;
  // The handlers hold a bare pointer to the dialog, so the buttons must not outlive it; both
  // belong to the tree under frame.root.
  coins->onClick = [dialog] { dialog->OnClickUseStar(); };
  watch->onClick = [dialog] { dialog->OnWatchAd(); };
  frame.close->onClick = [dialog] { dialog->OnClickClose(); };
  ShineSweep::Start(watch, kKnockShine);
  DialogCommon::PlayEntrance(frame.root, frame.panel, REST);
  return dialog;
}
