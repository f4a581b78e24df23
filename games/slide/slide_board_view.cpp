// The sliding puzzle's blocks on screen and the animation of a turn.
#include "games/slide/slide_board_view.h"

#include <memory>

#include "app/common_utils.h"
#include "app/score_add_text.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/schedule.h"
#include "engine/tween.h"
#include "games/slide/lightning_effect.h"
#include "games/slide/next_block_sc.h"
#include "games/slide/row_highlight_sc.h"
#include "games/slide/slide_block_sc.h"
#include "services/sound.h"

namespace {

eng::Vec2 Position(float row, float col) {
  const SlidePoint p = UtilsSlide::GetBlockPosition(row, col);
  return {p.x, p.y};
}

// Moves a node to another parent keeping where it is drawn.
void Reparent(eng::Node* node, eng::Node* parent) {
  // The world position has to be read before the parent changes, because the same local position
  // means another place under the new parent.
  const eng::Vec2 world = node->WorldPosition();
  node->SetParent(parent);
  node->SetWorldPosition(world);
}

}  // namespace

// The pivot is on the left edge, so half the width is added. A block 3 wide at row 0, column 2
// starts at x = -220 and has its centre at (-55, -503).
eng::Vec2 SlideBoardView::CentreOf(const SlideBlock& block) {
  const eng::Vec2 p = Position(static_cast<float>(block.row), static_cast<float>(block.col));
  return {p.x + UtilsSlide::BLOCK_WIDTH * static_cast<float>(block.width) / 2.f, p.y};
}

SlideBlockSc* SlideBoardView::Create(const SlideBlock& block) {
  SlideBlockSc* view = SlideBlockSc::Create(layers_.blocks, block.id, block.row, block.col,
                                            block.width, block.color);
  view->node()->SetPosition(Position(static_cast<float>(block.row), static_cast<float>(block.col)));
  views_[block.id] = view;
  return view;
}

void SlideBoardView::Clear() {
  // Only views still in the map are destroyed here; crushed and split blocks have left it and
  // destroy their own nodes.
  for (auto& [id, view] : views_) view->node()->Destroy();
  views_.clear();
}

void SlideBoardView::Rebuild(const SlideBoard& board) {
  Clear();
  for (const SlideBlock& block : board.blocks()) Create(block);
}

void SlideBoardView::SyncOrder(const SlideBoard& board) {
  // Sending each block to the end in drawing order leaves the siblings in exactly that order.
  // Blocks with no view are skipped.
  for (const SlideBlock& block : board.blocks())
    if (SlideBlockSc* view = View(block.id)) view->node()->SetAsLastSibling();
}

SlideBlockSc* SlideBoardView::View(int id) const {
  const auto it = views_.find(id);
  return it == views_.end() ? nullptr : it->second;
}

void SlideBoardView::ShowNextRow(const std::vector<NextBlockInfo>& row) {
  // The bars are gathered first so that the strip's children are not being walked while bars are
  // destroyed. Children without a NextBlockSc stay.
  std::vector<eng::Node*> bars;
  for (const auto& child : layers_.strip->children())
    if (child->GetBehaviour<NextBlockSc>()) bars.push_back(child.get());
  for (eng::Node* bar : bars) bar->Destroy();
  for (const NextBlockInfo& e : row) NextBlockSc::Create(layers_.strip, e.col, e.width, e.isBomb);
}

void SlideBoardView::Play(const TurnPlan& plan, float delay,
                          std::function<void(TurnOutcome)> done) {
  // The plan is copied because its steps play long after this call returns. Each scheduled step
  // shares the one copy and the one callback.
  auto shared = std::make_shared<const TurnPlan>(plan);
  auto callback = std::make_shared<std::function<void(TurnOutcome)>>(std::move(done));
  eng::Engine::Get().scheduler().After(layers_.blocks, delay,
                                       [this, shared, callback] { PlayStep(shared, 0, callback); });
}

void SlideBoardView::PlayStep(std::shared_ptr<const TurnPlan> plan, size_t index,
                              std::shared_ptr<std::function<void(TurnOutcome)>> done) {
  // Past the last step the chain ends, and the callback receives the outcome once.
  if (index >= plan->steps.size()) {
    (*done)(plan->outcome);
    return;
  }
  // The following step is passed along because the wait after a fall depends on whether a crush
  // comes next.
  const TurnStep* next = index + 1 < plan->steps.size() ? &plan->steps[index + 1] : nullptr;
  const float wait = Animate(plan->steps[index], next);
  eng::Engine::Get().scheduler().After(
      layers_.blocks, wait, [this, plan, index, done] { PlayStep(plan, index + 1, done); });
}

float SlideBoardView::Animate(const TurnStep& step, const TurnStep* next) {
  switch (step.kind) {
    case TurnStepKind::Fall:
      if (step.falls.empty()) return AFTER_NO_FALL;
      AnimateFalls(step.falls);
      return next != nullptr && next->kind == TurnStepKind::Crush ? AFTER_FALL
                                                                  : AFTER_FALL + AFTER_NO_CRUSH;
    case TurnStepKind::Crush:
      return AnimateCrush(step) + AFTER_CRUSH;
    case TurnStepKind::Rise:
      Rise(step.risen);
      ShowNextRow(step.nextRow);
      return AFTER_RISE;
  }
  return 0.f;
}

void SlideBoardView::AnimateFalls(const std::vector<SlideFall>& falls) {
  for (const SlideFall& fall : falls) {
    SlideBlockSc* view = View(fall.id);
    if (view == nullptr) continue;
    eng::Node* node = view->node();
    // Only y changes, so the block drops straight down from the x where it stands.
    const eng::Vec2 to{node->position().x, Position(static_cast<float>(fall.toRow), 0.f).y};
    // The landing row is recorded at once, not when the tween ends, because Rise counts up from
    // this field.
    view->row = fall.toRow;
    view->UpdateName(fall.toRow, view->col);
    eng::tw::NewSequence()
        .AppendInterval(FALL_WAIT)
        .Append(eng::tw::Move(node, to, FALL_TIME).SetEase(eng::Ease::InCubic))
        .Append(eng::tw::PunchPosition(node, {0.f, 20.f}, 0.3f, 10, 0.5f))
        .SetTarget(node);
  }
}

float SlideBoardView::AnimateCrush(const TurnStep& step) {
  const bool lightning = step.crush.HasLightning();
  const float during = lightning ? LIGHTNING_CRUSH_TIME : CRUSH_TIME;
  std::vector<SlideBlockSc*> crushed;
  for (const SlideCrushed& c : step.crush.blocks) {
    SlideBlockSc* view = View(c.block.id);
    if (view == nullptr) continue;
    // The view leaves the map now, so a later Rise or Clear does not touch it. From here the
    // crushed list alone carries it to DoCrush.
    views_.erase(c.block.id);
    if (view->hasHammer && events_.hammerCrushed) events_.hammerCrushed();
    Reparent(view->node(), layers_.crush);
    crushed.push_back(view);
    if (!lightning) continue;
    if (c.block.IsLightning() && view->lightningIcon != nullptr) {
      eng::Node* icon = view->lightningIcon;
      // The icon moves to its own layer and destroys itself when its shake ends. The view's
      // lightningIcon pointer must not be used after that; DoCrush hides only lightningSec.
      Reparent(icon, layers_.lightningIcon);
      icon->SetScale(1.f);
      eng::tw::NewSequence()
          .Append(eng::tw::ShakePosition(icon, LIGHTNING_CRUSH_TIME, 5.f, 30, 90.f))
          .AppendCallback([icon] { icon->Destroy(); })
          .SetTarget(icon);
    }
    if (c.reason == DieReason::LIGHTNING) {
      view->ShowLightningAuraForCrush();
      // The source is looked up among the blocks of this crush, and the effect is drawn between
      // the centres of the two blocks.
      for (const SlideCrushed& source : step.crush.blocks)
        if (source.block.id == c.sourceId)
          LightningEffect::Create(layers_.effect, CentreOf(c.block), CentreOf(source.block),
                                  LIGHTNING_CRUSH_TIME);
    } else {
      eng::tw::ShakePosition(view->node(), LIGHTNING_CRUSH_TIME, 3.f, 10, 90.f);
    }
  }
  if (lightning) {
    sound::Play(&AudioManager::PlaySlideLightning);
  } else {
    // Without lightning the whole layer shakes as one; with it, blocks of full rows shake singly
    // while struck ones blink.
    eng::tw::ShakePosition(layers_.crush, CRUSH_TIME, 3.f, 10, 90.f);
  }
  // Each row reports its own points: two rows at a rowScore of 20 send 20 twice, which adds up to
  // the 40 that the turn added to its score.
  for (int row : step.crush.rows) ShowRowEffect(row, during, step.rowScore);
  const int combo = step.crushCombo;
  // The blocks burst after the same time that is returned below, so the next step starts
  // AFTER_CRUSH later, while the sparkles may still be playing.
  eng::Engine::Get().scheduler().After(layers_.crush, during, [crushed, combo] {
    for (SlideBlockSc* view : crushed) view->DoCrush();
    if (AudioManager::Instance()) AudioManager::Instance()->PlaySlideCrush(combo);
  });
  return during;
}

void SlideBoardView::ShowRowEffect(int row, float during, int points) {
  CommonUtils::VibrateShort();
  RowHighlightSc::Create(layers_.rowEffect, row)->ShowEffect(row, during);
  eng::Engine::Get().scheduler().After(layers_.rowEffect, during, [this, row, points] {
    // Column 4 has its left edge at x = 0, the middle of the board.
    if (events_.scored) events_.scored(Position(static_cast<float>(row), 4.f), points);
  });
}

void SlideBoardView::Rise(const std::vector<SlideBlock>& risen) {
  // The standing views must be lifted before the new ones are created: Create adds to this same
  // map, and the new row would otherwise be lifted to row 1.
  for (auto& [id, view] : views_) {
    ++view->row;
    view->UpdateName(view->row, view->col);
    eng::Node* node = view->node();
    // Ends a fall that is still running, so that two tweens do not pull on the same y.
    eng::tw::KillTarget(node, true);
    eng::tw::MoveY(node, Position(static_cast<float>(view->row), 0.f).y, RISE_TIME);
  }
  for (const SlideBlock& block : risen) {
    SlideBlockSc* view = Create(block);
    eng::Node* node = view->node();
    // Starts one row below the board, at y = -613, and rises to row 0 at y = -503, in step with
    // the others.
    node->SetPosition(Position(-1.f, static_cast<float>(block.col)));
    eng::tw::MoveY(node, Position(0.f, 0.f).y, RISE_TIME);
  }
}

void SlideBoardView::Split(int brokenId, const std::vector<SlideBlock>& cells,
                           std::function<void()> done) {
  SlideBlockSc* broken = View(brokenId);
  views_.erase(brokenId);
  // With no view to shake, the cells appear at once and the callback still runs.
  if (broken == nullptr) {
    for (const SlideBlock& cell : cells) Create(cell);
    if (done) done();
    return;
  }
  broken->HideHammer();
  broken->ShowLightningAuraForCrush();
  Reparent(broken->node(), layers_.crush);
  eng::Node* node = broken->node();
  eng::tw::NewSequence()
      .Append(eng::tw::ShakePosition(node, SPLIT_SHAKE, 3.f, 10, 90.f))
      .AppendCallback([this, node, cells, done] {
        if (AudioManager::Instance()) AudioManager::Instance()->PlaySlideCrush(1);
        for (const SlideBlock& cell : cells) Create(cell)->ShineOnce();
        CommonUtils::VibrateShort();
        node->Destroy();
        // Called last, so the callback already finds the views of the new cells.
        if (done) done();
      })
      .SetTarget(node);
}
