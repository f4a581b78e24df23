// The drop numbers end of game: the shared flow with this game's reward and its best numbers.
#include "games/drop/dialog_over2048.h"

#include "app/ui/kit.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/schedule.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "games/drop/number_drop.h"
#include "games/drop/rules/drop2048_utils.h"
#include "rewards/game_over_layout.h"
#include "services/audio_manager.h"
#include "services/language_change_listner.h"
#include "services/sound.h"
#include "services/text_keys.h"

namespace {

// Adds a row of best numbers to the shared end-of-game flow, ahead of the reward. OnShow picks the
// numbers and starts the flow; BeforeReward then receives the rest of the flow as a callback, and
// ShowBestNumber adds one block per timed step before handing control back. Each path has to pass
// that callback on, or the reward would never come.
constexpr float kBestNumbersY = -30.f;
// The reward sits lower than in the shared layout, under the best numbers.
constexpr float kRewardDrop = 100.f;
constexpr float kBlockPitch = 250.f;
// Each count stands right of its block, so the row is drawn this far left of the middle.
constexpr float kCountRoom = 50.f;

// The result goes to the base class constructor, before this object's own members exist, so it can
// use only static things such as GetCoinBonus.
GameOverConfig Config() {
  GameOverConfig config;
  config.coinReward = &DialogOver2048::GetCoinBonus;
  return config;
}

}  // namespace

DialogOver2048::DialogOver2048() : GameOverFlow(Config()) {}

DialogOver2048* DialogOver2048::Create(eng::Node* dialogLayer, IGameCallback* callback) {
  eng::Node* root =
      GameOverLayout::Build(dialogLayer, NODE_NAME, {.titleKey = TextKeys::TITLE_GAME_OVER});
  eng::Node* panel = root->FindDescendant("dialogTransform");
  // The reward section is moved only if the layout has one.
  if (eng::Node* reward = root->FindDescendant("rewardSection"))
    reward->SetPosition(reward->position().x, reward->position().y - kRewardDrop);
  eng::Node* section = eng::Node::New(panel, "bestBlockSection");
  section->SetSize(820, 200);
  section->SetPosition(0, kBestNumbersY);
  ui::Label(section, "BestNumbersLabel", GetLocaleString(TextKeys::LABEL_BEST_NUMBERS),
            {ui::text::kSmall.size, false, ui::color::kInk}, {600, 44}, {0, 55})
      ->AddBehaviour<LanguageChangeListner>(TextKeys::LABEL_BEST_NUMBERS);
  eng::Node* container = eng::Node::New(section, "bestBlockContainer");
  container->SetSize(0, 0);
  container->SetPosition(-kCountRoom, -20);
  // The section stays hidden until BeforeReward has something to show, so a game without merges
  // never displays the bare label.
  section->SetActive(false);

  auto* dialog = root->AddBehaviour<DialogOver2048>();
  dialog->gameCallback = callback;
  dialog->bestBlockSection = section;
  dialog->bestBlockContainer = container;
  return dialog;
}

int DialogOver2048::GetCoinBonus(int score) {
  return Drop2048Utils::GetGameOverReward(score);
}

void DialogOver2048::OnShow(int score, int best, const NumberStats2048& stats) {
  statsList = stats;
  // This must be ready before the base OnShow below, which starts the flow that leads to
  // BeforeReward.
  bestNumbers_ = NumberStats2048Utils::GetBestNumbers(stats, BEST_NUMBER_COUNT);
  GameOverFlow::OnShow(score, best);
}

void DialogOver2048::BeforeReward(std::function<void()> next) {
  if (bestNumbers_.empty()) {
    // With nothing to show, the flow goes on after 0.1 s and skips the row.
    eng::Engine::Get().scheduler().After(node(), NO_MERGE_WAIT, std::move(next));
    return;
  }
  bestBlockSection->SetActive(true);
  ShowBestNumber(0, std::move(next));
}

void DialogOver2048::ShowBestNumber(size_t index, std::function<void()> next) {
  // The step past the last block ends the chain and leaves that block one more gap on screen. With
  // three numbers the blocks are added at 0, 0.5 and 1 s, this branch runs at 1.5 s and the reward
  // follows at 2 s.
  if (index >= bestNumbers_.size()) {
    eng::Engine::Get().scheduler().After(node(), BLOCK_GAP_TIME, std::move(next));
    return;
  }
  const auto [power, count] = bestNumbers_[index];
  NumberDrop* block = NumberDrop::Create(bestBlockContainer, "BestBlock");
  block->InitBlock(power, 1, 1, BlockStatus::ON_BOARD);
  block->ShowCount(count);
  block->countText->SetSize(170, 120);
  block->countText->SetPosition(NumberDrop::TILE_SIZE / 2.f + 90.f, 0);
  eng::Node* view = block->node();
  // The row is centred on the container: three blocks stand at -250, 0 and 250, two at -125 and
  // 125. The size is at least 1 here, so the unsigned subtraction cannot wrap.
  const float offset = (static_cast<float>(index) - (bestNumbers_.size() - 1) / 2.f) * kBlockPitch;
  view->SetPosition(offset, 0);
  view->SetScale(0.f);
  // The block waits at scale 0 until the next frame, then grows to BLOCK_SCALE, with OutBack
  // overshooting it briefly. The effect and the sound start with the growth.
  eng::Engine::Get().scheduler().NextFrame(view, [view, block] {
    eng::tw::Scale(view, BLOCK_SCALE, BLOCK_POP_TIME).SetEase(eng::Ease::OutBack).SetTarget(view);
    block->ShowDropDoneEffect();
    sound::Play(&AudioManager::PlayBest);
  });
  // Each step schedules the following one, so only one block is added at a time. The lambda is
  // mutable because it moves the callback on, and a captured value is const otherwise.
  eng::Engine::Get().scheduler().After(node(), BLOCK_GAP_TIME,
                                       [this, index, next = std::move(next)]() mutable {
                                         ShowBestNumber(index + 1, std::move(next));
                                       });
}
