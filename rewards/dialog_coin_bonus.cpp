// The coin reward dialog: its layout, the gem payments and their timed flights.
#include "rewards/dialog_coin_bonus.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/back_key.h"
#include "app/i_game_callback.h"
#include "app/ui/kit.h"
#include "app/user_data.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "rewards/coin_item.h"
#include "services/audio_manager.h"

namespace {

// The coins wait for their flight on an ellipse around the burst.
constexpr eng::Vec2 kRing{270.f, 215.f};
constexpr eng::Vec2 kGemSize{150.f, 150.f};
constexpr eng::Vec2 kFanCentre{0.f, 80.f};
constexpr float kBurstSize = 960.f;
constexpr eng::Vec2 kCountAt{0.f, -290.f};

}  // namespace

DialogCoinBonus* DialogCoinBonus::Create(eng::Node* dialogLayer) {
  eng::Node* root = eng::Node::New(dialogLayer, NODE_NAME);
  root->SetStretch(true);
  // The reward cannot be closed or tapped through: a clear backdrop takes every touch, and the
  // balance the gems fly to stays bright.
  auto* backdrop = eng::Node::New<eng::Image>(root, "Backdrop");
  backdrop->SetStretch(true);
  backdrop->SetColor(eng::Color::Clear());
  backdrop->SetRaycastTarget(true);

  auto* burst = eng::Node::New<eng::Image>(root, "burstImage", std::string(ui::sprite::kBurst));
  burst->SetSize(kBurstSize, kBurstSize);
  burst->SetPosition(kFanCentre);
  burst->SetColor(eng::Color::Hex(0xFFE45C));

  eng::Node* gems = eng::Node::New(root, "gemList");
  gems->SetPosition(kFanCentre);
  gems->SetSize(2 * kRing.x + kGemSize.x, 2 * kRing.y + kGemSize.y);
  for (int i = 1; i <= MAX_GEMS; ++i) {
    // The pieces are the balance's own coin picture: a player counts coins, not a second currency.
    auto* gem = eng::Node::New<eng::Image>(gems, std::to_string(i), std::string(ui::sprite::kCoin));
    gem->SetSize(kGemSize);
    gem->SetPreserveAspect(true);
  }

  eng::Node* group = eng::Node::New(root, "CountGroup");
  group->SetPosition(kCountAt);
  group->SetSize(520, 170);
  // A coin beside the amount; the pill is dark enough for the gold to read over the burst.
  ui::Surface* pill = ui::Panel(group, "CountPill", {460, 150}, ui::PanelStyle::Glass);
  ui::SurfaceLook look = pill->look();
  look.body = ui::color::kToast;
  pill->SetLook(look);
  auto* coin = eng::Node::New<eng::Image>(pill, "CountCoin", std::string(ui::sprite::kCoin));
  coin->SetSize(118, 118);
  coin->SetPreserveAspect(true);
  coin->SetPosition(-150, 0);
  ui::Label(pill, "countLabel", "", {104.f, true, ui::color::kGold}, {300, 130}, {55, 0});

  // Coins on their way cannot be sent back.
  BackAction::Ignore(root);
  return root->AddBehaviour<DialogCoinBonus>();
}

std::vector<int> DialogCoinBonus::GemPayments(int coinAmount) {
  const int gems = coinAmount < FEW_GEMS_BELOW ? FEW_GEMS : MAX_GEMS;
  const int per = std::max(1, coinAmount / gems + 1);
  std::vector<int> payments;
  int left = coinAmount;
  for (int i = 0; i < gems; ++i) {
    const int pay = std::min(left, per);
    payments.push_back(pay);
    left -= pay;
  }
  return payments;
}

float DialogCoinBonus::GemLandingTime(int gem) {
  return (gem - 1) * GEM_STAGGER + GEM_POP_TIME + GEM_HOLD_TIME + GEM_FLIGHT_TIME;
}

void DialogCoinBonus::Awake() {
  gemList = node()->FindDescendant("gemList");
  burstImage = dynamic_cast<eng::Image*>(node()->FindDescendant("burstImage"));
  countLabel = dynamic_cast<eng::Text*>(node()->FindDescendant("countLabel"));
  countGroup = node()->FindDescendant("CountGroup");
  if (gemList)
    for (const auto& gem : gemList->children()) gem->SetScale(0.f);
  if (burstImage) burstImage->SetScale(0.f);
  if (countLabel) countLabel->SetText("");
}

void DialogCoinBonus::PlaceGems(int count) {
  constexpr float kPi = 3.14159265f;
  for (int i = 0; i < count; ++i) {
    eng::Node* gem = gemList->FindChild(std::to_string(i + 1));
    if (!gem) continue;
    // Clockwise from the top, each gem tilted a little the other way from its neighbour.
    const float angle = kPi * 0.5f - 2.f * kPi * static_cast<float>(i) / static_cast<float>(count);
    gem->SetPosition(kRing.x * std::cos(angle), kRing.y * std::sin(angle));
    gem->SetRotation(i % 2 == 0 ? -14.f : 12.f);
  }
}

eng::Vec2 DialogCoinBonus::TargetInGemList() const {
  eng::Node* coinItem = dialogCb ? dialogCb->GetCoinItem() : nullptr;
  eng::Node* coin = coinItem ? coinItem->FindDescendant(CoinItem::COIN_NODE) : nullptr;
  if (!coin) {
    eng::log::WarnOnce("coin-bonus-target", "the paying screen has no \"Coin\" to fly gems to");
    return {0.f, 0.f};
  }
  return gemList->WorldToLocal(coin->WorldPosition());
}

eng::Vec2 DialogCoinBonus::LandedSize() const {
  eng::Node* coinItem = dialogCb ? dialogCb->GetCoinItem() : nullptr;
  eng::Node* coin = coinItem ? coinItem->FindDescendant(CoinItem::COIN_NODE) : nullptr;
  if (!coin) return GEM_LANDED_SIZE;
  // A flying coin lands as large as the balance's coin, whatever the two layers' scales.
  const eng::Vec2 scale = coin->WorldScale(), own = gemList->WorldScale();
  return {coin->size().x * scale.x / own.x, coin->size().y * scale.y / own.y};
}

void DialogCoinBonus::ShowBonus(IGameCallback* cb, int coinAmount, bool showAdsOnComplete,
                                int alreadyOwed) {
  if (AudioManager::Instance()) AudioManager::Instance()->PlayGemShow();
  dialogCb = cb;
  showAds = showAdsOnComplete;
  UserData::OweCoins(coinAmount - alreadyOwed);
  if (!gemList || !dialogCb) {
    // Still owed, so paid at the next start.
    eng::log::WarnOnce("coin-bonus-unpaid", "a coin reward had no gems or no screen to pay");
    node()->Destroy();
    return;
  }
  const std::vector<int> payments = GemPayments(coinAmount);
  const int gems = static_cast<int>(payments.size());
  if (countLabel) countLabel->SetText("+" + std::to_string(coinAmount));
  const eng::Vec2 target = TargetInGemList();
  const eng::Vec2 landed = LandedSize();
  PlaceGems(gems);

  for (int i = 1; i <= gems; ++i) {
    auto* gem = gemList->FindChild(std::to_string(i));
    if (!gem) continue;
    const int pay = payments[i - 1];
    const bool last = i == gems;
    const float start = (i - 1) * GEM_STAGGER;
    eng::tw::NewSequence()
        .AppendInterval(start)
        .Append(eng::tw::Scale(gem, 1.f, GEM_POP_TIME).SetEase(eng::Ease::OutBack))
        .AppendInterval(GEM_HOLD_TIME)
        .Append(eng::tw::Resize(gem, landed, GEM_FLIGHT_TIME))
        .Join(eng::tw::Rotate(gem, 0.f, GEM_FLIGHT_TIME))
        .Join(eng::tw::Move(gem, target, GEM_FLIGHT_TIME))
        .AppendCallback([this, gem, pay, last] {
          // The gem has arrived: it disappears into the balance.
          gem->SetActive(false);
          OnGemMoveDone(pay, last);
        })
        .SetTarget(gem);
  }

  if (burstImage) {
    eng::tw::NewSequence()
        .Append(
            eng::tw::Scale(burstImage, BURST_SCALE, BURST_GROW_TIME).SetEase(eng::Ease::OutBack))
        .Append(eng::tw::Scale(burstImage, 0.f, BURST_SHRINK_TIME).SetEase(eng::Ease::InBack))
        .SetTarget(burstImage);
  }
  if (countGroup)
    eng::tw::Fade(countGroup, 0.f, COUNT_FADE_TIME)
        .SetDelay((gems - 1) * GEM_STAGGER + GEM_POP_TIME + GEM_HOLD_TIME);
}

void DialogCoinBonus::OnGemMoveDone(int coinAdd, bool lastGem) {
  if (AudioManager::Instance()) AudioManager::Instance()->PlayCoinGet();
  // The gem's coins and the owed amount change together.
  eng::Engine::Get().prefs().Transaction([&] {
    if (dialogCb) dialogCb->AddCoinAmount(coinAdd);
    UserData::SettleOwedCoins(coinAdd);
  });
  if (lastGem) OnBonusComplete();
}

void DialogCoinBonus::OnBonusComplete() {
  IGameCallback* cb = dialogCb;
  const bool ads = showAds;
  if (cb) cb->OnCoinBonusComplete(ads);
  node()->Destroy();
}
