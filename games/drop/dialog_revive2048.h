// DialogRevive2048: the drop numbers revive offer ("ReviveDialog"), on the shared revive flow: 50,
// 100, 200 and 400 coins for the first to the fourth revive of a game, or a rewarded advert; the
// countdown of 8 s gives up.
#pragma once

class IGameCallback;
class ReviveFlow;

namespace eng {
class Node;
}

class DialogRevive2048 {
 public:
  static constexpr const char* NODE_NAME = "ReviveDialog";

  // Builds the offer in the dialog layer for the revives used so far and starts its countdown.
  static ReviveFlow* Open(eng::Node* dialogLayer, IGameCallback* screen, int reviveTimeAd,
                          int reviveTimeCoin);
};
