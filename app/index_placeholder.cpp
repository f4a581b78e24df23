// The stand-in hub: layout and the coin balance.
#include "app/index_placeholder.h"

#include <string>

#include "app/user_data.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/text.h"

namespace {

constexpr eng::Color kBackground = eng::Color::Hex(0x8FD8F8);
constexpr eng::Color kTitle = eng::Color::Hex(0x1E3A8A);
constexpr eng::Color kPill = eng::Color::Hex(0xFFFFFF, 0.85f);
constexpr eng::Color kCoin = eng::Color::Hex(0xFBBF24);
constexpr eng::Color kAmount = eng::Color::Hex(0x7C2D12);

}  // namespace

void IndexPlaceholder::Build(eng::Node& root) {
  auto* canvas = eng::Node::New(&root, "Canvas");
  canvas->SetStretch(true);
  auto* background = eng::Node::New<eng::Image>(canvas, "Background");
  background->SetStretch(true);
  background->SetColor(kBackground);

  auto* title = eng::Node::New<eng::Text>(canvas, "Title", "Puzzle Games");
  title->SetPosition(0, 420);
  title->SetSize(1000, 160);
  title->SetFontSize(110);
  title->SetBold(true);
  title->SetColor(kTitle);

  auto* coinItem = eng::Node::New<eng::Image>(canvas, "CoinItem");
  coinItem->SetPosition(0, 180);
  coinItem->SetSize(420, 120);
  coinItem->SetColor(kPill);
  coinItem->SetCornerRadius(60);
  auto* coin = eng::Node::New<eng::Image>(coinItem, "Coin");
  coin->SetPosition(-140, 0);
  coin->SetSize(84, 84);
  coin->SetColor(kCoin);
  coin->SetCornerRadius(42);
  auto* amount = eng::Node::New<eng::Text>(coinItem, "CoinText");
  amount->SetPosition(40, 0);
  amount->SetSize(280, 100);
  amount->SetFontSize(64);
  amount->SetBold(true);
  amount->SetColor(kAmount);

  eng::Node::New(&root, "GameController")->AddBehaviour<IndexPlaceholder>();
}

void IndexPlaceholder::Awake() {
  UserData::InitUserData();
  coinText_ =
      dynamic_cast<eng::Text*>(eng::SceneManager::FindTopmostIn(node()->parent(), "CoinText"));
}

void IndexPlaceholder::Start() {
  RefreshCoinCount();
}

void IndexPlaceholder::RefreshCoinCount() {
  if (coinText_) coinText_->SetText(std::to_string(UserData::GetCoinAmount()));
}
