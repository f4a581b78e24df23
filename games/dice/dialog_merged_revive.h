// DialogMergedRevive: dice merge's revive offer ("ReviveDialog"): the shared countdown of 8 s,
// 80 coins for the first revive of a game and 160 for the second, or a rewarded advert; the give-up
// button shows in the last 3 seconds, and the countdown's end gives up without a click.
#pragma once

class IGameCallback;
class ReviveFlow;

namespace eng {
class Node;
}

class DialogMergedRevive {
 public:
  static constexpr const char* NODE_NAME = "ReviveDialog";

  // Opens the offer in dialogLayer for `screen`, priced by the revives used so far.
  static ReviveFlow* Open(eng::Node* dialogLayer, IGameCallback* screen, int reviveTimeAd,
                          int reviveTimeCoin);
};
