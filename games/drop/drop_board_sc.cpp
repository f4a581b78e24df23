// The drawn board and the animations of a turn.
#include "games/drop/drop_board_sc.h"

#include <string>

#include "engine/engine.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/schedule.h"
#include "engine/tween.h"
#include "games/drop/number_drop.h"
#include "games/drop/rules/drop2048_utils.h"

namespace {

// Keeps one NumberDrop view per block id in views_ and plays the rules' steps on them. CreateBlock
// and Adopt enter views in the map; Animate and Crush look them up by id. Blocks that merge or
// vanish leave the map as their animation starts, and their nodes are destroyed when it ends.
eng::Vec2 CellPos(int row, int col) {
  const Point2048 p = Drop2048Utils::GetBlockPos(row, col);
  return {p.x, p.y};
}

}  // namespace

NumberDrop* DropBoardSc::CreateBlock(const DropBlock& block) {
  NumberDrop* view = NumberDrop::Create(blockLayer, "Block");
  view->InitBlock(block.power, block.col, block.row, BlockStatus::ON_BOARD);
  view->node()->SetPosition(CellPos(block.row, block.col));
  Adopt(view, block.id);
  return view;
}

void DropBoardSc::Adopt(NumberDrop* view, int id) {
  view->blockId = id;
  // A view already stored under this id is replaced in the map, but its node is not destroyed
  // here.
  views_[id] = view;
}

NumberDrop* DropBoardSc::Find(int id) const {
  const auto it = views_.find(id);
  return it == views_.end() ? nullptr : it->second;
}

void DropBoardSc::Rebuild(const DropBoard& board) {
  // The map holds plain pointers, so the nodes must be destroyed before it is cleared. Blocks
  // still sliding into a merge or vanishing have already left it and finish on their own.
  for (const auto& [id, view] : views_) view->node()->Destroy();
  views_.clear();
  for (const DropBlock& b : board.blocks()) CreateBlock(b);
}

NumberDrop* DropBoardSc::Animate(const DropStep& step) {
  if (step.kind == DropStepKind::Fall) {
    for (const DropFall& f : step.falls) {
      NumberDrop* view = Find(f.id);
      if (!view) continue;
      // The row changes at once while the node is still moving, so view->row tells where the block
      // will land.
      view->row = f.toRow;
      eng::tw::MoveY(view->node(), Drop2048Utils::GetBlockPosY(f.toRow), DropTurn::FALL_SECONDS)
          .SetTarget(view->node());
    }
    return nullptr;
  }
  if (step.kind != DropStepKind::Merge) return nullptr;
  NumberDrop* target = Find(step.merge.targetId);
  if (!target) return nullptr;
  target->node()->SetAsLastSibling();
  const eng::Vec2 at = target->node()->position();
  for (int id : step.merge.absorbedIds) {
    NumberDrop* view = Find(id);
    // Erased before the slide starts, so no later step or Rebuild can reach a view whose node is
    // about to go.
    views_.erase(id);
    if (!view) continue;
    eng::Node* node = view->node();
    // An unfinished fall on the same node would fight the slide for its position.
    eng::tw::KillTarget(node);
    eng::tw::Move(node, at, DropTurn::MERGE_SLIDE_SECONDS).SetTarget(node).OnComplete([node] {
      node->Destroy();
    });
  }
  const int power = step.merge.power;
  // The delay equals the slide time, so the number changes as the absorbed blocks arrive. The
  // power is copied because the step is just a reference and may be gone by then.
  eng::Engine::Get().scheduler().After(target->node(), DropTurn::MERGE_SLIDE_SECONDS,
                                       [target, power] { target->UpgradeNumber(power); });
  return target;
}

void DropBoardSc::HighlightCol(int col, float blockY, int power) {
  auto* bar = dynamic_cast<eng::Image*>(highlightLayer->FindChild("Col" + std::to_string(col)));
  if (!bar) return;
  eng::tw::KillTarget(bar);
  // For a block in row 0, blockY is -465: the bar is 1023 high and centred at 46.5, so it spans
  // -465 to 558.
  bar->SetSize(COLUMN_FLASH_WIDTH, COLUMN_FLASH_TOP - blockY);
  // The bar rises from the block's centre to the board's top edge.
  bar->SetPosition({Drop2048Utils::GetBlockPosX(col), (COLUMN_FLASH_TOP + blockY) / 2.f});
  bar->SetColor(eng::Color::Hex(Drop2048Utils::GetColorByPower(power)));
  bar->SetAlpha(0.f);
  eng::tw::NewSequence()
      .Append(eng::tw::Fade(bar, 1.f, FLASH_IN))
      .Append(eng::tw::Fade(bar, 0.f, FLASH_OUT))
      .SetTarget(bar);
}

void DropBoardSc::Crush(const std::vector<int>& ids) {
  for (int id : ids) {
    NumberDrop* view = Find(id);
    views_.erase(id);
    if (!view) continue;
    eng::Node* node = view->node();
    eng::tw::KillTarget(node);
    // The world position is taken before the change of parent and put back after it, so the block
    // stays where it was on screen.
    const eng::Vec2 world = node->WorldPosition();
    node->SetParent(crushingLayer);
    node->SetWorldPosition(world);
    view->ShineAndCrush();
  }
}
