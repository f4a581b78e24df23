// The drop numbers revive offer: the shared flow with this game's price ladder.
#include "games/drop/dialog_revive2048.h"

#include "engine/node.h"
#include "rewards/revive_flow.h"
#include "rewards/revive_layout.h"

ReviveFlow* DialogRevive2048::Open(eng::Node* dialogLayer, IGameCallback* screen, int reviveTimeAd,
                                   int reviveTimeCoin) {
  const ReviveConfig config{.prices = {50, 100, 200, 400}};
  eng::Node* root = ReviveLayout::Build(dialogLayer, NODE_NAME, config);
  auto* flow = root->AddBehaviour<ReviveFlow>(config);
  flow->gameCallback = screen;
  flow->OnShow(reviveTimeAd, reviveTimeCoin);
  return flow;
}
