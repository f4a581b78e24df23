// The block puzzle's end-of-game dialog: the shared flow with this game's reward.
#include "games/block/dialog_over1010.h"

#include "engine/node.h"
#include "games/block/rules/rules1010.h"
#include "rewards/game_over_layout.h"
#include "services/text_keys.h"

namespace {

// Sets up the shared end-of-game flow for this puzzle: Config passes it the coin rule as a
// function pointer and the advert multiplier, the constructor hands that on, and Create attaches
// the dialog to the root of the shared layout.
GameOverConfig Config() {
  GameOverConfig config;
  config.coinReward = &DialogOver1010::GetCoinBonus;
  config.adMultiply = Rules1010::GAME_OVER_AD_MULTIPLY;
  return config;
}

}  // namespace

DialogOver1010::DialogOver1010() : GameOverFlow(Config()) {}

DialogOver1010* DialogOver1010::Create(eng::Node* dialogLayer) {
  eng::Node* root =
      GameOverLayout::Build(dialogLayer, NODE_NAME, {.titleKey = TextKeys::TITLE_GAME_OVER});
  return root->AddBehaviour<DialogOver1010>();
}

int DialogOver1010::GetCoinBonus(int score) {
  return Rules1010::GetCoinBonus(score);
}
