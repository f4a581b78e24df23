// The dice reward dialog's node tree: a jar of dice over a burst of light, and the two reward
// buttons.
#include <string>

#include "app/ui/kit.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "games/dice/dialog_dice_reward.h"
#include "games/dice/merged_block_sc.h"
#include "services/language_change_listner.h"
#include "services/text_keys.h"

namespace {

// Builds the reward dialog from a standard frame: the picture, the text and both buttons go on the
// panel, and the behaviour goes on the root and is then given the parts it works with. Create
// leaves dialogCb unset; OnShow supplies it.
constexpr eng::Vec2 kDiceRewardPanel{860.f, 860.f};

}  // namespace

DialogDiceReward* DialogDiceReward::Create(eng::Node* dialogLayer, MessageDialog* toast) {
  // REST is also where Start slides the panel to, so the layout and the end of the entrance agree.
  ui::DialogParts frame =
      ui::DialogFrame(dialogLayer, NODE_NAME, kDiceRewardPanel, {.title = " ", .rest = REST});
  frame.title->AddBehaviour<LanguageChangeListner>(TextKeys::TITLE_BONUS_REWARD);

  auto* burst = eng::Node::New<eng::Image>(frame.panel, "Burst", std::string(ui::sprite::kBurst));
  burst->SetSize(400.f, 400.f);
  burst->SetColor(eng::Color::Hex(0xFFD34D, 0.5f));
  burst->SetPosition(0.f, 170.f);
  // Three dice heaped on the light.
  const struct {
    int face;
    eng::Vec2 at;
    float turn;
  } heap[] = {{5, {-90.f, 130.f}, 12.f}, {3, {90.f, 130.f}, -10.f}, {7, {0.f, 230.f}, 0.f}};
  // The faces differ, so each die gets its own node name, such as "Dice5". The first two sit 90 to
  // either side and the third is centred 100 higher, which makes the heap.
  for (const auto& d : heap) {
    MergedBlockSc* die = MergedBlockSc::Create(frame.panel, "Dice" + std::to_string(d.face));
    die->InitBlock(-1, -1, d.face);
    eng::Node* n = die->node();
    n->SetScale(0.95f);
    n->SetPosition(d.at);
    n->SetRotation(d.turn);
  }
  eng::Text* desc =
      ui::Label(frame.panel, "DiceRewardDesc", "", ui::text::kBody, {720.f, 100.f}, {0.f, -20.f});
  desc->SetWrap(true);
  desc->AddBehaviour<LanguageChangeListner>(TextKeys::DICE_REWARD_DESC);

  // The amounts in both captions are only initial text: Start overwrites them from the UtilsMerged
  // constants, which are also what gets paid.
  ui::KitButton* plain =
      ui::Button(frame.panel, "btnGetCoin", "OnClickGetCoin", {ui::sprite::kCoin, "+50"},
                 ui::ButtonStyle::Green, {340.f, 150.f}, {}, {-190.f, -230.f});
  ui::KitButton* advert =
      ui::Button(frame.panel, "btnGetDouble", "OnClickGetDoubleWatch", {ui::sprite::kCoin, "+150"},
                 ui::ButtonStyle::Advert, {340.f, 150.f}, {.advertBadge = true, .shine = true},
                 {190.f, -230.f});

  // On the root, node() covers the whole dialog for fading and closing, while dialogTransform
  // moves the panel alone.
  auto* dialog = frame.root->AddBehaviour<DialogDiceReward>();
  dialog->dialogTransform = frame.panel;
  dialog->messageDialog = toast;
  dialog->coinTextDefault = plain->label();
  dialog->coinTextDouble = advert->label();
  // The click handlers hold a plain pointer to the dialog, so they must not run after it is
  // destroyed.
  plain->onClick = [dialog] { dialog->OnClickGetCoin(); };
  advert->onClick = [dialog] { dialog->OnClickGetDoubleWatch(); };
  frame.close->onClick = [dialog] { dialog->OnClickClose(); };
  return dialog;
}
