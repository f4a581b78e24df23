// DialogBlockBreak: the hammer's offer ("BlockBreakDialog"): watch a rewarded advert to break a
// wide block into single cells, shown as the block and the cells it becomes.
#pragma once

#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "rewards/rewarded_offer.h"

namespace eng {
class Node;
}

class DialogBlockBreak : public eng::Behaviour {
 public:
  static constexpr const char* NODE_NAME = "BlockBreakDialog";
  static constexpr float ENTRANCE_FROM_Y = 520.f;
  static constexpr float REST_Y = 220.f;
  static constexpr float ENTRANCE_TIME = 0.7f;
  // From the advert's reward to the break.
  static constexpr float BREAK_DELAY = 0.5f;

  struct Events {
    std::function<void(const std::string& message)> toast;
    // The advert was watched: break the block.
    std::function<void()> broken;
  };

  eng::Node* dialogTransform = nullptr;
  eng::Node* blockLargeRect = nullptr;
  eng::Node* blockSmallRect = nullptr;
  bool givingReward = false;

  // Builds the dialog as the last child of dialogLayer, with its entrance.
  static DialogBlockBreak* Create(eng::Node* dialogLayer);
  // The block (its width and colour) and its single cells.
  void OnShow(int width, int color, Events events);
  void OnClickWatch();
  void OnClickClose();

 private:
  Events events_;
  RewardedOffer offer_{{.rewardDelay = BREAK_DELAY, .clickWhenNotReady = false}};
};
