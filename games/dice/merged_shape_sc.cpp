// The dice tray shape: dice, entry, pick-up, drag, put-back and turn.
#include "games/dice/merged_shape_sc.h"

#include <algorithm>

#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/tween.h"
#include "games/dice/merged_block_sc.h"

namespace {

// Shows a tray shape as dice on a layer of their own and moves it through entry, pick-up, drag,
// return and quarter turn. InitShapeInfo has to follow Create before the other calls have dice to
// work on. While the shape is held, its position is dragBase_ plus a share of lift_, so the finger
// and the rise can both change it. Pick-up and put-back begin by stopping tweens, which are found
// by tween id or by the shape's node as their target.
constexpr float kRotateIconSize = 84.f;
// A die of a new deal starts turned by this much and rights itself on the way in.
constexpr float kEntryRotation = 90.f;

}  // namespace

MergedShapeSc* MergedShapeSc::Create(eng::Node* parent, std::string name) {
  eng::Node* root = eng::Node::New(parent, std::move(name));
  root->SetSize(UtilsMerged::SHAPE_SIZE, UtilsMerged::SHAPE_SIZE);
  eng::Node* layer = eng::Node::New(root, "diceLayer");
  layer->SetSize(UtilsMerged::SHAPE_SIZE, UtilsMerged::SHAPE_SIZE);
  auto* icon = eng::Node::New<eng::Image>(root, "rotateIcon", "Images/dice/rotate");
  icon->SetSize(kRotateIconSize, kRotateIconSize);
  icon->SetActive(false);
  auto* shape = root->AddBehaviour<MergedShapeSc>();
  shape->blockLayer = layer;
  shape->rotateIcon = icon;
  return shape;
}

void MergedShapeSc::InitShapeInfo(int sid, const std::vector<int>& numbers, int posIndex,
                                  bool showAnimation) {
  shapeInfo = ShapeMergedUtils::GetShapeInfo(sid);
  numbersInShape = numbers;
  ShapePositionIndex = posIndex;
  const DicePoint middle = ShapeMergedUtils::GetShapeMiddle(shapeInfo);
  middleCol = middle.x;
  middleRow = middle.y;

  // The dice are children of this layer, so the old pointers in dice_ must go together with their
  // nodes.
  blockLayer->DestroyChildren();
  dice_.clear();
  for (size_t i = 0; i < shapeInfo.coordsList.size(); ++i) {
    const DiceCell cell = shapeInfo.coordsList[i];
    MergedBlockSc* die = MergedBlockSc::Create(blockLayer, "Dice_" + std::to_string(i));
    // A shape with more cells than numbers still gets all its dice; those without a number show
    // face 1.
    die->InitBlock(cell.row, cell.col, i < numbers.size() ? numbers[i] : 1);
    dice_.push_back(die);
  }
  // Sets the resting places first, because the entry below reads them back as the end points of
  // its moves.
  PlaceDice(0.f, 0);
  if (showAnimation) {
    // Arrival order: highest row first, then lowest column; the pairing of dice and cells stays.
    std::vector<MergedBlockSc*> arrival = dice_;
    std::stable_sort(arrival.begin(), arrival.end(), [](MergedBlockSc* a, MergedBlockSc* b) {
      return a->Row != b->Row ? a->Row > b->Row : a->Col < b->Col;
    });
    for (size_t k = 0; k < arrival.size(); ++k) {
      MergedBlockSc* die = arrival[k];
      eng::Node* n = die->node();
      const eng::Vec2 place = n->position();
      n->SetPosition(place.x + ENTRY_OFFSET_X, place.y + ENTRY_OFFSET_Y);
      n->SetRotation(kEntryRotation);
      // The second die starts at 0.15 s and, with a move of 0.45 s, lands at 0.6 s.
      const float delay = static_cast<float>(k) * ENTRY_STAGGER;
      eng::tw::Move(n, place, ENTRY_TIME)
          .SetDelay(delay)
          .SetEase(eng::Ease::OutExpo)
          .OnComplete([die] { die->ShowHighlight(); });
      eng::tw::Rotate(n, 0.f, ENTRY_TIME).SetDelay(delay).SetEase(eng::Ease::OutExpo);
    }
  }
  SortDiceZOrder();
  // The turn mark sits at the shape's lower right corner.
  const float halfW = (middleCol + 0.5f) * UtilsMerged::BLOCK_SIZE;
  const float halfH = (middleRow + 0.5f) * UtilsMerged::BLOCK_SIZE;
  // With a middle column of 0.5 and a middle row of 0, halfW is 180 and halfH is 90, which puts
  // the mark at (170, -80).
  rotateIcon->SetPosition(halfW - 10.f, -halfH + 10.f);
  ShowRotateIcon(shapeInfo.rotatable);
  dragBase_ = node()->position();
  lift_ = {0, 0};
}

TrayShapeMerged MergedShapeSc::GetTrayShape() const {
  return {ShapePositionIndex, shapeInfo.shapeID, numbersInShape};
}

// A duration of 0 or less sets place and scale at once and ignores tweenId. Otherwise both are
// tweened under that id, so that StopAllTweens can end them. Rotation is not touched here.
void MergedShapeSc::PlaceDice(float duration, int tweenId) {
  for (MergedBlockSc* die : dice_) {
    const DicePoint at = ShapeMergedUtils::GetBlockPosInShape(shapeInfo, die->GetCoords());
    if (duration <= 0.f) {
      die->node()->SetPosition(at.x, at.y);
      die->node()->SetScale(1.f);
      continue;
    }
    eng::tw::Move(die->node(), {at.x, at.y}, duration).SetId(tweenId).SetTarget(node());
    eng::tw::Scale(die->node(), 1.f, duration).SetId(tweenId).SetTarget(node());
  }
}

// Brings the dice to the front one by one from the highest row down, so the lowest row ends on
// top. It sorts a copy, since dice_[i] has to stay paired with cell i.
void MergedShapeSc::SortDiceZOrder() {
  std::vector<MergedBlockSc*> order = dice_;
  std::stable_sort(order.begin(), order.end(),
                   [](MergedBlockSc* a, MergedBlockSc* b) { return a->Row > b->Row; });
  for (MergedBlockSc* die : order) die->node()->SetAsLastSibling();
}

void MergedShapeSc::ShowRotateIcon(bool show) {
  // The spin loops without end, so the old one is killed before a new one could be added to it.
  eng::tw::KillTarget(rotateIcon);
  rotateIcon->SetActive(show);
  if (show)
    eng::tw::Rotate(rotateIcon, ROTATE_ICON_STEP, ROTATE_ICON_PERIOD)
        .SetRelative()
        .SetEase(eng::Ease::Flash)
        .SetLoops(-1, eng::LoopType::Incremental);
}

eng::Rect MergedShapeSc::GetBounds() const {
  const eng::Vec2 at = node()->position();
  constexpr float half = UtilsMerged::SHAPE_SIZE / 2.f;
  return {at.x - half, at.y - half, UtilsMerged::SHAPE_SIZE, UtilsMerged::SHAPE_SIZE};
}

void MergedShapeSc::StopAllTweens() {
  eng::tw::Kill(UNSELECT_TWEEN_ID);
  eng::tw::Kill(SELECT_TWEEN_ID);
  eng::tw::KillTarget(node());
}

void MergedShapeSc::OnSelectShape(eng::Vec2 touchLocalPos) {
  StopAllTweens();
  IsSelected = true;
  ShowRotateIcon(false);
  PlaceDice(SCALE_DURING, SELECT_TWEEN_ID);
  // The finger keeps moving the shape while it rises, so the rise is an offset over the dragged
  // place rather than a move of its own.
  dragBase_ = node()->position();
  // With the base at (0, -600) and a touch at (30, -620), the lift of 240 gives lift_ = (30, 220),
  // so the centre comes to rest at (30, -380).
  lift_ = {touchLocalPos.x - dragBase_.x, touchLocalPos.y + UtilsMerged::SELECT_LIFT - dragBase_.y};
  liftProgress_ = 0.f;
  eng::tw::Float(0.f, 1.f, SCALE_DURING,
                 [this](float p) {
                   liftProgress_ = p;
                   ApplyPosition();
                 })
      .SetId(SELECT_TWEEN_ID)
      .SetTarget(node());
}

// Changes the base alone, so a drag during the rise adds to it instead of cutting it short.
void MergedShapeSc::MoveBy(eng::Vec2 delta) {
  dragBase_ += delta;
  ApplyPosition();
}

void MergedShapeSc::ApplyPosition() {
  node()->SetPosition(dragBase_ + lift_ * liftProgress_);
}

void MergedShapeSc::BackToPos() {
  StopAllTweens();
  IsSelected = false;
  if (shapeInfo.rotatable) ShowRotateIcon(true);
  PlaceDice(SCALE_DURING, UNSELECT_TWEEN_ID);
  const DicePoint slot = UtilsMerged::GetShapeByIndex(ShapePositionIndex);
  eng::tw::Move(node(), {slot.x, slot.y}, SCALE_DURING).SetId(UNSELECT_TWEEN_ID).SetTarget(node());
  // The fields take their resting values at once while the node is still travelling, so
  // LiftedPosition already gives the slot.
  dragBase_ = {slot.x, slot.y};
  lift_ = {0, 0};
  liftProgress_ = 0.f;
}

void MergedShapeSc::SetEnable(bool enable) {
  isEnabled = enable;
  for (MergedBlockSc* die : dice_) die->SetEnabled(enable);
  if (!enable) eng::tw::Kill(UNSELECT_TWEEN_ID, true);
}

// The layer turns by -90 degrees while each die turns by 90, so the dice change places but their
// faces stay upright. done runs last, when the new shapeInfo and cells are in place and isRotating
// is false again; it is not called when no turned shape is found.
void MergedShapeSc::DoShapeRotate(std::function<void(int)> done) {
  isRotating = true;
  // In a shape of one row, the die in column 0 swings clockwise to the top, where the die below
  // must be drawn over it, so it goes to the back before the turn starts.
  if (shapeInfo.MaxRow() == 0)
    for (MergedBlockSc* die : dice_)
      if (die->Col == 0) die->node()->SetAsFirstSibling();
  for (MergedBlockSc* die : dice_) {
    eng::tw::Rotate(die->node(), 90.f, ROTATE_TIME).SetTarget(node());
    die->ShowRotateEffect();
  }
  eng::tw::Rotate(blockLayer, -90.f, ROTATE_TIME)
      .SetTarget(node())
      .OnComplete([this, done = std::move(done)] {
        const std::optional<ShapeMergedInfo> next = ShapeMergedUtils::GetRotatedShape(shapeInfo);
        // The turn so far was only a rotation of nodes. It is reset here and replaced by real
        // cells in the same callback.
        blockLayer->SetRotation(0.f);
        for (MergedBlockSc* die : dice_) die->node()->SetRotation(0.f);
        if (!next) {
          eng::log::Error(std::string(ShapeMergedUtils::NO_MATCH_AFTER_ROTATION));
          PlaceDice(0.f, 0);
          isRotating = false;
          return;
        }
        shapeInfo = *next;
        const DicePoint middle = ShapeMergedUtils::GetShapeMiddle(shapeInfo);
        middleCol = middle.x;
        middleRow = middle.y;
        // Die i moves to cell i of the turned shape and keeps its number, so numbersInShape needs
        // no reordering.
        for (size_t i = 0; i < dice_.size() && i < shapeInfo.coordsList.size(); ++i)
          dice_[i]->SetCoords(shapeInfo.coordsList[i]);
        PlaceDice(0.f, 0);
        isRotating = false;
        if (done) done(shapeInfo.shapeID);
      });
}
