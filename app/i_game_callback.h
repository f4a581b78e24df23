// The contract through which shared and game dialogs call back into the screen that opened them.
#pragma once

#include "engine/math.h"

namespace eng {
class Node;
}

// Implemented by the hub, the game controllers and the end-of-game dialogs. Every operation has an
// empty default, so an implementer overrides only what it uses; an operation a screen has no use
// for does nothing. Declared in slot order.
class IGameCallback {
 public:
  virtual ~IGameCallback() = default;

  // 0: a dialog opened by this screen closed.
  virtual void OnDialogClosed() {}
  // 1: redraw the coin balance.
  virtual void RefreshCoinAmount() {}
  // 2: redraw the daily-task badge.
  virtual void RefreshDailyProgress() {}
  // 3: start the game anew.
  virtual void OnRestart() {}
  // 4: the player declined a revive: end the game.
  virtual void OnGiveUp() {}
  // 5: a revive paid with coins (true) or an advert (false).
  virtual void OnRevived(bool /*useCoin*/) {}
  // 6: the next-number preview offer was taken (drop numbers).
  virtual void OnRefreshNextBuff(bool /*useCoin*/) {}
  // 7: pay a coin reward through this screen's coin reward dialog; worldPos is not used.
  virtual void GiveCoinBonus(eng::Vec2 /*worldPos*/, int /*amount*/, bool /*showAdsOnComplete*/) {}
  // 8: the coin balance node; coin rewards fly to its child "Coin".
  virtual eng::Node* GetCoinItem() { return nullptr; }
  // 9: one gem of a coin reward landed.
  virtual void AddCoinAmount(int /*amount*/) {}
  // 10: the last gem landed; the flag is the showAdsOnComplete given to GiveCoinBonus.
  virtual void OnCoinBonusComplete(bool /*defaultReward*/) {}
  // 11: the online gift was collected.
  virtual void OnCollectOnlineGift() {}
};
