// The sliding puzzle tutorial's steps, text panel and cursor.
#include "games/slide/slide_guide_flow.h"

#include "engine/engine.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/schedule.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "services/language_manager.h"
#include "services/text_keys.h"

namespace {

// Runs a scripted tutorial one step at a time. Start resets the step index and the queue of rows,
// and ShowNextGuide raises the step's rows, then shows its text and cursor. The owner reports back
// through OnBlockMoved, which clears the cursor and panel, and then OnGuideStepComplete, which
// advances guideStep_ and schedules the next ShowNextGuide. Delayed work is scheduled against the
// panel node.
eng::Scheduler& Schedule() {
  return eng::Engine::Get().scheduler();
}

// The centre of a block's first cell at a column of its row.
eng::Vec2 CellCentre(int row, int col) {
  const SlidePoint p =
      UtilsSlide::GetBlockPosition(static_cast<float>(row), static_cast<float>(col));
  return {p.x + UtilsSlide::BLOCK_WIDTH / 2.f, p.y};
}

constexpr const char* kStepTexts[] = {TextKeys::GUIDE_SLIDE_0, TextKeys::GUIDE_SLIDE_1,
                                      TextKeys::GUIDE_SLIDE_2, TextKeys::GUIDE_SLIDE_3};

}  // namespace

void SlideGuideFlow::Start() {
  guideStep_ = 0;
  rowsToSpawn_ = GuideSlideUtils::ROWS_TO_SPAWN();
  ShowNextGuide();
}

bool SlideGuideFlow::IsGuideBlock(int row, int col) const {
  const SlideCell from = currentGuideInfo().blockToMove;
  return from.row == row && from.col == col;
}

void SlideGuideFlow::ShowNextGuide() {
  const GuideInfoSlide& info = currentGuideInfo();
  // The final step raises no rows and sends no stepShown; finished follows after the 2 s hold and
  // 0.5 s fade, 2.5 s in all.
  if (info.finalStep) {
    ShowPanel();
    hand_.Stop();
    eng::Node* textBg = parts_.textBg;
    eng::tw::NewSequence()
        .AppendInterval(FINAL_HOLD)
        .Append(eng::tw::Fade(textBg, 0.f, FINAL_FADE))
        .AppendCallback([this] {
          if (events_.finished) events_.finished();
        })
        .SetTarget(parts_.panel);
    return;
  }
  // Capped by what is left in the queue, so the loop below never reads the front of an empty one.
  const int rows = std::min<int>(info.spawnRows, static_cast<int>(rowsToSpawn_.size()));
  for (int i = 0; i < rows; ++i) {
    // The queue is consumed at once while the rises are spread over time, so each callback carries
    // its own copies of the two rows.
    std::vector<NextBlockInfo> row = GuideSlideUtils::ConvertNextRow(rowsToSpawn_[0]);
    rowsToSpawn_.erase(rowsToSpawn_.begin());
    std::vector<NextBlockInfo> following;
    if (!rowsToSpawn_.empty()) following = GuideSlideUtils::ConvertNextRow(rowsToSpawn_[0]);
    Schedule().After(parts_.panel, ROW_INTERVAL * static_cast<float>(i),
                     [this, row, following] { events_.rowRises(row, following); });
  }
  // The step shows once its last row has risen, so the cursor never points at a block still
  // on its way.
  const float risen = rows > 0 ? ROW_INTERVAL * static_cast<float>(rows - 1) + ROW_RISE_TIME : 0.f;
  // With three rows the last starts at 0.8 s and this wait is 1.0 s; a step without rows waits 0
  // s.
  Schedule().After(parts_.panel, risen, [this] {
    ShowPanel();
    const GuideInfoSlide& shown = currentGuideInfo();
    // Both ends use the block's own row, so the cursor glides level.
    hand_.Glide(CellCentre(shown.blockToMove.row, shown.blockToMove.col),
                CellCentre(shown.blockToMove.row, shown.blockDest.col), CURSOR_GLIDE);
    if (events_.stepShown) events_.stepShown(shown.blockToMove, shown.blockDest.col);
  });
}

void SlideGuideFlow::ShowPanel() {
  const GuideInfoSlide& info = currentGuideInfo();
  parts_.panel->SetActive(true);
  parts_.textBg->SetActive(true);
  // The final step fades this node to 0, so a tutorial started again needs the alpha put back.
  parts_.textBg->SetAlpha(1.f);
  parts_.textBg->SetScale(1.f);
  parts_.textBg->SetPosition(0.f, info.textY);
  // The table has four texts, so a step number above 3 shows the last one.
  const std::string text = GetLocaleString(kStepTexts[std::min(info.step, 3)]);
  parts_.title->SetText(text);
  parts_.desc->SetText(text);
}

void SlideGuideFlow::OnBlockMoved() {
  hand_.Stop();
  parts_.panel->SetActive(false);
}

void SlideGuideFlow::OnGuideStepComplete(float delay) {
  if (events_.inputOff) events_.inputOff();
  parts_.panel->SetActive(false);
  // With four steps, index 3 schedules nothing more, which keeps guideStep_ on an existing step.
  if (guideStep_ >= GuideSlideUtils::GetTotalSteps() - 1) return;
  ++guideStep_;
  Schedule().After(parts_.panel, delay, [this] { ShowNextGuide(); });
}
