// The parts and coin operations every game screen shares.
#include "app/game_screen.h"

#include "app/common_utils.h"
#include "app/user_data.h"
#include "engine/button.h"
#include "engine/log.h"
#include "engine/node.h"
#include "rewards/coin_item.h"
#include "rewards/dialog_coin_bonus.h"
#include "rewards/message_dialog.h"
#include "services/ads_manager.h"
#include "services/audio_manager.h"

// Gives game controllers their shared parts and coin operations. FindSharedParts has to run first:
// it fills the dialog layer, toast and coin widget pointers that the other methods read. Those
// methods check for null, so a screen that lacks a part skips that effect. GiveCoinBonus hands
// this screen to the reward dialog as its callback, while AddCoinAmount stores coins and redraws
// the widget.
void GameScreen::Play(void (AudioManager::*sound)()) {
  if (AudioManager::Instance) (AudioManager::Instance->*sound)();
}

void GameScreen::FindSharedParts() {
  dialogLayer = FindPart("dialogLayer");
  if (eng::Node* toast = FindPart("MessageDialog"))
    messageDialog = toast->GetBehaviour<MessageDialog>();
  if (eng::Node* coins = FindPart("CoinItem")) coinItem = coins->GetBehaviour<CoinItem>();
}

// The search starts at this node's parent, so siblings of the controller are reached as well. The
// result can be null.
eng::Node* GameScreen::FindPart(std::string_view name) const {
  // Parts that start hidden are found too.
  eng::Node* root = node()->parent() ? node()->parent() : node();
  eng::Node* part = root->FindDescendant(name);
  if (!part)
    eng::log::WarnOnce("screen-part:" + std::string(name),
                       "the game screen has no part named " + std::string(name));
  return part;
}

// Walks the subtree depth first. A button whose handler name is not in the table keeps the onClick
// it had.
void GameScreen::BindButtons(eng::Node* root, const Handlers& handlers) {
  if (!root) return;
  if (auto* button = dynamic_cast<eng::Button*>(root))
    if (auto it = handlers.find(button->handler()); it != handlers.end())
      button->onClick = it->second;
  for (const auto& child : root->children()) BindButtons(child.get(), handlers);
}

void GameScreen::RefreshCoinAmount() {
  if (coinItem) coinItem->RefreshCoinCount();
}

void GameScreen::GiveCoinBonus(eng::Vec2, int amount, bool showAdsOnComplete) {
  if (dialogLayer) DialogCoinBonus::Create(dialogLayer)->ShowBonus(this, amount, showAdsOnComplete);
}

eng::Node* GameScreen::GetCoinItem() {
  return coinItem ? coinItem->node() : nullptr;
}

void GameScreen::AddCoinAmount(int amount) {
  CommonUtils::VibrateShort();
  // The balance changes before the refresh below, and also when the screen has no coin widget.
  UserData::AddCoin(amount);
  if (coinItem) {
    coinItem->ShowBurst();
    coinItem->RefreshCoinCount();
  }
}

void GameScreen::ShowMessage(const std::string& msg) {
  if (messageDialog) messageDialog->ShowMessage(msg);
}

eng::Node* GameScreen::FindDialog(std::string_view name) const {
  if (!dialogLayer) return nullptr;
  // A destroyed dialog can still be in the child list, so it is skipped.
  for (const auto& child : dialogLayer->children())
    if (child->name() == name && !child->destroyed()) return child.get();
  return nullptr;
}

int GameScreen::OpenDialogCount() const {
  return dialogLayer ? static_cast<int>(dialogLayer->ChildCount()) : 0;
}

void GameScreen::ShowBanner() {
  if (AdsManager* ads = AdsManager::GetInstance()) ads->ShowBanner();
}

void GameScreen::MoveCoinItemInto(eng::Node* dialog) {
  if (!coinItem || !dialog) return;
  eng::Node* widget = coinItem->node();
  // Read before the move, because a new parent changes what the local position is measured from.
  const eng::Vec2 world = widget->WorldPosition();
  widget->SetParent(dialog);
  widget->SetWorldPosition(world);
}
