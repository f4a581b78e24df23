// A tray shape's blocks, badges and moves.
#include "games/block/shape1010_sc.h"

#include "app/ui/kit.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/tween.h"
#include "games/block/block1010_sc.h"

namespace {

constexpr float kHammerButton = 112.f;
constexpr float kRotateIcon = 64.f;

}  // namespace

// Builds the node tree with the icon, hammer and effect hidden. Blocks get a layer of their own,
// so a turn of that layer leaves the badges upright. InitShapeInfo must follow to give the view a
// shape.
Shape1010Sc* Shape1010Sc::Create(eng::Node* parent, std::string name) {
  eng::Node* root = eng::Node::New(parent, std::move(name));
  root->SetSize(Utils1010::SHAPE_SIZE, Utils1010::SHAPE_SIZE);
  eng::Node* layer = eng::Node::New(root, "blockLayer");
  layer->SetSize(Utils1010::SHAPE_SIZE, Utils1010::SHAPE_SIZE);

  auto* icon = eng::Node::New<eng::Image>(root, "rotateIcon", "Images/block/rotate");
  icon->SetSize(kRotateIcon, kRotateIcon);
  icon->SetActive(false);

  ui::KitButton* hammer = ui::IconButton(root, "hammer", "OnClickHammer", ui::sprite::kHammer,
                                         kHammerButton, ui::ButtonStyle::Danger);
  hammer->SetActive(false);

  eng::ParticleSettings s;
  s.sprite = std::string(ui::sprite::kSparkle);
  s.burst = 22;
  s.lifetimeMin = 0.5f;
  s.lifetimeMax = 1.f;
  s.speedMin = 220.f;
  s.speedMax = 520.f;
  s.gravity = {0.f, -700.f};
  s.sizeStart = 54.f;
  s.colorStart = eng::Color::Hex(0xFFE45C);
  auto* effect = eng::Node::New<eng::ParticleEffect>(root, "knockEffect", s);
  effect->SetSize(10, 10);
  effect->SetActive(false);

  auto* shape = root->AddBehaviour<Shape1010Sc>();
  shape->blockLayer = layer;
  shape->rotateIcon = icon;
  shape->hammer = hammer;
  shape->knockEffect = effect;
  return shape;
}

// Can be called again on the same view to replace its shape. It reads the node's current position
// but does not set it, so the caller places the node.
void Shape1010Sc::InitShapeInfo(int sid, int color, int posIndex) {
  shapeInfo = Shape1010Utils::GetShapeInfo(sid);
  ShapeColor = color;
  ShapePositionIndex = posIndex;
  const Point1010 middle = Shape1010Utils::GetShapeMiddle(shapeInfo);
  middleCol = middle.x;
  middleRow = middle.y;

  blockLayer->DestroyChildren();
  // The list holds plain pointers to the layer's children, so it has to be emptied together with
  // them.
  blocks_.clear();
  // Blocks are created in the catalogue's order and then laid out for drawing, so the first one
  // drawn is the anchor the fit test uses.
  for (Coords cell : Shape1010Utils::GetDrawingOrder(shapeInfo)) {
    Block1010Sc* block = Block1010Sc::Create(blockLayer, "Block", color);
    block->Row = cell.row();
    block->Col = cell.col();
    const Point1010 at = Shape1010Utils::GetTrayBlockPos(shapeInfo, cell);
    block->node()->SetPosition(at.x, at.y);
    block->node()->SetScale(DEFAULT_SCALE);
    blocks_.push_back(block);
  }
  // The badge sits at the shape's lower right corner.
  const float halfW = (middleCol + 0.5f) * Utils1010::TRAY_BLOCK_PITCH;
  // For a shape three columns wide and one row high, the middle is (1, 0), the half sizes are 90
  // and 30, and the icon goes to (96, -36).
  const float halfH = (middleRow + 0.5f) * Utils1010::TRAY_BLOCK_PITCH;
  rotateIcon->SetPosition(halfW + 6.f, -halfH - 6.f);
  ShowRotateIcon(shapeInfo.rotatable);
  ShowHammer(false);
  // The drag state restarts from where the node stands, with no lift, so that ApplyPosition would
  // leave it in place.
  dragBase_ = node()->position();
  lift_ = {0, 0};
}

void Shape1010Sc::ShowRotateIcon(bool show) {
  if (!rotateIcon) return;
  // The spin loops without end, so the previous one is stopped first; otherwise repeated calls
  // would stack several spins on one icon.
  eng::tw::KillTarget(rotateIcon);
  rotateIcon->SetActive(show);
  if (show)
    eng::tw::Rotate(rotateIcon, ROTATE_ICON_SPEED, 1.f)
        .SetRelative()
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Incremental);
}

void Shape1010Sc::ShowHammer(bool show) {
  if (hammer) hammer->SetActive(show);
}

eng::Vec2 Shape1010Sc::SlotPosition() const {
  const Point1010 slot = Utils1010::GetShapeByIndex(ShapePositionIndex);
  return {slot.x, slot.y};
}

// The area is a full slot square around the node's present position, whatever the shape's size. At
// (330, 0) it spans x from 165 to 495, so neighbouring slots touch without overlapping.
eng::Rect Shape1010Sc::GetBounds() const {
  const eng::Vec2 at = node()->position();
  constexpr float half = Utils1010::SHAPE_SIZE / 2.f;
  return {at.x - half, at.y - half, Utils1010::SHAPE_SIZE, Utils1010::SHAPE_SIZE};
}

void Shape1010Sc::KillTweens() {
  eng::tw::KillTarget(node());
}

// Blocks spread around the shape's middle: with middleCol 1 and a pitch of 100, column 2 goes to x
// = 100. The tweens run on the blocks but are targeted at the shape's node, which lets KillTweens
// stop them along with the shape's own.
void Shape1010Sc::LayoutBlocks(float pitch, float scale, float duration, int tweenId) {
  for (Block1010Sc* block : blocks_) {
    const eng::Vec2 to{(static_cast<float>(block->Col) - middleCol) * pitch,
                       (static_cast<float>(block->Row) - middleRow) * pitch};
    eng::tw::Move(block->node(), to, duration).SetId(tweenId).SetTarget(node());
    eng::tw::Scale(block->node(), scale, duration).SetId(tweenId).SetTarget(node());
  }
}

// Running tweens are stopped before the position is read, so a shape caught on its way back rises
// from where it is, not from its slot.
void Shape1010Sc::OnSelectShape(eng::Vec2 touchLocalPos) {
  KillTweens();
  IsSelected = true;
  ShowRotateIcon(false);
  LayoutBlocks(Utils1010::BLOCK_SIZE, SELECTED_SCALE, SCALE_DURING, SELECT_TWEEN_ID);
  // The finger keeps moving the shape while it rises, so the rise is an offset over the dragged
  // place rather than a move of its own.
  dragBase_ = node()->position();
  // From base (0, 0) and a touch at (10, 20), the lift is (10, 370). At progress 0.5 the node
  // stands at (5, 185), and a drag of (20, 0) meanwhile moves it to (25, 185).
  lift_ = {touchLocalPos.x - dragBase_.x, touchLocalPos.y + Utils1010::SELECT_LIFT - dragBase_.y};
  liftProgress_ = 0.f;
  eng::tw::Float(0.f, 1.f, SCALE_DURING,
                 [this](float p) {
                   liftProgress_ = p;
                   ApplyPosition();
                 })
      .SetId(SELECT_TWEEN_ID)
      .SetTarget(node());
}

// Only the base changes, so drag steps and the rising lift add up instead of overwriting each
// other.
void Shape1010Sc::MoveBy(eng::Vec2 delta) {
  dragBase_ += delta;
  ApplyPosition();
}

void Shape1010Sc::ApplyPosition() {
  node()->SetPosition(dragBase_ + lift_ * liftProgress_);
}

// The anchor is the first block in drawing order, on the highest row. In a two by two square its
// cell is (1, 1) and the middle (0.5, 0.5), giving an offset of (50, 50) before the node's scale
// is applied.
eng::Vec2 Shape1010Sc::AnchorPosition() const {
  const Point1010 offset = Shape1010Utils::GetDragAnchorOffset(shapeInfo);
  return LiftedPosition() + eng::Vec2{offset.x, offset.y} * node()->scale().x;
}

void Shape1010Sc::BackToPos() {
  // The lift tween has to end here, or its callback would go on setting the position against the
  // move back to the slot.
  KillTweens();
  IsSelected = false;
  LayoutBlocks(Utils1010::TRAY_BLOCK_PITCH, DEFAULT_SCALE, SCALE_DURING, UNSELECT_TWEEN_ID);
  eng::tw::Move(node(), SlotPosition(), SCALE_DURING).SetId(UNSELECT_TWEEN_ID);
  // The base takes the slot at once while the node is still travelling; OnSelectShape reads the
  // node's real position again if it is picked up midway.
  dragBase_ = SlotPosition();
  lift_ = {0, 0};
  liftProgress_ = 0.f;
  if (shapeInfo.rotatable) ShowRotateIcon(true);
}

// When enabling, showHammer is ignored and the hammer is hidden. A selected shape that is being
// disabled keeps its tweens, so its lift is not cut short.
void Shape1010Sc::SetEnable(bool enable, bool showHammer) {
  isEnabled = enable;
  for (Block1010Sc* block : blocks_) block->SetEnabled(enable);
  if (enable) {
    ShowHammer(false);
    return;
  }
  // A shape on its way back lands at once, so its hammer shows over its slot.
  if (!IsSelected) eng::tw::KillTarget(node(), true);
  ShowHammer(showHammer);
}

// Turns only the picture; shapeInfo and the blocks' Row and Col stay as they were. The next
// shape's id goes to done, which has to apply it.
void Shape1010Sc::DoShapeRotate(std::function<void(int)> done) {
  isRotating = true;
  eng::tw::Rotate(blockLayer, -90.f, ROTATE_TIME)
      .SetRelative()
      .SetTarget(node())
      .OnComplete([this, done = std::move(done)] {
        // Cleared before the lookup, so the flag is down both when the match fails and when done
        // runs.
        isRotating = false;
        const std::optional<Shape1010Info> next = Shape1010Utils::GetRotatedShape(shapeInfo);
        if (!next) {
          eng::log::Error(std::string(Shape1010Utils::NO_MATCH_AFTER_ROTATION));
          // Without a match the old shape stays, so its layer is set upright again and done is not
          // called.
          blockLayer->SetRotation(0.f);
          return;
        }
        if (done) done(next->shapeID);
      });
}

void Shape1010Sc::ShowKnockEffect() {
  if (!knockEffect) return;
  knockEffect->SetActive(true);
  knockEffect->SetAsLastSibling();
  knockEffect->Play();
  // The callback holds the effect's node itself, so hiding it later does not go through this
  // object.
  eng::Node* effect = knockEffect;
  eng::tw::NewSequence()
      .AppendInterval(KNOCK_EFFECT_TIME)
      .AppendCallback([effect] { effect->SetActive(false); })
      .SetTarget(effect);
}
