// Daily task table and counters.
#include "app/daily_task_utils.h"

#include "engine/engine.h"

namespace {

// Answers what a daily task asks for, how far it has come and whether its reward can be collected.
// A fixed table gives each task its type and threshold, while the preference store holds a
// collected flag per task and two counters that all tasks share. Status is worked out from these
// on each call, so a counter change shows at the next query. Collecting writes the flag, and the
// day's reset puts flags and counters back to 0.
eng::PreferenceStore& Prefs() {
  return eng::Engine::Get().prefs();
}

}  // namespace

std::string DailyTaskUtils::TaskKey(int32_t tid) {
  return std::string(KEY_DAILY_TASK_DATA_PREFIX) + std::to_string(tid);
}

std::vector<int32_t> DailyTaskUtils::GetAllTaskIDs() {
  std::vector<int32_t> ids;
  for (const auto& task : DAILY_QUESTS) ids.push_back(task.tid);
  return ids;
}

// An unknown tid is handled as the login task: 7 reads "Login Today" and counts as ready until its
// own key holds 1.
DailyTaskInfo DailyTaskUtils::GetTaskInfo(int32_t tid) {
  for (const auto& task : DAILY_QUESTS)
    if (task.tid == tid) return task;
  return DAILY_QUESTS.front();
}

std::string DailyTaskUtils::GetTaskDesc(int32_t tid) {
  DailyTaskInfo info = GetTaskInfo(tid);
  switch (info.type) {
    case DailyTaskType::LOGIN:
      return "Login Today";
    case DailyTaskType::PLAY_ANYGAME:
      return "Play any game " + std::to_string(info.countNeed) + " times.";
    case DailyTaskType::WATCH_VIDEO:
      return "Watch a Video";
  }
  return {};
}

bool DailyTaskUtils::IsTaskComplete(int32_t tid) {
  return Prefs().GetInt(TaskKey(tid), 0) == 1;
}

// The counter has only to reach the threshold: after four games task 2 (needs 3) is ready and task
// 3 (needs 5) is not.
bool DailyTaskUtils::IsTaskReady(int32_t tid) {
  if (IsTaskComplete(tid)) return false;
  DailyTaskInfo info = GetTaskInfo(tid);
  switch (info.type) {
    case DailyTaskType::LOGIN:
      return true;
    case DailyTaskType::PLAY_ANYGAME:
      return GetDailyPlayedTime() >= info.countNeed;
    case DailyTaskType::WATCH_VIDEO:
      return GetDailyAdWatchTime() >= info.countNeed;
  }
  return false;
}

DailyTaskStatus DailyTaskUtils::GetTaskStatus(int32_t tid) {
  // Tested first because IsTaskReady also returns false for a collected task, which would then
  // read as NOT_COMPLETE.
  if (IsTaskComplete(tid)) return DailyTaskStatus::COMPLETE;
  return IsTaskReady(tid) ? DailyTaskStatus::READY : DailyTaskStatus::NOT_COMPLETE;
}

// Not capped at countNeed: after seven games the task that needs three reports 7.
int DailyTaskUtils::GetTaskProgress(int32_t tid) {
  switch (GetTaskInfo(tid).type) {
    case DailyTaskType::LOGIN:
      return 1;
    case DailyTaskType::PLAY_ANYGAME:
      return GetDailyPlayedTime();
    case DailyTaskType::WATCH_VIDEO:
      return GetDailyAdWatchTime();
  }
  return 0;
}

int DailyTaskUtils::GetReadyTaskCount() {
  int ready = 0;
  for (const auto& task : DAILY_QUESTS)
    if (GetTaskStatus(task.tid) == DailyTaskStatus::READY) ++ready;
  return ready;
}

void DailyTaskUtils::OnTaskComplete(int32_t tid) {
  if (tid == TID_WATCH_VIDEO) {
    // The flag stays 0 and the counter restarts, so the task can become ready again the same day.
    // Surplus views are dropped: three views before collecting still give one collection.
    Prefs().SetInt(TaskKey(tid), 0);
    ResetDailyAdWatchTime();
  } else {
    // The played counter is left alone because three tasks share it; clearing it when task 2 is
    // collected would take away the progress of tasks 3 and 4.
    Prefs().SetInt(TaskKey(tid), 1);
  }
}

void DailyTaskUtils::ResetAllDailyTask() {
  ResetDailyPlayedTime();
  ResetDailyAdWatchTime();
  for (const auto& task : DAILY_QUESTS) Prefs().SetInt(TaskKey(task.tid), 0);
}

void DailyTaskUtils::AddDailyPlayedTime(std::string_view /*gameName*/) {
  Prefs().SetInt(KEY_DAILY_PLAYTIME, GetDailyPlayedTime() + 1);
}

int DailyTaskUtils::GetDailyPlayedTime() {
  return Prefs().GetInt(KEY_DAILY_PLAYTIME, 0);
}

void DailyTaskUtils::ResetDailyPlayedTime() {
  Prefs().SetInt(KEY_DAILY_PLAYTIME, 0);
}

void DailyTaskUtils::AddDailyAdWatchTime() {
  Prefs().SetInt(KEY_DAILY_AD_WATCH, GetDailyAdWatchTime() + 1);
}

int DailyTaskUtils::GetDailyAdWatchTime() {
  return Prefs().GetInt(KEY_DAILY_AD_WATCH, 0);
}

void DailyTaskUtils::ResetDailyAdWatchTime() {
  Prefs().SetInt(KEY_DAILY_AD_WATCH, 0);
}
