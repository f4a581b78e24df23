// Shape quests over the stored counters: progress, completion, the announcement checks and the
// quest-list item states, with the player's current values read from the stores.
#pragma once

#include <string>

#include "games/block/rules/quest1010_rules.h"

class Quest1010Utils {
 public:
  // The counters as stored now (block puzzle store and profile).
  static QuestCounters CurrentCounters();

  static int GetQuestCount() { return Quest1010Rules::GetQuestCount(); }
  static int GetQuestCollectedCount();
  static int GetQuestCompleteCount();
  static bool IsQuestComplete(const UnlockCondition& cond);
  static int GetQuestProgressCount(const UnlockCondition& cond);
  static int GetQuestProgressCount(UnlockType condType);
  // The quest's text in the current language, its amount filled in; empty for an unknown type.
  static std::string GetQuestDesc(const UnlockCondition& cond);
  // Quests ready to collect (the quest button's badge shows when above 0).
  static int GetReadyQuestCount();
  static QuestItemState GetItemState(const UnlockCondition& cond);
  static int GetFirstReadyIndex();

  // Announcement checks: a group id, or -1.
  static int GetCompletedQuestAfterLogin();
  static int GetCompletedQuestAfterBestScore(int prevBest, int newBest);
  static int GetCompletedQustAfterGamePlayed();
  static int GetCompletedQuestAfterHammerUse();
};
