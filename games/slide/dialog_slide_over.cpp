// The sliding puzzle's end-of-game dialog: the shared flow with this game's reward.
#include "games/slide/dialog_slide_over.h"

#include "engine/node.h"
#include "games/slide/rules/utils_slide.h"
#include "rewards/game_over_layout.h"
#include "services/text_keys.h"

namespace {

// Gives the shared end-of-game flow this game's coin rule and panel position, then builds the
// dialog's nodes and attaches the flow to their root. The caller still has to start it with OnShow
// and the scores.
GameOverConfig Config() {
  GameOverConfig config;
  config.coinReward = &UtilsSlide::CoinRewardOfGame;
  config.rest = {0.f, DialogSlideOver::REST_Y};
  return config;
}

}  // namespace

DialogSlideOver::DialogSlideOver() : GameOverFlow(Config()) {}

DialogSlideOver* DialogSlideOver::Create(eng::Node* dialogLayer) {
  eng::Node* root =
      GameOverLayout::Build(dialogLayer, NODE_NAME, {.titleKey = TextKeys::TITLE_GAME_OVER});
  return root->AddBehaviour<DialogSlideOver>();
}
