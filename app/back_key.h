// The back key's way down: the topmost open dialog first, then the screen, and only then the app's
// own double-press exit.
#pragma once

#include <functional>

#include "engine/behaviour.h"

namespace eng {
class Node;
}

// What a dialog (or a full-screen view) does on the back key while it is the topmost one. A dialog
// without one has back press its close button ("BtnClose"); one with neither ignores back.
class BackAction : public eng::Behaviour {
 public:
  // Empty: back is ignored (a reward being counted must not be dismissed).
  std::function<void()> onBack;

  // Declares on `dialog` (its root) what back does; replaces an earlier declaration.
  static void Set(eng::Node* dialog, std::function<void()> onBack);
  static void Ignore(eng::Node* dialog);
};

// A screen's answer to the back key when no dialog is open, on its "GameController".
class IBackTarget {
 public:
  virtual ~IBackTarget() = default;
  virtual void OnBackKey() = 0;
};

namespace back_key {

// The topmost open dialog: the last drawn active child of a dialog layer ("dialogLayer"), or of
// any active node carrying a BackAction, over the scene, the persistent objects and the overlay.
eng::Node* TopDialog();
// One press of the back key: the top dialog's action, else the screen's. False when neither took
// it (no dialog and no screen that answers back).
bool Dispatch();

}  // namespace back_key
