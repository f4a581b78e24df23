// DialogSlideRevive: the sliding puzzle's revive offer ("ReviveDialog") on the shared revive
// flow: one revive a game for 200 coins or a rewarded advert, an 8 s countdown that runs on
// while an advert's reward is pending, and give-up from 4 s left.
#pragma once

class IGameCallback;
class ReviveFlow;

namespace eng {
class Node;
}

class DialogSlideRevive {
 public:
  static constexpr const char* NODE_NAME = "ReviveDialog";
  static constexpr float REST_Y = 50.f;

  // Opens the offer in the dialog layer for the screen, priced after the revives already used.
  static ReviveFlow* Open(eng::Node* dialogLayer, IGameCallback* screen, int reviveTimeAd,
                          int reviveTimeCoin);
};
