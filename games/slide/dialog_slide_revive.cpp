// The sliding puzzle's revive offer: the shared flow with this game's price and rules.
#include "games/slide/dialog_slide_revive.h"

#include "engine/node.h"
#include "games/slide/rules/utils_slide.h"
#include "rewards/revive_flow.h"
#include "rewards/revive_layout.h"
#include "services/text_keys.h"

// Opens the revive offer in one call: it gathers this game's prices, timings and handler names in
// a config, builds the nodes from it, attaches the shared flow and starts it. The screen gets its
// answers through IGameCallback.
ReviveFlow* DialogSlideRevive::Open(eng::Node* dialogLayer, IGameCallback* screen, int reviveTimeAd,
                                    int reviveTimeCoin) {
  const ReviveConfig config{.prices = {UtilsSlide::RevivePrice(0), UtilsSlide::RevivePrice(1)},
                            .giveUpShownAt = 4,
                            .giveUpFadeTime = 0.3f,
                            .stopCountdownOnReward = false,
                            .clickWhenTimedOut = false,
                            .coinReviveNextFrame = true,
                            .notEnoughCoinsKey = TextKeys::MESSAGE_NO_ENOUGH_COIN,
                            .coinHandler = "OnClickReviveCoin",
                            .watchHandler = "OnClickReviveAd",
                            .giveUpHandler = "OnClickGiveUp"};
  // The layout and the flow take the same config, so the prices and handler names cannot differ
  // between them.
  eng::Node* root = ReviveLayout::Build(dialogLayer, NODE_NAME, config,
                                        {.rest = {0.f, REST_Y}, .enterFromBelowScreen = true});
  auto* flow = root->AddBehaviour<ReviveFlow>(config);
  // Set before OnShow, so that whatever the flow reports once it is running finds its receiver.
  flow->gameCallback = screen;
  flow->OnShow(reviveTimeAd, reviveTimeCoin);
  return flow;
}
