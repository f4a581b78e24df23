// A daily-task row: its texts, its three looks by status, collection and the video task's advert.
#include "rewards/daily_task_item.h"

#include <algorithm>
#include <string>

#include "app/ui/kit.h"
#include "app/user_data.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/text.h"
#include "rewards/dialog_daily_task.h"
#include "rewards/shine_sweep.h"
#include "services/ads_manager.h"
#include "services/audio_manager.h"
#include "services/language_change_listner.h"
#include "services/language_manager.h"
#include "services/text_keys.h"

namespace {

// The row's card by status: a golden rim calls for collection, a done row goes quiet.
ui::SurfaceLook RowLook(DailyTaskStatus status) {
  // Each case changes only what differs from the inset panel: a COMPLETE row keeps the inset rim
  // width, and a NOT_COMPLETE row is the plain inset look.
  ui::SurfaceLook look = ui::PanelLook(ui::PanelStyle::Inset);
  switch (status) {
    case DailyTaskStatus::READY:
      look.body = eng::Color::Hex(0xFFF6DD);
      look.rim = ui::color::kPrimary;
      look.rimWidth = 5.f;
      break;
    case DailyTaskStatus::COMPLETE:
      look.body = eng::Color::Hex(0xE9F8EC);
      look.rim = eng::Color::Hex(0xBFE8C8);
      break;
    case DailyTaskStatus::NOT_COMPLETE:
      break;
  }
  return look;
}

}  // namespace

// Binds the row to a task. taskInfo is filled first because RefreshStatus and the click handlers
// all work from its tid, so this has to run before any of them.
void DailyTaskItem::SetTid(int32_t tid) {
  taskInfo = DailyTaskUtils::GetTaskInfo(tid);
  node()->SetName("DailyTask_" + std::to_string(taskInfo.tid));
  if (taskDesc) {
    // An existing listener is reused, so setting another task on the same row does not stack a
    // second one on the label.
    auto* label = taskDesc->GetBehaviour<LanguageChangeListner>();
    if (!label) label = taskDesc->AddBehaviour<LanguageChangeListner>();
    // The localised forms of DailyTaskUtils::GetTaskDesc.
    switch (taskInfo.type) {
      case DailyTaskType::LOGIN:
        label->SetKey(TextKeys::TASK_LOGIN_TODAY);
        break;
      case DailyTaskType::PLAY_ANYGAME:
        label->SetKey(TextKeys::TASK_PLAY_ANY_GAME, {taskInfo.countNeed});
        break;
      case DailyTaskType::WATCH_VIDEO:
        label->SetKey(TextKeys::TASK_WATCH_VIDEO);
        break;
    }
  }
  if (rewardAmount) rewardAmount->SetText("+" + std::to_string(taskInfo.rewardCount));
  RefreshStatus();
}

void DailyTaskItem::RefreshStatus() {
  const DailyTaskStatus status = DailyTaskUtils::GetTaskStatus(taskInfo.tid);
  const int progress = DailyTaskUtils::GetTaskProgress(taskInfo.tid);
  // Keeps the bar's division below away from zero when countNeed is 0; the text still prints the
  // real countNeed.
  const int need = std::max(1, taskInfo.countNeed);
  const std::string count = std::to_string(progress) + "/" + std::to_string(taskInfo.countNeed);
  const bool done = status == DailyTaskStatus::COMPLETE;
  const bool ready = status == DailyTaskStatus::READY;

  // At most one of the two buttons shows: collect needs READY, while watch needs NOT_COMPLETE and
  // a video task.
  if (btnGet) btnGet->SetActive(ready);
  if (btnWatch)
    btnWatch->SetActive(status == DailyTaskStatus::NOT_COMPLETE &&
                        taskInfo.type == DailyTaskType::WATCH_VIDEO);
  if (tick) tick->SetActive(done);
  if (progressBar) {
    float fill = 0.f;
    // A collected task keeps its full bar under "COMPLETE!".
    if (ready || done) fill = 1.f;
    // With 2 of 4 done the bar is half full and the text reads "2/4".
    if (status == DailyTaskStatus::NOT_COMPLETE)
      fill = static_cast<float>(progress) / static_cast<float>(need);
    progressBar->SetFillAmount(fill);
  }
  // A READY row still shows its count; only a collected one switches to the localised word.
  if (progressText) progressText->SetText(done ? GetLocaleString(TextKeys::TASK_COMPLETE) : count);
  if (ui::Surface* card = panel()) card->SetLook(RowLook(status));
}

bool DailyTaskItem::IsReady() const {
  return DailyTaskUtils::GetTaskStatus(taskInfo.tid) == DailyTaskStatus::READY;
}

void DailyTaskItem::OnClickGet() {
  // Hidden once collected; a stray second tap must not pay twice.
  if (!IsReady()) return;
  // The task is marked as collected before the coins are added. The row does not redraw itself
  // here; it only tells the dialog, when one is set.
  DailyTaskUtils::OnTaskComplete(taskInfo.tid);
  UserData::AddCoin(taskInfo.rewardCount);
  if (dailyDialog) dailyDialog->OnGetReward(taskInfo.rewardCount);
}

void DailyTaskItem::OnClickWatch() {
  // Messages from the offer go to the dialog and are dropped if none is set; an earned reward
  // leads to OnAdComplete.
  offer_.Show(node(), {.toast =
                           [this](const std::string& msg) {
                             if (dailyDialog) dailyDialog->ShowMessage(msg);
                           },
                       .onEarned = [this] { OnAdComplete(); }});
}

// Pays no coins: it raises the daily watch count and redraws the row, which can turn it READY. The
// payment itself comes from OnClickGet.
void DailyTaskItem::OnAdComplete() {
  DailyTaskUtils::AddDailyAdWatchTime();
  RefreshStatus();
}

void DailyTaskItem::Start() {
  ShineSweep::Start(btnGet, ShineSweep::DAILY_TASK);
  ShineSweep::Start(btnWatch, ShineSweep::DAILY_TASK);
}

// Ends the sweeps begun in Start, so a button added to one method belongs in the other too.
void DailyTaskItem::OnDestroy() {
  ShineSweep::Stop(btnGet);
  ShineSweep::Stop(btnWatch);
}

// Null when the row's node is not a Surface; RefreshStatus then leaves the card's look alone.
ui::Surface* DailyTaskItem::panel() const {
  return dynamic_cast<ui::Surface*>(node());
}
