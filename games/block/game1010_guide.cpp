// The block puzzle's tutorial: the scripted steps with their texts, target cells and the hand,
// then the first quest shape, which goes into the tray.
#include "games/block/game1010_controller.h"

#include <string>

#include "app/ui/kit.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/schedule.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "games/block/data1010_utils.h"
#include "games/block/dialog_first_shape_sc.h"
#include "games/block/grid_sc.h"
#include "games/block/rules/utils1010.h"
#include "games/block/shape1010_sc.h"
#include "services/language_manager.h"
#include "services/sound.h"
#include "services/text_keys.h"

namespace {

// Texts of the tutorial's steps.
struct GuideTexts {
  const char* title;
  const char* desc;
};
// ShowGuideStep picks a row by the step number of the current guide info, so the rows must stay in
// step order. A step count above three would still compile, but the extra rows would hold null
// pointers.
constexpr GuideTexts kGuideTexts[Guide1010Utils::STEP_COUNT] = {
    {TextKeys::GUIDE_1010_TITLE_0, TextKeys::GUIDE_1010_DESC_0},
    {TextKeys::GUIDE_1010_TITLE_1, TextKeys::GUIDE_1010_DESC_1},
    {TextKeys::GUIDE_1010_TITLE_2, TextKeys::GUIDE_1010_DESC_2}};

// The hand's loop: from the shape to the target cell.
constexpr HandGlide kPointerGlide{
    .fadeIn = 0.1f, .wait = 0.3f, .move = 1.5f, .hold = 0.2f, .fadeOut = 0.2f};

}  // namespace

// The step is built a frame later, so guideStep is read then, not at the time of this call. The
// callback is scheduled against this screen's node.
void Game1010Controller::ShowNextGuide() {
  eng::Engine::Get().scheduler().NextFrame(node(), [this] { ShowGuideStep(); });
}

// Handles two kinds of step. When the step's tray slot holds a shape, its target cells light up
// and the hand loops from shape to board; otherwise the code falls through to the closing step,
// which leads to the first quest shape.
void Game1010Controller::ShowGuideStep() {
  currentGuideInfo = &Guide1010Utils::GetGuideInfo(guideStep);
  const GuideTexts& texts = kGuideTexts[currentGuideInfo->step];
  if (guidePanel_) guidePanel_->SetActive(true);
  if (guideTextBox_) {
    // A fade still running on the box would keep lowering its alpha after the reset below, so it
    // is stopped first.
    eng::tw::KillTarget(guideTextBox_);
    guideTextBox_->SetAlpha(1.f);
    guideTextBox_->SetPosition(0.f, currentGuideInfo->textY);
  }
  if (guideTitle_) guideTitle_->SetText(GetLocaleString(texts.title));
  if (guideText_) guideText_->SetText(GetLocaleString(texts.desc));
  guideHand_.Stop();

  Shape1010Sc* shape = GetShapeByIndex(currentGuideInfo->shapeIndex);
  if (shape && guidePanel_ && trayNode_) {
    for (Coords cell : currentGuideInfo->targetPositionOnBoard) {
      // The cells are remembered here because OnGuideStepComplete clears their highlight from this
      // list.
      guideHighlightGrids.push_back(cell);
      if (GridSc* grid = Grid(cell)) grid->ShowTarget(shape->ShapeColor);
    }
    // The shape's slot position is in tray coordinates while the hand moves in the guide panel's,
    // so it goes out to world space and back in.
    const eng::Vec2 onShape =
        guidePanel_->WorldToLocal(trayNode_->LocalToWorldPoint(shape->SlotPosition()));
    // No conversion is needed here: the panel shares the board's size, position and scale, so a
    // block position on the board is the same point in the panel.
    const eng::Vec2 target = ToVec(Utils1010::GetBlockPos(currentGuideInfo->cursorDestination));
    guideHand_.Glide(onShape, target, kPointerGlide);
    return;
  }
  // The closing step: no pointer; the first quest shape follows.
  eng::Engine::Get().scheduler().After(node(), FIRST_SHAPE_DELAY, [this] {
    if (guideTextBox_) eng::tw::Fade(guideTextBox_, 0.f, GUIDE_TEXT_FADE);
    ShowGetFirstShape();
    if (buttonSection_) buttonSection_->SetActive(true);
  });
}

// Clears away the finished step, then moves on after the delay. Input goes off at once, so no
// shape can be picked up between two steps.
void Game1010Controller::OnGuideStepComplete(float delay) {
  guideHand_.Stop();
  canOperate = false;
  if (guidePanel_) guidePanel_->SetActive(false);
  for (Coords cell : guideHighlightGrids)
    if (GridSc* grid = Grid(cell)) grid->HideMatch();
  guideHighlightGrids.clear();
  currentGuideInfo = nullptr;

  // While move steps remain, the counter goes up now and input returns with the next step. After
  // the last one, guideMode ends and input stays off through the closing step, until
  // CollectFirstShape's glide has finished.
  if (guideStep < Guide1010Utils::LAST_MOVE_STEP) {
    ++guideStep;
    eng::Engine::Get().scheduler().After(node(), delay, [this] {
      ShowNextGuide();
      canOperate = true;
      SaveAtEndOfFrame();
    });
  } else {
    guideMode = false;
    guideStep = Guide1010Utils::LAST_MOVE_STEP + 1;
    eng::Engine::Get().scheduler().After(node(), delay, [this] { ShowNextGuide(); });
  }
}

// The collect callback is attached before OnShow, so it is in place by the time the dialog can be
// used. The dialog hands back the shape itself, which then moves into the tray.
void Game1010Controller::ShowGetFirstShape() {
  sound::Play(&AudioManager::PlayComplete);
  if (!dialogLayer) return;
  DialogFirstShapeSc* dialog = DialogFirstShapeSc::Create(dialogLayer);
  dialog->onCollected = [this](Shape1010Sc* shape) { CollectFirstShape(shape); };
  dialog->OnShow(Guide1010Utils::FIRST_SHAPE_ID, Guide1010Utils::FIRST_SHAPE_COLOR);
}

// Takes over the dialog's shape node rather than creating a new one, so the player sees the same
// shape fly from the dialog into slot 0.
void Game1010Controller::CollectFirstShape(Shape1010Sc* shape) {
  sound::Play(&AudioManager::PlayClick);
  // This is the id InTutorial asks about, so the unlock comes before the save queued at the end.
  Data1010Utils::UnlockShape(Utils1010::GUIDE_SHAPE_ID);
  sound::Play(&AudioManager::PlayComplete);
  if (shape && trayNode_) {
    constexpr int slot = 0;
    // Whatever still lies in slot 0 is destroyed before its pointer is overwritten below.
    if (Shape1010Sc* old = GetShapeByIndex(slot)) old->node()->Destroy();
    eng::Node* n = shape->node();
    // Position and scale are read in world terms before the parent changes, since the local values
    // mean something else under the tray.
    const eng::Vec2 world = n->WorldPosition();
    const float worldScale = n->WorldScale().x;
    n->SetParent(trayNode_);
    n->SetName("Shape_" + std::to_string(slot));
    n->SetWorldPosition(world);
    // Dividing by the tray's scale keeps the apparent size: a world scale of 1.2 under a tray at
    // 0.8 gives a local 1.5, which the glide then brings to 1.
    n->SetScale(worldScale / trayNode_->WorldScale().x);
    shape->ShapePositionIndex = slot;
    trayShapes_[slot] = shape;
    // Id, colour and slot are read when the hammer is clicked, not now, so later changes to the
    // shape are picked up.
    if (shape->hammer)
      shape->hammer->onClick = [this, shape] {
        OnClickHammer(shape->shapeInfo.shapeID, shape->ShapeColor, shape->ShapePositionIndex);
      };
    // Tweens left on the node from before would fight the glide over position and scale.
    eng::tw::KillTarget(n);
    eng::tw::Move(n, shape->SlotPosition(), FIRST_SHAPE_GLIDE);
    // Move and scale take the same time, so the end of the scale also marks the landing. Only then
    // does input return and the check for shapes that fit run.
    eng::tw::Scale(n, 1.f, FIRST_SHAPE_GLIDE).OnComplete([this] {
      EnableUserOp();
      SolutionCheckForShapes();
    });
    shape->ShowRotateIcon(true);
  }
  SaveAtEndOfFrame();
  RefreshQuestCorner();
}

bool Game1010Controller::InTutorial() const {
  return !Data1010Utils::IsShapeCollected(Utils1010::GUIDE_SHAPE_ID);
}
