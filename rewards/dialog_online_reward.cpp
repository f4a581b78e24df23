// The online-reward dialog: its layout and the plain and advert collections.
#include "rewards/dialog_online_reward.h"

#include <string>

#include "app/game_config.h"
#include "app/i_game_callback.h"
#include "app/ui/kit.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/schedule.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "rewards/dialog_common.h"
#include "rewards/message_dialog.h"
#include "services/ads_manager.h"
#include "services/audio_manager.h"
#include "services/language_change_listner.h"
#include "services/language_manager.h"
#include "services/text_keys.h"

namespace {

// Builds a gift dialog with two ways to collect, and runs the collection. Create makes the nodes
// by name and adds the behaviour last; Awake then finds those nodes by the same names and binds
// their clicks by handler string. Both collect buttons end in Pay, which reports to dialogCb and
// takes the dialog down, the advert one by way of offer_. givingReward, set once the advert is
// earned, makes both collect buttons ignore further clicks.
constexpr eng::Vec2 kPanelSize{900.f, 1060.f};
constexpr eng::Vec2 kChoiceSize{380.f, 400.f};
constexpr eng::Vec2 kChoiceButton{330.f, 140.f};

// Ties the text to a key and hands the same text back, so a label can be made and tied in one
// expression.
eng::Text* Localized(eng::Text* text, const char* key) {
  text->AddBehaviour<LanguageChangeListner>(key);
  return text;
}

// One way to take the gift: the amount over a button.
void Choice(eng::Node* parent, const char* name, float x, const char* amountName, int amount,
            ui::KitButton* button) {
  // At x -200 and 200, boxes 380 wide cover -390 to -10 and 10 to 390, which leaves a gap of 20
  // between them.
  ui::Surface* box = ui::Panel(parent, name, kChoiceSize, ui::PanelStyle::Inset, {x, -250.f});
  auto* coin = eng::Node::New<eng::Image>(box, "Coin", std::string(ui::sprite::kCoin));
  coin->SetSize(112, 112);
  coin->SetPosition(-88, 105);
  coin->SetPreserveAspect(true);
  ui::Label(box, amountName, std::to_string(amount), {78.f, true, ui::color::kCoinInk}, {200, 100},
            {62, 105});
  // The button was made under the content node. It is moved first and placed afterwards, so that
  // -95 is measured inside the box.
  button->SetParent(box);
  button->SetPosition(0, -95);
}

}  // namespace

DialogOnlineReward* DialogOnlineReward::Create(eng::Node* dialogLayer) {
  ui::DialogParts d = ui::DialogFrame(dialogLayer, NODE_NAME, kPanelSize,
                                      {.title = GetLocaleString(TextKeys::TITLE_ONLINE_GIFT),
                                       .rest = DialogCommon::REST_ONLINE_REWARD});
  Localized(d.title, TextKeys::TITLE_ONLINE_GIFT);
  eng::Node* content = d.content;

  // The gift over its turning rays.
  auto* rays = eng::Node::New<eng::Image>(content, "Rays", std::string(ui::sprite::kBurst));
  rays->SetSize(560, 560);
  rays->SetPosition(0, 250);
  rays->SetColor(eng::Color::Hex(0xFFD54A, 0.8f));
  // A relative full turn every 12 seconds, without end. Linear easing keeps the speed even where
  // one turn runs into the next.
  eng::tw::Rotate(rays, 360.f, 12.f).SetEase(eng::Ease::Linear).SetLoops(-1).SetRelative();
  auto* gift = eng::Node::New<eng::Image>(content, "Gift", std::string(ui::sprite::kGift));
  gift->SetSize(270, 270);
  gift->SetPosition(0, 250);
  gift->SetPreserveAspect(true);

  Localized(ui::Label(content, "Desc", "", ui::text::kBody, {780, 130}, {0, 30}),
            TextKeys::ONLINE_GIFT_DESC);

  // Awake picks the click action by the handler string given here, so the two spellings must
  // change together.
  ui::KitButton* get =
      ui::Button(content, "btnGet", "OnClickGetCoin", GetLocaleString(TextKeys::BTN_COLLECT),
                 ui::ButtonStyle::Green, kChoiceButton);
  Localized(get->label(), TextKeys::BTN_COLLECT);
  ui::KitButton* watch = ui::Button(content, "btnWatch", "OnClickGetDoubleWatch",
                                    GetLocaleString(TextKeys::BTN_CLAIM_TRIPLE),
                                    ui::ButtonStyle::Advert, kChoiceButton, {.advertBadge = true});
  Localized(watch->label(), TextKeys::BTN_CLAIM_TRIPLE);
  Choice(content, "Default", -200.f, "coinTextDefault", GameConfig::ONLINE_REWARD, get);
  Choice(content, "Double", 200.f, "coinTextDouble", GameConfig::ONLINE_REWARD_RV, watch);

  // Goes directly under the root, because Awake looks for the toast with FindChild on the root.
  MessageDialog::Create(d.root, {0.f, -420.f});
  // Added when the tree is complete, since Awake reads its parts from it.
  return d.root->AddBehaviour<DialogOnlineReward>();
}

void DialogOnlineReward::Awake() {
  eng::Node* root = node();
  dialogTransform = root->FindChild("dialogTransform");
  // The casts give null when the node is missing or is not a text.
  coinTextDefault = dynamic_cast<eng::Text*>(root->FindDescendant("coinTextDefault"));
  coinTextDouble = dynamic_cast<eng::Text*>(root->FindDescendant("coinTextDouble"));
  if (eng::Node* toast = root->FindChild("MessageDialog"))
    messageDialog = toast->GetBehaviour<MessageDialog>();
  for (eng::Node* n : {root->FindDescendant("btnGet"), root->FindDescendant("btnWatch"),
                       root->FindDescendant("BtnClose")}) {
    // A name that was not found is null here, and the cast keeps it null, so the loop passes over
    // it.
    auto* button = dynamic_cast<eng::Button*>(n);
    if (!button) continue;
    // The handler string decides, not the node's name: a button with some other handler keeps the
    // onClick it had.
    if (button->handler() == "OnClickGetCoin")
      button->onClick = [this] { OnClickGetCoin(); };
    else if (button->handler() == "OnClickGetDoubleWatch")
      button->onClick = [this] { OnClickGetDoubleWatch(); };
    else if (button->handler() == "OnClickClose")
      button->onClick = [this] { OnClickClose(); };
  }
  // Needs dialogTransform, so it comes after the lookups.
  DialogCommon::PlayEntrance(root, dialogTransform, DialogCommon::REST_ONLINE_REWARD);
}

// Shared end of both collections. The coins are handed over before the gift is reported as
// collected, and the node goes last because this behaviour belongs to it.
void DialogOnlineReward::Pay(int amount) {
  if (dialogCb) {
    dialogCb->GiveCoinBonus({0.f, 0.f}, amount, false);
    dialogCb->OnCollectOnlineGift();
  }
  DialogCommon::DetachAndDestroy(node());
}

void DialogOnlineReward::OnClickGetCoin() {
  // Between the advert being earned and being paid the dialog is still up; without this check a
  // click then would pay the plain amount as well.
  if (givingReward) return;
  Pay(GameConfig::ONLINE_REWARD);
}

void DialogOnlineReward::OnClickGetDoubleWatch() {
  if (givingReward) return;
  // onEarned only closes the door to further collecting; the coins wait for onPaid, which goes
  // through Pay.
  offer_.Show(node(), {.toast = [this](const std::string& msg) { ShowMessage(msg); },
                       .onEarned = [this] { givingReward = true; },
                       .onPaid = [this] { Pay(GameConfig::ONLINE_REWARD_RV); }});
}

void DialogOnlineReward::OnClickClose() {
  if (AudioManager::Instance()) AudioManager::Instance()->PlayClick();
  DialogCommon::DetachAndDestroy(node());
}

// Without a toast found in Awake the message is dropped.
void DialogOnlineReward::ShowMessage(const std::string& msg) {
  if (messageDialog) messageDialog->ShowMessage(msg);
}
