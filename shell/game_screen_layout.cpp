// The shared frame of the game screens.
#include "shell/game_screen_layout.h"

#include "app/ui/kit.h"
#include "engine/node.h"
#include "rewards/message_dialog.h"

// Builds the shared node tree that a screen's own content is hung in. The calls have an order:
// Begin makes the stretched canvas and its background, the screen adds its nodes to the returned
// canvas, and End comes last, so that its layers follow that content as later children.
eng::Node* GameScreenLayout::Anchored(eng::Node* parent, const char* name, eng::Vec2 anchor,
                                      eng::Vec2 at) {
  auto* node = eng::Node::New(parent, name);
  node->SetAnchor(anchor);
  node->SetSize(0, 0);
  node->SetPosition(at);
  return node;
}

eng::Node* GameScreenLayout::Begin(eng::Node& root) {
  eng::Node* canvas = eng::Node::New(&root, "Canvas");
  canvas->SetStretch(true);
  ui::ScreenBackground(canvas);
  return canvas;
}

void GameScreenLayout::End(eng::Node* canvas, eng::Vec2 toastAnchor, float toastY) {
  auto* layer = eng::Node::New(canvas, "dialogLayer");
  layer->SetStretch(true);
  layer->SetBlocksWhenOccupied(true);
  auto* popups = eng::Node::New(canvas, "popupLayer");
  popups->SetStretch(true);
  // Above the dialogs, so a toast is read over whatever is open.
  eng::Node* anchor = Anchored(canvas, "ToastAnchor", toastAnchor);
  // The parent has zero size, so the offset counts from the anchor point itself: by default 150 +
  // 290 = 440 above the bottom centre.
  MessageDialog::Create(anchor, {0, toastY});
}
