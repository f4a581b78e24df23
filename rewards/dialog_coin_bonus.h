// DialogCoinBonus: the coin reward dialog every reward is paid through. A fan of coins (the "gems"
// of the reward: the balance's own coin picture) pops up and flies into the paying screen's coin
// balance, adding the coins piece by piece as they land.
#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

class IGameCallback;

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

class DialogCoinBonus : public eng::Behaviour {
 public:
  static constexpr const char* NODE_NAME = "DialogCoinBonus";
  // Rewards below this amount use the smaller fan.
  static constexpr int FEW_GEMS_BELOW = 50;
  static constexpr int FEW_GEMS = 6;
  static constexpr int MAX_GEMS = 8;
  // Each gem starts this much after the one before.
  static constexpr float GEM_STAGGER = 0.05f;
  static constexpr float GEM_POP_TIME = 0.3f;
  static constexpr float GEM_HOLD_TIME = 1.f;
  static constexpr float GEM_FLIGHT_TIME = 0.5f;
  // A coin's size when it reaches the balance, when the balance's coin cannot be measured.
  static constexpr eng::Vec2 GEM_LANDED_SIZE{133.f, 133.f};
  static constexpr float BURST_SCALE = 1.1f;
  static constexpr float BURST_GROW_TIME = 0.4f;
  static constexpr float BURST_SHRINK_TIME = 1.1f;
  static constexpr float COUNT_FADE_TIME = 0.3f;

  // The panel holding the gems "1" to "8".
  eng::Node* gemList = nullptr;
  eng::Image* burstImage = nullptr;
  eng::Text* countLabel = nullptr;
  // The group the amount fades out with.
  eng::Node* countGroup = nullptr;
  bool showAds = false;
  IGameCallback* dialogCb = nullptr;

  // Builds the dialog as the last child of dialogLayer; call ShowBonus next.
  static DialogCoinBonus* Create(eng::Node* dialogLayer);

  // What each gem of a reward pays, in landing order: 6 gems below 50 coins, else 8; each pays
  // amount / gems + 1 (at least 1) until the amount is used up, so the last ones may pay 0.
  static std::vector<int> GemPayments(int coinAmount);
  // Seconds from ShowBonus until gem i (1-based) lands.
  static float GemLandingTime(int gem);

  // Every gem scaled to 0, the burst too, the amount empty.
  void Awake() override;

  // Pays coinAmount into cb's balance ("Coin" under cb->GetCoinItem()); after the last gem reports
  // OnCoinBonusComplete(showAdsOnComplete) and destroys the dialog. The reward is recorded as owed
  // in the store at once (less alreadyOwed, which the screen recorded with what earned it) and each
  // landing gem takes its share off, so a kill before the last gem loses no coin.
  void ShowBonus(IGameCallback* cb, int coinAmount, bool showAdsOnComplete, int alreadyOwed = 0);
  // A gem landed: coin sound and its share added through the callback.
  void OnGemMoveDone(int coinAdd, bool lastGem);
  void OnBonusComplete();

 private:
  // Where the gems fly to, in gemList's space.
  eng::Vec2 TargetInGemList() const;
  // The balance coin's size in the gem list's units.
  eng::Vec2 LandedSize() const;
  void PlaceGems(int count);
};
