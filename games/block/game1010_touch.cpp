// The block puzzle's touches: a tray shape picked up, dragged with its match shown on the board,
// and dropped or sent back.
#include "games/block/game1010_controller.h"

#include "engine/node.h"
#include "games/block/block1010_sc.h"
#include "games/block/grid_sc.h"
#include "games/block/rules/utils1010.h"
#include "games/block/shape1010_sc.h"
#include "services/sound.h"

// Turns one touch into the pick-up, drag and drop of a tray shape. A touch on a usable shape
// clears canOperate and sets touchClaimed_, and the end of that touch gives input back or leaves
// it waiting for a rotation. Dragging works in tray units; the fit test converts the shape's
// anchor to board units and keeps the found cells in currentMatchGrids for the highlight.
eng::Vec2 Game1010Controller::TrayPoint(eng::Vec2 world) const {
  return trayNode_ ? trayNode_->WorldToLocal(world) : world;
}

void Game1010Controller::OnTouchBegan(eng::Vec2 worldPos) {
  if (!CanOperate()) return;
  const eng::Vec2 at = TrayPoint(worldPos);
  Shape1010Sc* shape = nullptr;
  // The loop runs to the end, so where bounds overlap the later slot wins.
  for (Shape1010Sc* s : trayShapes_)
    if (s && s->GetBounds().Contains(at)) shape = s;
  if (!shape) return;
  // In the tutorial only the slot of the current step can be picked up, and without a step none
  // can.
  if (guideMode && (!currentGuideInfo || currentGuideInfo->shapeIndex != shape->ShapePositionIndex))
    return;
  if ((!shape->isEnabled && !shape->shapeInfo.rotatable) || shape->isRotating) return;

  canOperate = false;
  touchClaimed_ = true;
  currentShape = shape;
  touchStartTray_ = at;
  // A rotatable shape is not selected yet, because a tap and a drag still look the same here.
  if (!shape->shapeInfo.rotatable) SelectShape(shape, at);
}

void Game1010Controller::SelectShape(Shape1010Sc* shape, eng::Vec2 trayPos) {
  shape->node()->SetAsLastSibling();
  shape->OnSelectShape(trayPos);
  sound::Play(&AudioManager::PlayPick);
}

void Game1010Controller::OnTouchMoved(eng::Vec2 worldPos, eng::Vec2 deltaPos, eng::Vec2) {
  if (!currentShape) return;
  const eng::Vec2 now = TrayPoint(worldPos);
  if (!currentShape->IsSelected) {
    const eng::Vec2 fromStart = now - touchStartTray_;
    if (currentShape->shapeInfo.rotatable && fromStart.Length() >= Utils1010::ROTATE_DRAG_THRESHOLD)
      SelectShape(currentShape, now);
    // The move that passes the threshold only selects the shape; it follows the finger from the
    // next move on.
    return;
  }
  // Both ends of the move are converted, so the tray's scale applies to the distance as well.
  currentShape->MoveBy(now - TrayPoint(worldPos - deltaPos));
  const bool fits = IsShapeMatch();
  if (guideMode) return;
  if (fits)
    HighlightGridForMatch(currentShape->ShapeColor);
  else
    UnHighlightAllGrids();
}

void Game1010Controller::OnTouchEnded(eng::Vec2) {
  if (!touchClaimed_) return;
  touchClaimed_ = false;
  Shape1010Sc* shape = currentShape;
  currentShape = nullptr;
  if (!shape) {
    // The shape was sent back while held (a score bonus opened).
    canOperate = true;
    return;
  }
  if (!shape->IsSelected) {
    // A tap on a rotatable shape turns it; input waits for the turned shape.
    sound::Play(&AudioManager::PlayPick);
    // The callback gets copies of slot and colour, so it does not read the shape after the turn.
    const int slot = shape->ShapePositionIndex;
    const int color = shape->ShapeColor;
    shape->DoShapeRotate([this, slot, color](int next) { OnRotateComplete(slot, next, color); });
    return;
  }
  if (!guideMode) UnHighlightAllGrids();
  // IsShapeMatch works on currentShape, which was cleared above, so it is set again just for this
  // last test at the release position.
  currentShape = shape;
  const bool fits = IsShapeMatch();
  currentShape = nullptr;
  if (fits)
    DropShape(shape);
  else
    shape->BackToPos();
  canOperate = true;
  SaveAtEndOfFrame();
}

bool Game1010Controller::IsShapeMatch() {
  if (!currentShape || !boardNode_ || !trayNode_) return false;
  const eng::Vec2 anchor =
      boardNode_->WorldToLocal(trayNode_->LocalToWorldPoint(currentShape->AnchorPosition()));
  const std::vector<Coords>* required =
      guideMode && currentGuideInfo ? &currentGuideInfo->targetPositionOnBoard : nullptr;
  currentMatchGrids = board_.MatchShape(currentShape->shapeInfo, {anchor.x, anchor.y}, required);
  const auto& blocks = currentShape->blocks();
  const bool fits = !currentMatchGrids.empty() && currentMatchGrids.size() == blocks.size();
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (fits) {
      // Cell i belongs to block i, so blocks() must follow the drawing order in which MatchShape
      // returns its cells.
      blocks[i]->MatchedRow = currentMatchGrids[i].row();
      blocks[i]->MatchedCol = currentMatchGrids[i].col();
    } else {
      blocks[i]->ResetMatch();
    }
  }
  if (!fits) currentMatchGrids.clear();
  return fits;
}

void Game1010Controller::HighlightGridForMatch(int color) {
  for (GridSc* grid : grids_) {
    const Coords cell(grid->Row, grid->Col);
    if (std::find(currentMatchGrids.begin(), currentMatchGrids.end(), cell) !=
        currentMatchGrids.end())
      grid->ShowMatch(color);
    else
      grid->HideMatch();
  }
}

void Game1010Controller::UnHighlightAllGrids() {
  for (GridSc* grid : grids_) grid->HideMatch();
}
