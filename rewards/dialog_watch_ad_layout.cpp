// The watch-advert dialog's node tree in the kit's look: the coins on a burst of light, the offer
// and the advert button.
#include <string>

#include "app/game_config.h"
#include "app/ui/kit.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "rewards/dialog_common.h"
#include "rewards/dialog_watch_ad.h"
#include "rewards/message_dialog.h"
#include "services/language_change_listner.h"
#include "services/text_keys.h"

namespace {

// Builds the watch-advert dialog and returns its behaviour already wired. ui::DialogFrame supplies
// the root, panel, title and close button, and Create fills the panel with artwork, texts and one
// advert button. The pieces are handed to DialogWatchAd as pointers, and the click callbacks lead
// back into it. The amount label is left empty here, while the other wording comes from language
// listeners that hold text keys.
constexpr eng::Vec2 kWatchAdPanel{860.f, 800.f};

}  // namespace

DialogWatchAd* DialogWatchAd::Create(eng::Node* dialogLayer, std::string name) {
  ui::DialogParts frame = ui::DialogFrame(dialogLayer, std::move(name), kWatchAdPanel,
                                          {.title = " ", .rest = DialogCommon::REST_WATCH_AD});
  frame.title->AddBehaviour<LanguageChangeListner>(TextKeys::TITLE_FREE_COINS);

  // The light sits under the title ribbon; the coin and the amount over it.
  constexpr eng::Vec2 kCoinAt{-120.f, 175.f};
  auto* burst = eng::Node::New<eng::Image>(frame.panel, "Burst", std::string(ui::sprite::kBurst));
  burst->SetSize(330.f, 330.f);
  burst->SetColor(eng::Color::Hex(0xFFD34D, 0.55f));
  burst->SetPosition(kCoinAt);
  burst->SetAsFirstSibling();
  auto* coin = eng::Node::New<eng::Image>(frame.panel, "Coins", std::string(ui::sprite::kCoin));
  coin->SetSize(190.f, 190.f);
  coin->SetPreserveAspect(true);
  coin->SetPosition(kCoinAt);
  // Centred at x 150 and 320 wide, the label begins at x -10, just right of the coin, whose 190
  // units around x -120 end at -25.
  eng::Text* count = ui::Label(frame.panel, "countLabel", "", {104.f, true, ui::color::kCoinInk},
                               {320.f, 140.f}, {150.f, 175.f});
  eng::Text* desc =
      ui::Label(frame.panel, "FreeCoinsDesc", "", ui::text::kBody, {720.f, 120.f}, {0.f, 10.f});
  desc->SetWrap(true);
  desc->AddBehaviour<LanguageChangeListner>()->SetKey(TextKeys::FREE_COINS_DESC,
                                                      {GameConfig::RV_COIN_REWARD});

  ui::KitButton* watch =
      ui::Button(frame.panel, "btnWatch", "OnClickWatch", {ui::sprite::kAdvert, " "},
                 ui::ButtonStyle::Advert, {600.f, 160.f}, {.shine = true}, {0.f, -200.f});
  watch->label()->AddBehaviour<LanguageChangeListner>(TextKeys::BTN_WATCH);

  auto* dialog = frame.root->AddBehaviour<DialogWatchAd>();
  dialog->dialogTransform = frame.panel;
  dialog->countLabel = count;
  dialog->btnWatch = watch;
  dialog->iconAd = watch->icon();
  // The toast hangs below the panel: half of the 800 height is 400, and 150 more puts it 550 under
  // the resting point.
  dialog->messageDialog = MessageDialog::Create(
      frame.root, {0.f, DialogCommon::REST_WATCH_AD.y - kWatchAdPanel.y * 0.5f - 150.f});
  // Both callbacks capture the bare behaviour pointer, so dialog has to live as long as the
  // buttons can be clicked; it sits on the root that also holds them.
  watch->onClick = [dialog] { dialog->OnClickWatch(); };
  frame.close->onClick = [dialog] { dialog->OnClickClose(); };
  return dialog;
}
