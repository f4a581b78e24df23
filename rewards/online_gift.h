// OnlineGift: the online-gift widget. It counts the ten minutes of focused app time down in
// minutes and seconds and, once they are used up, says "Collect" and spins a light burst until the
// gift is collected.
#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

class OnlineGift : public eng::Behaviour {
 public:
  // One turn of the ready burst.
  static constexpr float BURST_TURN = 60.f;
  static constexpr float BURST_TURN_TIME = 0.8f;

  eng::Text* countDownText = nullptr;
  eng::Node* textBg = nullptr;
  eng::Image* burstImage = nullptr;
  eng::Image* giftIcon = nullptr;
  // Seconds left; 0 or less means ready.
  float time2NextReward = 0.f;
  // In dark mode the text background stays hidden.
  bool darkMode = true;

  // Builds the widget as a button bound to handler: the burst, the gift picture and the countdown
  // in its pill below; diameter is the gift's size.
  static OnlineGift* Create(eng::Node* parent, eng::Vec2 position, float diameter = 150.f,
                            std::string handler = "OnClickOnlineGift");

  // "mm:ss" of the whole seconds of timeLeft: 600 gives 10:00, 599.9 gives 09:59.
  static std::string GetCountDownText(float timeLeft);

  // Dark mode, ten minutes to go, burst hidden, 10:00.
  void Awake() override;
  // Follows the online time kept by UserData until the gift is ready.
  void Update(float dt) override;

  bool IsRewardReady() const { return time2NextReward <= 0.f; }
  // The gift was collected: the online time starts again from 0 (and is written).
  void OnGetReward();
  void SetDarkMode(bool dark);

 private:
  void StartBurstSpin();
  void ShowCollect();
  void StopBurst();
  void ShowTextBg(bool show);
};
