// Resolves a sliding puzzle turn into its plan of steps.
#include "games/slide/rules/slide_turn.h"

namespace {

TurnStep CrushStep(SlideCrush crush, TurnState& state, bool revive) {
  TurnStep step;
  step.kind = TurnStepKind::Crush;
  step.crushCombo = ++state.crushCombo;
  // The row total grows before the points are worked out, so these rows count towards their own
  // worth. Two rows first give 20 each (40 in all); one more row in the same turn then gives 30.
  state.comboOfRound += static_cast<int>(crush.rows.size());
  step.rowScore = state.comboOfRound * UtilsSlide::SCORE_PER_ROW;
  state.score += step.rowScore * static_cast<int>(crush.rows.size());
  step.crush = std::move(crush);
  step.revive = revive;
  return step;
}

// Falls and crushes until nothing moves.
void Settle(SlideBoard& board, TurnState& state, TurnPlan& plan) {
  for (;;) {
    TurnStep fall;
    fall.falls = board.DropBlocks();
    const bool moved = !fall.falls.empty();
    // The fall step is stored even when it is empty, because the screen pauses on it.
    plan.steps.push_back(std::move(fall));
    if (!moved) return;
    SlideCrush crush = board.CrushFullRows();
    if (crush.rows.empty()) return;
    plan.steps.push_back(CrushStep(std::move(crush), state, false));
  }
}

}  // namespace

TurnPlan SlideTurn::Resolve(SlideBoard& board, TurnState& state, Start start,
                            const SlideRandom& rnd) {
  TurnPlan plan;
  if (start == Start::Revive) {
    plan.steps.push_back(
        CrushStep(board.CrushBottomRows(UtilsSlide::REVIVE_CRUSH_TOP_ROW), state, true));
  }
  if (start != Start::SpawnCheck) Settle(board, state, plan);
  for (;;) {
    // This returns before owesRow is read, so an owed row stays owed in the state.
    if (state.guideMode) {
      plan.outcome = TurnOutcome::GuideStepDone;
      state.NextRound();
      return plan;
    }
    const bool rise = state.owesRow || board.ShouldFillBlock();
    // The debt is paid by one rise; further rounds of this loop raise rows only while the board
    // needs filling.
    state.owesRow = false;
    if (!rise) {
      plan.outcome = TurnOutcome::TurnEnded;
      state.NextRound();
      return plan;
    }
    // With a block in row 9, RaiseRow would push it off the board.
    if (board.GetMaxRow() == UtilsSlide::ROW_COUNT - 1) {
      plan.outcome = TurnOutcome::GameOver;
      return plan;
    }
    if (state.nextRow.empty()) state.nextRow = NextRowUtils::Generate(state.score, rnd);
    TurnStep step;
    step.kind = TurnStepKind::Rise;
    // The new blocks are copied here, before Settle below can move or destroy them.
    for (int id : board.RaiseRow(state.nextRow)) step.risen.push_back(*board.Find(id));
    state.nextRow = NextRowUtils::Generate(state.score, rnd);
    step.nextRow = state.nextRow;
    plan.steps.push_back(std::move(step));
    Settle(board, state, plan);
  }
}
