// The dice merge tutorial on its screen: four scripted dice, each dropped on its marked cell with
// the hand showing the way, the second board before the explosion, and the tutorial-done dialog.
#include <string>

#include "app/scene_controller.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "games/dice/data_merged_utils.h"
#include "games/dice/dice_screen_support.h"
#include "games/dice/game_merged_controller.h"
#include "games/dice/merged_block_sc.h"
#include "games/dice/merged_grid_sc.h"
#include "games/dice/merged_shape_sc.h"
#include "rewards/dialog_guide_done.h"
#include "rewards/tutorial_hand.h"
#include "services/language_manager.h"
#include "services/sound.h"
#include "services/text_keys.h"

using dice_screen::Schedule;

namespace {

// Texts of the four play steps.
struct GuideTexts {
  // Both fields hold text keys, which ShowGuideStep turns into the words of the player's language.
  const char* title;
  const char* desc;
};
// Indexed by the step number of currentGuideInfo, so each play step needs its row here. The
// closing step needs none, because ShowNextGuide returns before any text is looked up.
constexpr GuideTexts kGuideTexts[] = {{TextKeys::GUIDE_DICE_TITLE_0, TextKeys::GUIDE_DICE_DESC_0},
                                      {TextKeys::GUIDE_DICE_TITLE_1, TextKeys::GUIDE_DICE_DESC_1},
                                      {TextKeys::GUIDE_DICE_TITLE_2, TextKeys::GUIDE_DICE_DESC_2},
                                      {TextKeys::GUIDE_DICE_TITLE_3, TextKeys::GUIDE_DICE_DESC_3}};

constexpr float kClosingTextDelay = 0.2f;
constexpr float kClosingTextFade = 0.5f;
// Each die starts 0.09 seconds after the one before. The sixth starts at 0.45 and is full size at
// 0.95, just inside the one second wait before the tray is dealt; more dice would need a longer
// wait.
constexpr float kSecondBoardStagger = 0.09f;
constexpr float kSecondBoardGrow = 0.5f;
constexpr float kSecondBoardWait = 1.f;
constexpr HandGlide kGlide{
    .fadeIn = 0.1f, .wait = 0.3f, .move = 1.f, .hold = 0.2f, .fadeOut = 0.2f};

}  // namespace

void GameMergedController::StartGuide() {
  ShowNextGuide();
}

// Plays the step guideStep names but does not advance it; OnGuideStepComplete does that. The
// closing step fades the text box and finishes, while the others deal a scripted die and then show
// the text and hand.
void GameMergedController::ShowNextGuide() {
  currentGuideInfo = GuideMergedUtils::GetGuideStep(guideStep);
  const int total = GuideMergedUtils::GetTotalSteps();
  if (guideStep == total - 1) {
    guideCursor_->SetScale(0.f);
    eng::Node* box = guideTextBg_;
    // OnGuideComplete follows after 0.7 seconds (0.2 wait, 0.5 fade). The sequence is tied to the
    // box, so killing the box's tweens stops this callback as well.
    eng::tw::NewSequence()
        .AppendInterval(kClosingTextDelay)
        .Append(eng::tw::Fade(box, 0.f, kClosingTextFade))
        .AppendCallback([this] { OnGuideComplete(); })
        .SetTarget(box);
    return;
  }
  float wait = 0.f;
  if (guideStep == GuideMergedUtils::SECOND_BOARD_STEP) {
    // The nodes are destroyed through the map, so this has to come before the map is cleared.
    for (const auto& [cell, die] : boardDice_) die->node()->Destroy();
    boardDice_.clear();
    // The rules' board is replaced first and the views are then made from it, which keeps the dice
    // on screen and the settled board in step.
    game_.board = GuideMergedUtils::GetSecondBoard();
    int k = 0;
    for (const DiceOnBoard& d : game_.board.dice()) {
      eng::Node* n = AddBoardDice(d.cell, d.face)->node();
      n->SetScale(0.f);
      eng::tw::Scale(n, 1.f, kSecondBoardGrow)
          .SetEase(eng::Ease::OutBack)
          .SetDelay(kSecondBoardStagger * static_cast<float>(k++));
    }
    SortDiceLayout();
    wait = kSecondBoardWait;
  }
  // Without a board change the wait is zero. On the second board the die is dealt only once the
  // dice have grown.
  Schedule().After(node(), wait, [this] {
    if (const std::optional<TrayShapeMerged> shape = currentGuideInfo.Shape()) {
      // The rules get the scripted die as well as the view, so that a drop is resolved with the
      // die the player sees.
      game_.tray = *shape;
      CreateShape(*shape, false);
    }
    guidePanel_->SetActive(true);
    // Put off to the end of the frame, so the shape and the panel are in place when ShowGuideStep
    // reads the shape's position for the hand.
    Schedule().EndOfFrame(node(), [this] { ShowGuideStep(); });
  });
}

void GameMergedController::ShowGuideStep() {
  const GuideTexts& texts = kGuideTexts[currentGuideInfo.step];
  // A fade still running on the box would go on lowering the alpha that is set back to 1 below.
  eng::tw::KillTarget(guideTextBg_);
  guideTextBg_->SetScale(1.f);
  guideTextBg_->SetAlpha(1.f);
  guideTextBg_->SetPosition(0.f, currentGuideInfo.textY);
  guideTitle_->SetText(GetLocaleString(texts.title));
  guideDesc_->SetText(GetLocaleString(texts.desc));
  for (DiceCell cell : currentGuideInfo.targetPositionOnBoard) {
    // Remembered so that HideGridHighlight and OnGuideStepComplete can find the marked cells
    // later.
    guideHighlightGrids.push_back(cell);
    if (MergedGridSc* grid = Grid(cell)) grid->ShowGuideMatch();
  }
  if (!trayShape_) return;
  // The hand is a child of the guide panel, so the tray shape's world position is converted. The
  // target cell needs no conversion, because the panel has the board's size, place and scale.
  const eng::Vec2 from = guidePanel_->WorldToLocal(trayShape_->node()->WorldPosition());
  const DicePoint to = UtilsMerged::GetBlockPos(currentGuideInfo.cursorDestination);
  guideCursor_->SetScale(1.f);
  TutorialHand(guideCursor_, CURSOR_TWEEN_ID).Glide(from, {to.x, to.y}, kGlide);
}

void GameMergedController::StopCursorTween() {
  eng::tw::Kill(CURSOR_TWEEN_ID);
}

// Removes the marks but keeps the list, which OnGuideStepComplete empties at the end of the step.
void GameMergedController::HideGridHighlight() {
  for (DiceCell cell : guideHighlightGrids)
    if (MergedGridSc* grid = Grid(cell)) grid->HideGuideMatch();
}

// Clears the finished step's hand, panel and marks, then moves on after the delay. Steps before
// the second board go up by one and get input back; the second board's step leads straight to the
// closing step.
void GameMergedController::OnGuideStepComplete(float delay) {
  StopCursorTween();
  canOperate = false;
  guidePanel_->SetActive(false);
  for (DiceCell cell : guideHighlightGrids)
    if (MergedGridSc* grid = Grid(cell)) grid->HideMatch();
  guideHighlightGrids.clear();
  if (guideStep < GuideMergedUtils::SECOND_BOARD_STEP) {
    ++guideStep;
    Schedule().After(node(), delay, [this] {
      ShowNextGuide();
      canOperate = true;
      SaveBoardAndShape();
    });
    return;
  }
  // Input stays off on this path, since the closing step has no die to drop.
  guideStep = GuideMergedUtils::GetTotalSteps() - 1;
  Schedule().After(node(), delay, [this] { ShowNextGuide(); });
}

void GameMergedController::OnGuideComplete() {
  // Stored before the dialog opens, so the tutorial counts as done even if the player leaves
  // without pressing play.
  DataMergedUtils::SetGuideComplete(true);
  sound::Play(&AudioManager::PlayMagic);
  DialogGuideDone* dialog = DialogGuideDone::Create(dialogLayer, GUIDE_DONE_DIALOG);
  dialog->SetGame(std::string(DataMergedUtils::GAME_NAME));
  dialog->onPlay = [](std::string_view) {
    DataMergedUtils::SetGuideComplete(true);
    SceneController::GotoGameDiceMerge(false);
  };
}
