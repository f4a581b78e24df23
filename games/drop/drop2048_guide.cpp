// The scripted first game of drop numbers: its starting board, the hand over the guided column,
// and the guide-done dialog that leads into a real game.
#include "games/drop/drop2048_controller.h"

#include <string>

#include "app/game_config.h"
#include "app/scene_controller.h"
#include "engine/node.h"
#include "games/drop/data_drop2048_utils.h"
#include "games/drop/drop_board_sc.h"
#include "games/drop/rules/drop2048_utils.h"
#include "games/drop/rules/guide2048.h"
#include "rewards/dialog_guide_done.h"
#include "services/audio_manager.h"
#include "services/sound.h"

void Drop2048Controller::EnterGuide() {
  guideMode = true;
  guideStep = 0;
  goodsLayer_->SetScale(0.f);
  for (const Guide2048::Cell& c : Guide2048::START_BOARD) {
    const std::optional<int> id = board_.AddBlock(c.row, c.col, c.power);
    if (id) boardView_->CreateBlock(*board_.FindBlock(*id));
    maxPowerOnBoard = std::max(maxPowerOnBoard, c.power);
  }
}

void Drop2048Controller::ShowHandAnimation(int col) {
  const eng::Vec2 at = CellPos(Guide2048::HAND_ROW, col);
  columnGuide_->SetPosition(Drop2048Utils::GetBlockPosX(col), 0.f);
  columnGuide_->SetScale(1.f);
  if (hand_) hand_->Press(at);
}

void Drop2048Controller::HideHandAnimation() {
  columnGuide_->SetScale(0.f);
  if (hand_) hand_->Stop();
}

void Drop2048Controller::ShowGuideDoneDialog() {
  sound::Play(&AudioManager::PlayMagic);
  DialogGuideDone* dialog = DialogGuideDone::Create(dialogLayer, GUIDE_DONE_DIALOG);
  dialog->SetGame(std::string(GameConfig::GAME_DROP2048));
  dialog->onPlay = [](std::string_view game) {
    if (game != GameConfig::GAME_DROP2048) return;
    DataDrop2048Utils::SetGuideComplete(true);
    SceneController::GotoGameDrop2048(false);
  };
}
