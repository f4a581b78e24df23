// The stand-in hub: layout and the coin balance.
#include "app/index_placeholder.h"

#include <string>

#include "app/ui/kit.h"
#include "app/user_data.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"

// Shows a title and the coin balance. Build creates the canvas before the controller node, so the
// badge exists when Awake searches for its text under their common parent. Awake also initialises
// the user data, which has to happen before Start reads the balance through RefreshCoinCount.
void IndexPlaceholder::Build(eng::Node& root) {
  auto* canvas = eng::Node::New(&root, "Canvas");
  canvas->SetStretch(true);
  ui::ScreenBackground(canvas);
  ui::Label(canvas, "Title", "Puzzle Games", ui::text::kTitle, {900, 160}, {0, 420});
  ui::CoinBadge(canvas, {}, {420, 120}, {0, 180});

  eng::Node::New(&root, "GameController")->AddBehaviour<IndexPlaceholder>();
}

void IndexPlaceholder::Awake() {
  UserData::InitUserData();
  coinText_ = dynamic_cast<eng::Text*>(
      eng::SceneManager::FindTopmostIn(node()->parent(), "coinAmountText"));
}

void IndexPlaceholder::Start() {
  RefreshCoinCount();
}

void IndexPlaceholder::RefreshCoinCount() {
  if (coinText_) coinText_->SetText(std::to_string(UserData::GetCoinAmount()));
}
