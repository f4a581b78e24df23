// The daily tasks: the task table and the per-day counters in the preference store.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class DailyTaskType : int32_t { LOGIN = 1, PLAY_ANYGAME = 2, WATCH_VIDEO = 100 };

enum class DailyTaskStatus : int32_t { COMPLETE = 1, READY = 2, NOT_COMPLETE = 3 };

struct DailyTaskInfo {
  int32_t tid = 0;
  DailyTaskType type = DailyTaskType::LOGIN;
  int32_t countNeed = 0;
  int32_t rewardCount = 0;
};

// Static operations only; every counter is read from and written to the store directly, so the
// day's reset (UserData::LoginToday) is seen everywhere at once.
class DailyTaskUtils {
 public:
  static constexpr std::array<DailyTaskInfo, 5> DAILY_QUESTS = {{
      {1, DailyTaskType::LOGIN, 1, 25},
      {2, DailyTaskType::PLAY_ANYGAME, 3, 25},
      {3, DailyTaskType::PLAY_ANYGAME, 5, 75},
      {4, DailyTaskType::PLAY_ANYGAME, 10, 150},
      {100, DailyTaskType::WATCH_VIDEO, 1, 150},
  }};
  // The video task: collecting it starts it over instead of completing it.
  static constexpr int32_t TID_WATCH_VIDEO = 100;

  // "KEY_DAILY_TASK_DATA_" + tid: 1 once collected today.
  static constexpr std::string_view KEY_DAILY_TASK_DATA_PREFIX = "KEY_DAILY_TASK_DATA_";
  // Games played today; the key ends with the underscore.
  static constexpr const char* KEY_DAILY_PLAYTIME = "KEY_DAILY_PLAYTIME_";
  static constexpr const char* KEY_DAILY_AD_WATCH = "KEY_DAILY_AD_WATCH";

  static std::string TaskKey(int32_t tid);

  static std::vector<int32_t> GetAllTaskIDs();
  // The first row with that tid; an unknown tid yields the first row.
  static DailyTaskInfo GetTaskInfo(int32_t tid);
  static std::string GetTaskDesc(int32_t tid);
  static bool IsTaskComplete(int32_t tid);
  static bool IsTaskReady(int32_t tid);
  static DailyTaskStatus GetTaskStatus(int32_t tid);
  static int GetTaskProgress(int32_t tid);
  // The number on every daily-task badge.
  static int GetReadyTaskCount();
  static void OnTaskComplete(int32_t tid);
  static void ResetAllDailyTask();

  // The name is not used: games of every kind count together.
  static void AddDailyPlayedTime(std::string_view gameName);
  static int GetDailyPlayedTime();
  static void ResetDailyPlayedTime();
  static void AddDailyAdWatchTime();
  static int GetDailyAdWatchTime();
  static void ResetDailyAdWatchTime();
};
