// Finding the topmost dialog and handing it the back key.
#include "app/back_key.h"

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace {

constexpr const char* kDialogLayer = "dialogLayer";
constexpr const char* kCloseButton = "BtnClose";

void Walk(eng::Node* node, eng::Node*& top) {
  if (!node->active()) return;
  const bool inLayer = node->parent() && node->parent()->name() == kDialogLayer;
  if (inLayer || node->GetBehaviour<BackAction>()) top = node;
  for (const auto& child : node->children()) Walk(child.get(), top);
}

// The dialog's own close button, not one of a dialog inside it.
eng::Button* CloseButtonOf(eng::Node* dialog) {
  eng::Button* found = nullptr;
  std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
    if (found || !n->active()) return;
    if (n->name() == kDialogLayer) return;
    if (auto* b = dynamic_cast<eng::Button*>(n); b && n->name() == kCloseButton) {
      found = b;
      return;
    }
    for (const auto& child : n->children()) walk(child.get());
  };
  walk(dialog);
  return found;
}

}  // namespace

void BackAction::Set(eng::Node* dialog, std::function<void()> onBack) {
  if (!dialog) return;
  BackAction* action = dialog->GetBehaviour<BackAction>();
  if (!action) action = dialog->AddBehaviour<BackAction>();
  action->onBack = std::move(onBack);
}

void BackAction::Ignore(eng::Node* dialog) {
  Set(dialog, {});
}

namespace back_key {

eng::Node* TopDialog() {
  eng::Node* top = nullptr;
  for (eng::Node* root : eng::Engine::Get().scenes().Roots()) Walk(root, top);
  return top;
}

bool Dispatch() {
  if (eng::Node* dialog = TopDialog()) {
    if (BackAction* action = dialog->GetBehaviour<BackAction>()) {
      // A copy: the action may close the dialog, and the behaviour with it.
      auto onBack = action->onBack;
      if (onBack) onBack();
    } else if (eng::Button* close = CloseButtonOf(dialog); close && close->Visible()) {
      // As a tap on it would: a close that is not interactable now does nothing.
      close->OnClick({});
    }
    return true;
  }
  eng::Node* controller = eng::Engine::Get().scenes().FindTopmost("GameController");
  if (!controller) return false;
  for (const auto& behaviour : controller->behaviours())
    if (auto* target = dynamic_cast<IBackTarget*>(behaviour.get())) {
      target->OnBackKey();
      return true;
    }
  return false;
}

}  // namespace back_key
