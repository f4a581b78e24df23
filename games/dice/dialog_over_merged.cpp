// Dice merge's end-of-game dialog: the shared flow with this game's reward.
#include "games/dice/dialog_over_merged.h"

#include "engine/node.h"
#include "games/dice/rules/utils_merged.h"
#include "rewards/game_over_layout.h"
#include "services/text_keys.h"

namespace {

// Starts from the default GameOverConfig and overrides only the coin reward and the resting
// position. The constructor passes that to the shared GameOverFlow, while Create builds the nodes
// and puts the behaviour on their root.
GameOverConfig Config() {
  GameOverConfig config;
  config.coinReward = &UtilsMerged::GetCoinBonus;
  config.rest = DialogOverMerged::REST;
  return config;
}

}  // namespace

DialogOverMerged::DialogOverMerged() : GameOverFlow(Config()) {}

DialogOverMerged* DialogOverMerged::Create(eng::Node* dialogLayer) {
  // REST must match the one in Config().
  eng::Node* root = GameOverLayout::Build(dialogLayer, NODE_NAME,
                                          {.titleKey = TextKeys::TITLE_GAME_OVER, .rest = REST});
  return root->AddBehaviour<DialogOverMerged>();
}
