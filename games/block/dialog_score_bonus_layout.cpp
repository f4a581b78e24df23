// The score-milestone bonus's node tree: a pile of coins on a turning burst, the milestone's texts
// and the two rewards as buttons.
#include <string>

#include "app/ui/kit.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/text.h"
#include "games/block/dialog_score_bonus_sc.h"
#include "rewards/dialog_common.h"
#include "rewards/shine_sweep.h"

namespace {

constexpr eng::Vec2 kScoreBonusPanel{860.f, 1000.f};
// The burst, the coins and the sparkles share this centre.
constexpr eng::Vec2 kCoinsAt{0.f, 180.f};
constexpr ShineSweepParams kScoreBonusShine{
    {-260.f, 260.f, 1.5f, 1.4f}, {-220.f, 300.f, 1.5f, 1.4f}, 0.5f};

}  // namespace

// Builds the tree with placeholder texts and hands the behaviour the parts it will change. OnShow
// must follow, as it works out both amounts and starts the effect; until then the buttons read
// "+0".
DialogScoreBonusSc* DialogScoreBonusSc::Create(eng::Node* dialogLayer) {
  // There is no close button, so the player leaves through one of the two rewards. The title is
  // blank until OnShow knows the milestone.
  ui::DialogParts frame = ui::DialogFrame(dialogLayer, NODE_NAME, kScoreBonusPanel,
                                          {.title = " ", .closeButton = false, .rest = REST});

  // Made before the coins so that it lies behind them, as later children are drawn over earlier
  // ones; the sparkles come last and lie on top.
  auto* burst =
      eng::Node::New<eng::Image>(frame.panel, "bonusEffect", std::string(ui::sprite::kBurst));
  burst->SetSize(460, 460);
  burst->SetColor(eng::Color::Hex(0xFFD34D, 0.6f));
  burst->SetPosition(kCoinsAt);
  // Hidden until StartEffect switches it on, so the dialog comes in without the burst.
  burst->SetActive(false);
  auto* coins = eng::Node::New<eng::Image>(frame.panel, "Coins", std::string(ui::sprite::kCoin));
  coins->SetSize(210, 210);
  coins->SetPreserveAspect(true);
  coins->SetPosition(kCoinsAt);
  eng::ParticleEffect* sparkles = ui::SparkleBurst(frame.panel, "Sparkles", 1.6f);
  sparkles->SetPosition(kCoinsAt);

  eng::Text* desc = ui::Label(frame.panel, "descText", "", ui::text::kBody, {760, 230}, {0, -95});
  // The milestone's sentence varies in length with the language, so it wraps inside its box.
  desc->SetWrap(true);

  ui::KitButton* get = ui::Button(frame.panel, "BtnGet", "OnClickGet", {ui::sprite::kCoin, "+0"},
                                  ui::ButtonStyle::Green, {360, 150}, {}, {-195, -345});
  ui::KitButton* watch =
      ui::Button(frame.panel, "BtnWatch", "OnClickWatch", {ui::sprite::kAdvert, "+0"},
                 ui::ButtonStyle::Advert, {380, 150}, {.shine = true}, {195, -345});

  auto* dialog = frame.root->AddBehaviour<DialogScoreBonusSc>();
  dialog->dialogTransform = frame.panel;
  dialog->titleText = frame.title;
  dialog->descText = desc;
  // The labels belong to the buttons; OnShow writes "+" and the amount into them, leaving the
  // icons alone.
  dialog->defaultText = get->label();
  dialog->adsText = watch->label();
  dialog->bonusEffect = burst;
  dialog->sparkles = sparkles;
  get->onClick = [dialog] { dialog->OnClickGet(); };
  watch->onClick = [dialog] { dialog->OnClickWatch(); };
  ShineSweep::Start(watch, kScoreBonusShine);
  // The entrance gets the same REST as the frame above, so the two must be changed together.
  DialogCommon::PlayEntrance(frame.root, frame.panel, REST);
  return dialog;
}
