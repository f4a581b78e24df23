// The level-up dialog's node tree: a star with the level number over a filling bar, and the two
// reward buttons.
#include <string>

#include "app/ui/kit.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "games/dice/dialog_level_up.h"
#include "rewards/message_dialog.h"
#include "services/language_change_listner.h"
#include "services/text_keys.h"

namespace {

// Builds the dialog's nodes from back to front under the panel that ui::DialogFrame returns, then
// puts the DialogLevelUp behaviour on the frame's root and hands it the bar, the level number and
// both button labels. The behaviour comes last because its pointers and the click handlers need
// finished nodes; filling them with real values waits for OnShow.
constexpr eng::Vec2 kLevelUpPanel{860.f, 900.f};
constexpr eng::Color kStarInk = eng::Color::Hex(0x7A3E00);

}  // namespace

DialogLevelUp* DialogLevelUp::Create(eng::Node* dialogLayer, MessageDialog* toast) {
  ui::DialogParts frame = ui::DialogFrame(dialogLayer, NODE_NAME, kLevelUpPanel,
                                          {.title = " ", .closeButton = false, .rest = REST});
  // The frame gets a blank title because the wording comes from this text key, as it does for the
  // description below.
  frame.title->AddBehaviour<LanguageChangeListner>(TextKeys::TITLE_LEVEL_UP);

  auto* burst = eng::Node::New<eng::Image>(frame.panel, "Burst", std::string(ui::sprite::kBurst));
  burst->SetSize(420.f, 420.f);
  burst->SetColor(eng::Color::Hex(0xFFD34D, 0.5f));
  burst->SetPosition(0.f, 190.f);
  auto* star = eng::Node::New<eng::Image>(frame.panel, "LevelStar", "Images/dice/level");
  star->SetSize(250.f, 250.f);
  star->SetPosition(0.f, 190.f);
  // The number is a child of the star, so its offset counts from the star and it moves along with
  // it. The "1" only holds the place until a level is shown.
  eng::Text* level = ui::Label(star, "levelText", "1", {96.f, true, kStarInk}, {200, 120}, {0, -8});
  eng::Image* bar = ui::ProgressBar(frame.panel, "progressImage", {620.f, 50.f}, {0.f, 20.f});
  eng::Text* desc =
      ui::Label(frame.panel, "LevelUpDesc", "", ui::text::kBody, {720.f, 80.f}, {0.f, -60.f});
  desc->AddBehaviour<LanguageChangeListner>(TextKeys::LEVEL_UP_DESC);

  ui::KitButton* plain =
      ui::Button(frame.panel, "btnContinue", "OnClickContinue", {ui::sprite::kCoin, "+25"},
                 ui::ButtonStyle::Green, {340.f, 150.f}, {}, {-190.f, -250.f});
  ui::KitButton* advert =
      ui::Button(frame.panel, "btnTripleReward", "OnClickTripleReward", {ui::sprite::kCoin, "+150"},
                 ui::ButtonStyle::Advert, {340.f, 150.f}, {.advertBadge = true, .shine = true},
                 {190.f, -250.f});

  auto* dialog = frame.root->AddBehaviour<DialogLevelUp>();
  dialog->dialogTransform = frame.panel;
  dialog->messageDialog = toast;
  dialog->progressImage = bar;
  dialog->levelText = level;
  dialog->rewardText = plain->label();
  dialog->rewardRvText = advert->label();
  // Both handlers keep the raw dialog pointer, so the buttons must not outlive the behaviour on
  // frame.root.
  plain->onClick = [dialog] { dialog->OnClickContinue(); };
  advert->onClick = [dialog] { dialog->OnClickTripleReward(); };
  return dialog;
}
