// GameScreen: what every game screen's controller shares: its dialog layer, toast, coin widget and
// banner, the coin operations of the screen contract, and the binding of its buttons by handler.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "app/i_game_callback.h"
#include "engine/behaviour.h"

class AudioManager;
class CoinItem;
class MessageDialog;

namespace eng {
class Node;
}

// A game controller derives from it and calls FindSharedParts when it is created. The parts are the
// nodes GameScreenLayout builds: "dialogLayer", "MessageDialog" and "CoinItem".
class GameScreen : public eng::Behaviour, public IGameCallback {
 public:
  using Handlers = std::map<std::string, std::function<void()>, std::less<>>;

  eng::Node* dialogLayer = nullptr;
  MessageDialog* messageDialog = nullptr;
  CoinItem* coinItem = nullptr;

  // A sound of the audio service, when there is one (tests run without).
  static void Play(void (AudioManager::*sound)());

  // ---- IGameCallback: the coin operations every game screen does the same way ----
  void RefreshCoinAmount() override;
  // Opens the coin reward dialog in the dialog layer; the position is not used.
  void GiveCoinBonus(eng::Vec2 worldPos, int amount, bool showAdsOnComplete) override;
  eng::Node* GetCoinItem() override;
  // A short vibration, the coins added, the widget's burst and balance.
  void AddCoinAmount(int amount) override;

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

 protected:
  // Looks up the shared parts under the scene root; a missing part is reported once.
  void FindSharedParts();
  // The first node of that name under the scene root (active or not), reported once when
  // missing.
  eng::Node* FindPart(std::string_view name) const;
  // Every button under root bound to a handler of the table calls it.
  static void BindButtons(eng::Node* root, const Handlers& handlers);
};
