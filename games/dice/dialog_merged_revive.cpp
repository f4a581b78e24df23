// The dice merge revive offer on the shared revive flow.
#include "games/dice/dialog_merged_revive.h"

#include "engine/node.h"
#include "games/dice/rules/utils_merged.h"
#include "rewards/revive_flow.h"
#include "rewards/revive_layout.h"

// Puts this game's prices, timing and handler names in one ReviveConfig, which both builds the
// nodes and creates the ReviveFlow on their root, then starts that flow with the revive counts
// passed in.
ReviveFlow* DialogMergedRevive::Open(eng::Node* dialogLayer, IGameCallback* screen,
                                     int reviveTimeAd, int reviveTimeCoin) {
  const ReviveConfig config{
      .prices = {UtilsMerged::RevivePrice(0, 0), UtilsMerged::RevivePrice(0, 1)},
      .giveUpShownAt = 3,
      .giveUpFadeTime = 0.3f,
      .clockSound = false,
      .clickWhenTimedOut = false,
      .coinHandler = "OnClickReviveCoin",
      .watchHandler = "OnClickReviveAd",
      .giveUpHandler = "OnClickGiveUp"};
  eng::Node* root = ReviveLayout::Build(dialogLayer, NODE_NAME, config,
                                        {.rest = {0.f, 50.f}, .enterFromBelowScreen = true});
  auto* flow = root->AddBehaviour<ReviveFlow>(config);
  // The screen is set before OnShow, so the flow has its callback when the countdown starts.
  flow->gameCallback = screen;
  flow->OnShow(reviveTimeAd, reviveTimeCoin);
  return flow;
}
