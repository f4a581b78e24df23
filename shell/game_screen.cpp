// The screen skeleton: shared parts, coin operations, shared buttons, returns and common state.
#include "shell/game_screen.h"

#include <algorithm>
#include <stdexcept>

#include "app/common_utils.h"
#include "app/daily_task_utils.h"
#include "app/global_manager.h"
#include "app/scene_controller.h"
#include "app/user_data.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/text.h"
#include "rewards/coin_item.h"
#include "rewards/dialog_coin_bonus.h"
#include "rewards/dialog_daily_task.h"
#include "rewards/dialog_options.h"
#include "rewards/dialog_watch_ad.h"
#include "rewards/message_dialog.h"
#include "services/ads_manager.h"
#include "services/play_service_rank.h"
#include "services/sound.h"

// Fills the shared fields and connects the buttons, so it has to run before anything else uses
// them. The badge and its count may be missing; the other three parts are reported when absent.
void GameScreen::InitScreen(const Handlers& handlers) {
  dialogLayer = Part("dialogLayer");
  messageDialog = PartBehaviour<MessageDialog>("MessageDialog");
  coinItem = PartBehaviour<CoinItem>("CoinItem");
  roundCorner = OptionalPart("roundCorner");
  questDoneText = OptionalPart<eng::Text>("questDoneText");

  // The lambdas call virtual methods, so a screen that overrides one is reached without
  // registering it again.
  Handlers all = {{"OnClickOptions", [this] { OnClickOptions(); }},
                  {"OnClickDailyTask", [this] { OnClickDailyTask(); }},
                  {"OnClickCoinItem", [this] { OnClickCoinItem(); }},
                  {"OnClickHome", [this] { OnClickHome(); }}};
  // A screen's own entry replaces the shared one of the same name.
  for (const auto& [name, handler] : handlers) all.insert_or_assign(name, handler);
  BindButtons(ScreenRoot(), all);
}

// The controller sits beside the canvas rather than above it, so searches start at its parent. A
// controller without a parent searches its own subtree.
eng::Node* GameScreen::ScreenRoot() const {
  return node()->parent() ? node()->parent() : node();
}

// The type argument is a phrase that completes the sentence, as in "the screen has no part named
// CoinItem (one without its behaviour)". The log key holds only the part's name, so a second
// problem with the same part stays quiet.
void GameScreen::ReportMissingPart(std::string_view name, std::string_view type) const {
  std::string message = "the screen has no part named " + std::string(name);
  if (!type.empty()) message += " (one " + std::string(type) + ")";
  if (failOnMissingPart) throw std::logic_error(message);
  eng::log::WarnOnce("screen-part:" + std::string(name), message);
}

// Walks the whole subtree. A button whose handler is not in the table keeps the action it had, and
// buttons created after this walk are not bound by it.
void GameScreen::BindButtons(eng::Node* root, const Handlers& handlers) {
  if (!root) return;
  if (auto* button = dynamic_cast<eng::Button*>(root))
    if (auto it = handlers.find(button->handler()); it != handlers.end())
      button->onClick = it->second;
  for (const auto& child : root->children()) BindButtons(child.get(), handlers);
}

// ---- coins ----

void GameScreen::RefreshCoinAmount() {
  if (coinItem) coinItem->RefreshCoinCount();
}

void GameScreen::RefreshDailyProgress() {
  const int ready = DailyTaskUtils::GetReadyTaskCount();
  if (roundCorner) roundCorner->SetActive(ready > 0);
  if (questDoneText) questDoneText->SetText(ready > 0 ? std::to_string(ready) : std::string());
}

void GameScreen::GiveCoinBonus(eng::Vec2, int amount, bool showAdsOnComplete) {
  if (dialogLayer) DialogCoinBonus::Create(dialogLayer)->ShowBonus(this, amount, showAdsOnComplete);
}

// The amount is passed a second time as the part already recorded as owed, so that the payment
// does not count it as a new debt.
void GameScreen::GiveOwedCoinBonus(int amount) {
  if (dialogLayer) DialogCoinBonus::Create(dialogLayer)->ShowBonus(this, amount, false, amount);
}

void GameScreen::EndGameOwingCoins(int coins, const std::function<void()>& endWrites) {
  // A negative result counts as 0. The same clamped amount goes into the store and to
  // TakeGameCoinsOwed, so the dialog and the record agree.
  gameCoinsOwed_ = std::max(0, coins);
  eng::Engine::Get().prefs().Transaction([&] {
    endWrites();
    UserData::OweCoins(gameCoinsOwed_);
  });
}

eng::Node* GameScreen::GetCoinItem() {
  return coinItem ? coinItem->node() : nullptr;
}

void GameScreen::AddCoinAmount(int amount) {
  if (config_.vibrateOnCoin) CommonUtils::VibrateShort();
  // The balance is changed before the widget refreshes, and also on a screen without a widget.
  UserData::AddCoin(amount);
  if (coinItem) {
    coinItem->ShowBurst();
    coinItem->RefreshCoinCount();
  }
}

void GameScreen::MoveCoinItemInto(eng::Node* dialog) {
  if (!coinItem || !dialog) return;
  eng::Node* widget = coinItem->node();
  // Read before the move, because the local position means another place under the new parent.
  const eng::Vec2 world = widget->WorldPosition();
  widget->SetParent(dialog);
  widget->SetWorldPosition(world);
}

// ---- shared buttons ----

void GameScreen::OnClickOptions() {
  if (!SharedDialogsAllowed()) return;
  sound::Play(config_.optionsOpenSound ? &AudioManager::PlayDialogOpen : &AudioManager::PlayClick);
  DialogOptions::Create(dialogLayer, config_.optionsDialogName)->SetGameCallBack(this);
}

void GameScreen::OnClickDailyTask() {
  if (!SharedDialogsAllowed()) return;
  sound::Play(&AudioManager::PlayDialogOpen);
  DialogDailyTask::Create(dialogLayer, DAILY_DIALOG)->SetGameCallBack(this);
}

// Unlike the two buttons above, this one does not ask SharedDialogsAllowed, so it also opens
// during moments when a screen holds the others back.
void GameScreen::OnClickCoinItem() {
  sound::Play(&AudioManager::PlayDialogOpen);
  DialogWatchAd::Create(dialogLayer, WATCH_AD_DIALOG)->OnShow(this);
}

void GameScreen::OnClickHome() {
  sound::Play(&AudioManager::PlayClick);
  SceneController::GotoIndexScene();
}

// ---- dialogs and the toast ----

void GameScreen::ShowMessage(const std::string& msg) {
  if (messageDialog) messageDialog->ShowMessage(msg);
}

eng::Node* GameScreen::FindDialog(std::string_view name) const {
  if (!dialogLayer) return nullptr;
  // A closed dialog can stay attached for a while after being marked destroyed, so it is passed
  // over and does not count as open.
  for (const auto& child : dialogLayer->children())
    if (child->name() == name && !child->destroyed()) return child.get();
  return nullptr;
}

int GameScreen::OpenDialogCount() const {
  return dialogLayer ? static_cast<int>(dialogLayer->ChildCount()) : 0;
}

void GameScreen::ShowBanner() {
  if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
}

// ---- returns ----

bool GameScreen::LeftForOwnView() {
  const AdsManager* ads = AdsManager::Instance();
  return (ads && ads->IsFullScreenAdShowing()) || PlayServiceRank::IsLeaderboardShowing() ||
         !GlobalManager::showAdOnResume;
}

// The own-view check is made both on leaving and on coming back, and either one is enough to rule
// out a real return. An advert that was showing on leaving may already be closed on return, so the
// answer from the pause has to be remembered.
void GameScreen::OnApplicationPause(bool paused) {
  if (paused) {
    leftForOwnView_ = LeftForOwnView();
    return;
  }
  const bool real = !LeftForOwnView() && !leftForOwnView_;
  // Cleared on each return, so one visit to an advert does not hide the next real return.
  leftForOwnView_ = false;
  if (real) OnRealReturn();
}

// ---- state ----

void GameScreen::WriteState(eng::JsonObject& out) const {
  // The screen writes first, so its own fields come ahead of the common ones.
  WriteScreenState(out);
  out.Add("coins", UserData::GetCoinAmount()).Add("dialogs", OpenDialogCount());
}
