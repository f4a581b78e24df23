// GameScreen: the skeleton every screen (the hub and each game) stands on: its parts looked up
// once, typed, within the screen; the dialog layer, toast, coin widget and daily-task badge; the
// coin operations of the screen contract; the shared buttons (options, daily tasks, coins, home)
// bound once; the real-return hook; the common `state` fields.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/back_key.h"
#include "app/i_game_callback.h"
#include "engine/behaviour.h"
#include "engine/inspect.h"
#include "engine/node.h"

class AudioManager;
class CoinItem;
class DialogOptions;
class MessageDialog;

namespace eng {
class Text;
}

// What the shared buttons do on a screen.
struct ScreenConfig {
  // The options dialog's name in the dialog layer ("OptionDialog"; drop numbers "OptionsDialog").
  const char* optionsDialogName = "OptionDialog";
  // The options button's sound: the click, or the dialog-open sound.
  bool optionsOpenSound = false;
  // A gem landing buzzes (not on the hub).
  bool vibrateOnCoin = true;
};

// A screen's controller derives from it, lives on "GameController", and calls InitScreen when it is
// created. The shared parts are the nodes GameScreenLayout (and the hub's layout) build:
// "dialogLayer", "MessageDialog", "CoinItem", and where the screen has it the badge "roundCorner"
// with its count "questDoneText".
class GameScreen : public eng::Behaviour,
                   public IGameCallback,
                   public IBackTarget,
                   public eng::Inspectable {
 public:
  using Handlers = std::map<std::string, std::function<void()>, std::less<>>;
  static constexpr const char* DAILY_DIALOG = "DailyDialog";
  static constexpr const char* WATCH_AD_DIALOG = "WatchAdDialog";

  // When set (tests set it), a missing part throws instead of being reported in the log.
  static inline bool failOnMissingPart = false;

  eng::Node* dialogLayer = nullptr;
  MessageDialog* messageDialog = nullptr;
  CoinItem* coinItem = nullptr;
  // The daily-task badge and its count, where the screen has them.
  eng::Node* roundCorner = nullptr;
  eng::Text* questDoneText = nullptr;

  explicit GameScreen(ScreenConfig config = {}) : config_(config) {}

  // ---- IGameCallback: what every screen does the same way ----
  void RefreshCoinAmount() override;
  // The badge shows the number of tasks ready to collect, hidden at 0.
  void RefreshDailyProgress() override;
  // Opens the coin reward dialog in the dialog layer; the position is not used.
  void GiveCoinBonus(eng::Vec2 worldPos, int amount, bool showAdsOnComplete) override;
  // The same for a reward the screen recorded as owed when it was earned (UserData::OweCoins).
  void GiveOwedCoinBonus(int amount);
  // Ends a game for good: what `endWrites` stores (the cleared game, its end mark) and the game's
  // coins, recorded as owed, in one store transaction, so a kill before they land loses none and
  // the next start pays them.
  void EndGameOwingCoins(int coins, const std::function<void()>& endWrites);
  // The coins owed from the game's end, handed once to its game-over dialog
  // (GameOverFlow::coinsOwed) so its payment counts them in rather than owing them again.
  int TakeGameCoinsOwed() { return std::exchange(gameCoinsOwed_, 0); }
  eng::Node* GetCoinItem() override;
  // A short vibration (not on the hub), the coins added, the widget's burst and balance.
  void AddCoinAmount(int amount) override;

  // ---- the shared buttons, bound by InitScreen ----
  // Each is ignored while SharedDialogsAllowed() is false (the coin widget always works).
  // Click (or dialog-open) sound; the options dialog with this screen as its callback.
  virtual void OnClickOptions();
  // Dialog-open sound; the daily-task dialog with this screen as its callback.
  virtual void OnClickDailyTask();
  // Dialog-open sound; the watch-advert offer paying into this screen.
  virtual void OnClickCoinItem();
  // Click sound; back to the hub.
  virtual void OnClickHome();
  // The back key with no dialog open: what the home button does (the hub quits on a double
  // press instead).
  void OnBackKey() override { OnClickHome(); }

  // The toast.
  void ShowMessage(const std::string& msg);
  // The open dialog of that name (a child of the dialog layer), or nullptr.
  eng::Node* FindDialog(std::string_view name) const;
  bool IsDialogOpen(std::string_view name) const { return FindDialog(name) != nullptr; }
  int OpenDialogCount() const;
  // The bottom banner, as every screen shows it when it starts.
  static void ShowBanner();
  // Moves the coin widget into a dialog (the end-of-game dialog pays into it), keeping where it
  // is drawn, and above the dialog's own parts.
  void MoveCoinItemInto(eng::Node* dialog);

  // The common `state` fields ("coins", "dialogs") after the screen's own.
  void WriteState(eng::JsonObject& out) const final;
  // Tracks the app's leaving and return; a real return calls OnRealReturn.
  void OnApplicationPause(bool paused) override;

 protected:
  // Looks up the shared parts and binds the shared buttons and the screen's own.
  void InitScreen(const Handlers& handlers = {});
  // Whether the options and daily-task buttons work now.
  virtual bool SharedDialogsAllowed() const { return true; }
  // The app came back from the background, not from its own advert, leaderboard screen, share
  // sheet or store page.
  virtual void OnRealReturn() {}
  // The screen's own `state` fields.
  virtual void WriteScreenState(eng::JsonObject& out) const = 0;

  // The part of that name within the screen (hidden parts included), of type T (a node type).
  // A missing part is reported once, or throws when failOnMissingPart is set; the screen then
  // gets a detached stand-in, so no use needs a null check.
  template <typename T = eng::Node>
  T* Part(std::string_view name);
  // The behaviour B on the part of that name (nullptr, reported, when missing).
  template <typename B>
  B* PartBehaviour(std::string_view name);
  // A part the screen may lack: nullptr without a report.
  template <typename T = eng::Node>
  T* OptionalPart(std::string_view name) const {
    return dynamic_cast<T*>(ScreenRoot()->FindDescendant(name));
  }
  // Every button under root bound to a handler of the table calls it.
  static void BindButtons(eng::Node* root, const Handlers& handlers);
  eng::Node* ScreenRoot() const;

 private:
  void ReportMissingPart(std::string_view name, std::string_view type) const;
  // The app left for one of its own full-screen views (its advert, leaderboards, share, store).
  static bool LeftForOwnView();

  ScreenConfig config_;
  bool leftForOwnView_ = false;
  std::vector<eng::NodePtr> standIns_;
  int gameCoinsOwed_ = 0;
};

template <typename T>
T* GameScreen::Part(std::string_view name) {
  eng::Node* found = ScreenRoot()->FindDescendant(name);
  if (auto* part = dynamic_cast<T*>(found)) return part;
  ReportMissingPart(name, found ? "of another type" : "");
  if constexpr (std::is_default_constructible_v<T>) {
    auto standIn = std::make_shared<T>();
    standIn->SetName(std::string(name));
    standIns_.push_back(standIn);
    return standIn.get();
  } else {
    return nullptr;
  }
}

template <typename B>
B* GameScreen::PartBehaviour(std::string_view name) {
  eng::Node* found = ScreenRoot()->FindDescendant(name);
  B* behaviour = found ? found->GetBehaviour<B>() : nullptr;
  if (!behaviour) ReportMissingPart(name, found ? "without its behaviour" : "");
  return behaviour;
}
