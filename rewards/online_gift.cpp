// The online-gift widget: countdown, ready burst and collection.
#include "rewards/online_gift.h"

#include <algorithm>
#include <cstdio>

#include "app/game_config.h"
#include "app/global_manager.h"
#include "app/ui/kit.h"
#include "app/user_data.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "services/language_manager.h"
#include "services/text_keys.h"

OnlineGift* OnlineGift::Create(eng::Node* parent, eng::Vec2 position, float diameter,
                               std::string handler) {
  // A clear button: its children draw the gift, and the pressed look shrinks them all.
  ui::SurfaceLook clear;
  clear.body = eng::Color::Clear();
  auto* button = eng::Node::New<ui::KitButton>(parent, "onlineSec", clear);
  button->SetHandler(std::move(handler));
  button->SetSize(diameter, diameter);
  button->SetPosition(position);
  // The burst spins behind the gift; it is larger than the button and takes no touches.
  auto* burst = eng::Node::New<eng::Image>(button, "burstImage", std::string(ui::sprite::kBurst));
  burst->SetSize(diameter * 1.6f, diameter * 1.6f);
  burst->SetColor(ui::color::kGold);
  // A warm glow at the heart of the rays lifts the ready gift off any background.
  auto* glow = eng::Node::New<eng::Image>(burst, "Glow", std::string(ui::sprite::kGlow));
  glow->SetSize(diameter * 1.2f, diameter * 1.2f);
  glow->SetColor(eng::Color::Hex(0xFFF6C0, 0.9f));
  auto* gift = eng::Node::New<eng::Image>(button, "giftIcon", std::string(ui::sprite::kGift));
  gift->SetSize(diameter, diameter);
  gift->SetPreserveAspect(true);
  const eng::Vec2 pill{diameter * 1.05f, diameter * 0.38f};
  ui::Surface* bg = ui::Panel(button, "textBg", pill, ui::PanelStyle::Glass,
                              {0, -diameter * 0.5f - pill.y * 0.25f});
  // The text is a sibling of its background, so hiding the background keeps the time readable.
  ui::Label(button, "countDownText", GetCountDownText(GameConfig::ONLINE_GIFT_INTERVAL),
            {pill.y * 0.72f, true, ui::color::kOnColor}, {pill.x - 16.f, pill.y * 0.9f},
            bg->position());
  return button->AddBehaviour<OnlineGift>();
}

std::string OnlineGift::GetCountDownText(float timeLeft) {
  const int t = static_cast<int>(timeLeft);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", t / 60, t % 60);
  return text;
}

void OnlineGift::Awake() {
  countDownText = dynamic_cast<eng::Text*>(node()->FindDescendant("countDownText"));
  textBg = node()->FindDescendant("textBg");
  burstImage = dynamic_cast<eng::Image*>(node()->FindDescendant("burstImage"));
  giftIcon = dynamic_cast<eng::Image*>(node()->FindDescendant("giftIcon"));
  darkMode = true;
  time2NextReward = static_cast<float>(GameConfig::ONLINE_GIFT_INTERVAL);
  if (burstImage) burstImage->SetActive(false);
  ShowTextBg(false);
  if (countDownText) countDownText->SetText(GetCountDownText(time2NextReward));
}

void OnlineGift::Update(float) {
  if (IsRewardReady()) {
    // Ready stays ready until the gift is collected; the label follows a change of language.
    ShowCollect();
    return;
  }
  const float left = std::max(
      0.f, static_cast<float>(GameConfig::ONLINE_GIFT_INTERVAL) - UserData::GetOnlineTime4Gift());
  time2NextReward = left;
  if (left > 0.f) {
    if (countDownText) countDownText->SetText(GetCountDownText(left));
    if (burstImage) burstImage->SetActive(false);
    ShowTextBg(!darkMode);
  } else {
    StartBurstSpin();
    ShowCollect();
  }
}

void OnlineGift::ShowCollect() {
  // Where the time was, the gift says it can be taken.
  if (countDownText) countDownText->SetText(GetLocaleString(TextKeys::BTN_COLLECT));
  ShowTextBg(true);
}

void OnlineGift::OnGetReward() {
  GlobalManager::onlineTime4Gift = 0.f;
  time2NextReward = static_cast<float>(GameConfig::ONLINE_GIFT_INTERVAL);
  UserData::ResetOnlineTime4Gift();
  StopBurst();
  // The ten minutes show at once, not from the next frame on.
  if (countDownText) countDownText->SetText(GetCountDownText(time2NextReward));
  ShowTextBg(!darkMode);
}

void OnlineGift::SetDarkMode(bool dark) {
  darkMode = dark;
  ShowTextBg(!dark);
}

void OnlineGift::StartBurstSpin() {
  if (!burstImage) return;
  burstImage->SetActive(true);
  eng::tw::KillTarget(burstImage, true);
  burstImage->SetRotation(0.f);
  eng::tw::Rotate(burstImage, BURST_TURN, BURST_TURN_TIME)
      .SetEase(eng::Ease::Flash)
      .SetLoops(-1, eng::LoopType::Restart);
}

void OnlineGift::StopBurst() {
  if (!burstImage) return;
  eng::tw::KillTarget(burstImage, true);
  burstImage->SetActive(false);
}

void OnlineGift::ShowTextBg(bool show) {
  if (textBg) textBg->SetActive(show);
}
