// Shape quests measured against the player's counters: progress per condition, completion, the
// announcement checks, the state of a quest-list item, the badge count and the list's scroll.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "games/block/rules/shape1010_utils.h"

// The counters quests are measured against, read by the caller from the stores.
struct QuestCounters {
  int watchVideo = 0;     // rewarded adverts watched from a quest item
  int loginDays = 0;      // days the app was opened
  int bestScore = 0;      // block puzzle best score
  int hammerUse = 0;      // knocks over all games
  int gamesFinished = 0;  // game-over dialogs shown
  int playTimes = 0;      // times the block puzzle screen was opened
  int coins = 0;          // coin balance
};

enum class QuestStatus {
  LOCKED,     // neither collected nor complete
  READY,      // complete, not collected
  COLLECTED,  // the group is unlocked
};

// What one row of the quest list shows.
struct QuestItemState {
  QuestStatus status = QuestStatus::LOCKED;
  // Locked watch quests: the watch button and the adverts still to watch.
  bool showWatchButton = false;
  int watchLeft = 0;
  // Other locked quests: the progress bar filled to progressFill (0–1) and progressText, e.g. 3/5.
  bool showProgress = false;
  float progressFill = 0.f;
  std::string progressText;
};

class Quest1010Rules {
 public:
  static constexpr float QUEST_ITEM_HEIGHT = 325.f;
  static constexpr float QUEST_LIST_WIDTH = 1050.f;
  // Screen height not taken by the list's viewport.
  static constexpr float QUEST_LIST_MARGIN = 500.f;

  static int GetQuestCount() { return Shape1010Utils::QUEST_GROUP_COUNT; }
  static int GetQuestProgressCount(UnlockType type, const QuestCounters& counters);
  static int GetQuestProgressCount(const UnlockCondition& cond, const QuestCounters& counters) {
    return GetQuestProgressCount(cond.conditionID, counters);
  }
  // Collected, or progress has reached the amount needed.
  static bool IsQuestComplete(const UnlockCondition& cond, const QuestCounters& counters,
                              const std::vector<int32_t>& unlockedGroups);
  static QuestStatus GetStatus(const UnlockCondition& cond, const QuestCounters& counters,
                               const std::vector<int32_t>& unlockedGroups);
  // Quests complete, collected ones included.
  static int GetQuestCompleteCount(const QuestCounters& counters,
                                   const std::vector<int32_t>& unlockedGroups);
  // The badge on the quest button: complete quests minus collected groups; shown when above 0.
  static int GetBadgeCount(const QuestCounters& counters,
                           const std::vector<int32_t>& unlockedGroups);

  // Announcement checks: the first group in table order of the type that the event completed and
  // that is not collected, or -1.
  // Login: the login-day total equals the amount needed exactly.
  static int GetCompletedQuestAfterLogin(int loginDays, const std::vector<int32_t>& unlockedGroups);
  // Best score: the amount needed lies in (prevBest, newBest].
  static int GetCompletedQuestAfterBestScore(int prevBest, int newBest,
                                             const std::vector<int32_t>& unlockedGroups);
  static int GetCompletedQuestAfterGamePlayed(int gamesFinished,
                                              const std::vector<int32_t>& unlockedGroups);
  static int GetCompletedQuestAfterHammerUse(int hammerUse,
                                             const std::vector<int32_t>& unlockedGroups);

  static QuestItemState GetItemState(const UnlockCondition& cond, const QuestCounters& counters,
                                     const std::vector<int32_t>& unlockedGroups);
  // The colour a quest shows its shape in: its first member's id mod 8.
  static int GetQuestShapeColor(int gid);
  // Index in the quest list of the first ready quest, or -1.
  static int GetFirstReadyIndex(const QuestCounters& counters,
                                const std::vector<int32_t>& unlockedGroups);
  // Vertical scroll position (1 top, 0 bottom) that brings item `index` into view in a list of
  // itemCount rows on a screen of screenHeight units.
  static float GetScrollPosition(int index, int itemCount, float screenHeight);
};
