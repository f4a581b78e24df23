// The daily-task dialog's behaviour (rows, collection, the scroll to the first ready row) and its
// scrolling list.
#include "rewards/dialog_daily_task.h"

#include <algorithm>

#include "app/daily_task_utils.h"
#include "app/i_game_callback.h"
#include "engine/engine.h"
#include "engine/node.h"
#include "engine/particles.h"
#include "engine/schedule.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "rewards/daily_task_item.h"
#include "rewards/dialog_common.h"
#include "rewards/message_dialog.h"
#include "services/audio_manager.h"

// ---- TaskScrollView ----

void TaskScrollView::Relayout() {
  if (!content) return;
  const float width = node()->size().x;
  // height is a running distance from the content's top. With padding 10, spacing 20 and two
  // children 100 tall, the centres land at -60 and -180 and the content ends up 240 high.
  float height = padding;
  for (size_t i = 0; i < content->ChildCount(); ++i) {
    eng::Node* child = content->ChildAt(i);
    if (i > 0) height += spacing;
    child->SetAnchor({0.5f, 1.f});
    child->SetPosition(0.f, -(height + child->size().y * 0.5f));
    height += child->size().y;
  }
  height += padding;
  content->SetAnchor({0.5f, 1.f});
  // With anchor and pivot at the top, a taller content grows downwards, and its y is simply the
  // distance scrolled.
  content->SetPivot({0.5f, 1.f});
  content->SetSize(width, height);
  // The new height changes the scroll range, so the content and thumb are placed again for the
  // kept position.
  Place();
}

float TaskScrollView::ScrollRange() const {
  if (!content) return 0.f;
  return std::max(0.f, content->size().y - node()->size().y);
}

void TaskScrollView::SetVerticalNormalizedPosition(float position) {
  normalized_ = std::clamp(position, 0.f, 1.f);
  Place();
}

void TaskScrollView::Place() {
  if (!content) return;
  // The content's top sits at the viewport's top, raised by the part scrolled past.
  content->SetPosition(0.f, (1.f - normalized_) * ScrollRange());
  if (thumb && thumb->parent()) {
    const float track = thumb->parent()->size().y;
    const float viewport = node()->size().y;
    // Taking at least the viewport's height keeps the thumb from outgrowing its track when the
    // list is short.
    const float full = std::max(content->size().y, viewport);
    // The thumb covers the visible share of the track: a track of 300, a viewport of 400 and
    // content of 600 give 200. It never gets shorter than it is wide.
    const float length = std::max(track * viewport / full, thumb->size().x);
    thumb->SetSize(thumb->size().x, length);
    const float travel = track - length;
    // In that example travel is 100, so y runs from 50 at position 1 to -50 at position 0.
    thumb->SetPosition(0.f, travel * 0.5f - (1.f - normalized_) * travel);
    thumb->SetActive(ScrollRange() > 0.f);
  }
}

void TaskScrollView::OnPointerDown(const eng::PointerEvent& e) {
  // A drag takes over from a running scroll.
  eng::tw::KillTarget(node());
  dragY_ = e.local.y;
}

void TaskScrollView::OnPointerMove(const eng::PointerEvent& e) {
  const float range = ScrollRange();
  const float dy = e.local.y - dragY_;
  // Stored before the early return, so each move measures only the step since the previous event.
  dragY_ = e.local.y;
  // A list that fits has nothing to scroll, and its zero range must not reach the division below.
  if (range <= 0.f) return;
  // Dragging up pulls the content up: further down the list.
  const float offset = (1.f - normalized_) * range + dy;
  // From the top with a range of 200, a drag of 50 gives 1 - 50 / 200 = 0.75. Dragging past either
  // end is clamped by the setter.
  SetVerticalNormalizedPosition(1.f - offset / range);
}

// ---- DialogDailyTask ----

void DialogDailyTask::Start() {
  DialogCommon::PlayEntrance(node(), dialogTransform, DialogCommon::REST_DAILY_TASK);
  if (messageGetCoin) messageGetCoin->SetAlpha(0.f);
  if (taskListLayer) {
    // The rows must exist before Relayout, which stacks and measures the children present at that
    // moment.
    for (int32_t tid : DailyTaskUtils::GetAllTaskIDs()) {
      DailyTaskItem* row = DailyTaskItem::Create(taskListLayer);
      row->SetTid(tid);
      row->SetDialog(this);
    }
    if (eng::Node* viewport = taskListLayer->parent())
      if (auto* list = viewport->GetBehaviour<TaskScrollView>()) list->Relayout();
  }
  eng::Engine::Get().scheduler().After(node(), SCROLL_DELAY, [this] { ScrollToFirstReady(); });
}

void DialogDailyTask::ScrollToFirstReady() {
  if (!mTaskListLayer || !mTaskListLayer->parent()) return;
  eng::Node* viewport = mTaskListLayer->parent();
  auto* list = viewport->GetBehaviour<TaskScrollView>();
  if (!list) return;
  for (size_t i = 0; i < mTaskListLayer->ChildCount(); ++i) {
    auto* row = mTaskListLayer->ChildAt(i)->GetBehaviour<DailyTaskItem>();
    if (!row || !row->IsReady()) continue;
    // Row index 1 gives 190 / 345, about 0.55, so the list goes to about 0.45. From index 2 on the
    // value is capped at 1, the list's end.
    const float p = std::min(1.f, static_cast<float>(i) * SCROLL_ROW_STEP / SCROLL_RANGE);
    // Two scrolls at once would both write the position. The viewport is also the node whose
    // tweens OnPointerDown kills, so a touch stops this scroll.
    eng::tw::KillTarget(viewport);
    eng::tw::Float([list] { return list->verticalNormalizedPosition(); },
                   [list](float v) { list->SetVerticalNormalizedPosition(v); }, 1.f - p,
                   SCROLL_TIME)
        .SetUnscaledTime()
        .SetTarget(viewport);
    return;
  }
}

void DialogDailyTask::OnGetReward(int amount) {
  if (AudioManager::Instance()) AudioManager::Instance()->PlayBest();
  if (messageGetCoin) {
    // A fade left from an earlier collection would otherwise keep pulling the alpha down while
    // this message shows.
    eng::tw::KillTarget(messageGetCoin);
    messageGetCoin->SetAlpha(1.f);
    eng::tw::Fade(messageGetCoin, 0.f, MESSAGE_FADE).SetDelay(MESSAGE_HOLD);
  }
  if (coinAddAmount) coinAddAmount->SetText("+" + std::to_string(amount));
  if (getCoinEffect) {
    getCoinEffect->Stop(true);
    getCoinEffect->Play();
  }
  // The rows are refreshed first, so the delayed scroll looks for the next ready row after this
  // collection.
  RefreshTaskList();
  eng::Engine::Get().scheduler().After(node(), SCROLL_DELAY, [this] { ScrollToFirstReady(); });
  if (dialogCb) {
    dialogCb->RefreshCoinAmount();
    dialogCb->RefreshDailyProgress();
  }
}

void DialogDailyTask::RefreshTaskList() {
  if (!taskListLayer) return;
  for (const auto& child : taskListLayer->children())
    if (auto* row = child->GetBehaviour<DailyTaskItem>()) row->RefreshStatus();
}

void DialogDailyTask::OnClickClose() {
  if (AudioManager::Instance()) AudioManager::Instance()->PlayClick();
  // The callback is copied so the closing lambda needs nothing from this dialog. It runs once the
  // dialog has left its layer, and no member may be used after DetachAndDestroy.
  IGameCallback* cb = dialogCb;
  DialogCommon::DetachAndDestroy(node(), [cb] {
    if (cb) cb->OnDialogClosed();
  });
}

void DialogDailyTask::ShowMessage(const std::string& msg) {
  if (messageDialog) messageDialog->ShowMessage(msg);
}
