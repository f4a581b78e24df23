// Quest progress, completion and the quest list's item states.
#include "games/block/rules/quest1010_rules.h"

#include <algorithm>

namespace {

// The first group of the type, in table order, not collected, whose amount satisfies `done`.
template <typename Done>
int FirstCompleted(UnlockType type, const std::vector<int32_t>& unlockedGroups, Done done) {
  // Table order decides between several matches: a later group is returned only once the earlier
  // matching ones are collected.
  for (const UnlockCondition& cond : Shape1010Utils::SHAPE_COLLECTION())
    if (cond.conditionID == type && done(cond.valueNeed) &&
        !Shape1010Utils::IsShapeGroupUnlocked(cond.shapeGid, unlockedGroups))
      return cond.shapeGid;
  return -1;
}

}  // namespace

int Quest1010Rules::GetQuestProgressCount(UnlockType type, const QuestCounters& counters) {
  switch (type) {
    case UnlockType::WATCH_VIDEO:
      return counters.watchVideo;
    case UnlockType::LOGIN_DAYS:
      return counters.loginDays;
    case UnlockType::GET_SCORE:
      return counters.bestScore;
    case UnlockType::USE_HAMMER:
      return counters.hammerUse;
    // The names cross here: PLAY_TIMES counts finished games, while FIRST_PLAY reads the counter
    // called playTimes, the openings of the screen.
    case UnlockType::PLAY_TIMES:
      return counters.gamesFinished;
    case UnlockType::FIRST_PLAY:
      return counters.playTimes;
    // This is a balance and not a running total, so progress of this type can fall again when
    // coins are spent.
    case UnlockType::STAR_BUY:
      return counters.coins;
  }
  return 0;
}

bool Quest1010Rules::IsQuestComplete(const UnlockCondition& cond, const QuestCounters& counters,
                                     const std::vector<int32_t>& unlockedGroups) {
  // The collected test keeps a quest complete even if its counter is now below the amount needed.
  return Shape1010Utils::IsShapeGroupUnlocked(cond.shapeGid, unlockedGroups) ||
         GetQuestProgressCount(cond, counters) >= cond.valueNeed;
}

QuestStatus Quest1010Rules::GetStatus(const UnlockCondition& cond, const QuestCounters& counters,
                                      const std::vector<int32_t>& unlockedGroups) {
  // Collected has to be tested first, since IsQuestComplete is also true for collected groups and
  // would report them as READY.
  if (Shape1010Utils::IsShapeGroupUnlocked(cond.shapeGid, unlockedGroups))
    return QuestStatus::COLLECTED;
  return IsQuestComplete(cond, counters, unlockedGroups) ? QuestStatus::READY : QuestStatus::LOCKED;
}

int Quest1010Rules::GetQuestCompleteCount(const QuestCounters& counters,
                                          const std::vector<int32_t>& unlockedGroups) {
  const auto& all = Shape1010Utils::SHAPE_COLLECTION();
  return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const UnlockCondition& c) {
    return IsQuestComplete(c, counters, unlockedGroups);
  }));
}

int Quest1010Rules::GetBadgeCount(const QuestCounters& counters,
                                  const std::vector<int32_t>& unlockedGroups) {
  // Collected groups are part of the complete count, so the difference is the number of READY
  // quests: 7 complete with 3 collected gives 4. This relies on unlockedGroups holding distinct
  // ids from the quest table.
  return GetQuestCompleteCount(counters, unlockedGroups) - static_cast<int>(unlockedGroups.size());
}

int Quest1010Rules::GetCompletedQuestAfterLogin(int loginDays,
                                                const std::vector<int32_t>& unlockedGroups) {
  // Equality announces a group only on the day it is reached: with amounts 2, 3, 4, 5, 10 and 15,
  // day 10 gives group 1800 and day 11 gives -1.
  return FirstCompleted(UnlockType::LOGIN_DAYS, unlockedGroups,
                        [=](int need) { return need == loginDays; });
}

int Quest1010Rules::GetCompletedQuestAfterBestScore(int prevBest, int newBest,
                                                    const std::vector<int32_t>& unlockedGroups) {
  // The lower bound is exclusive so that a milestone already reached is not announced again. Going
  // from 4000 to 12000 crosses both 5000 and 10000, and the result is group 2300, or 2500 if 2300
  // is collected.
  return FirstCompleted(UnlockType::GET_SCORE, unlockedGroups,
                        [=](int need) { return need > prevBest && need <= newBest; });
}

int Quest1010Rules::GetCompletedQuestAfterGamePlayed(int gamesFinished,
                                                     const std::vector<int32_t>& unlockedGroups) {
  // There is no lower bound, so a group is returned after every further game until it is
  // collected. At 26 games the result is 3400 (5 games), then 3500 (25 games) once 3400 is
  // collected.
  return FirstCompleted(UnlockType::PLAY_TIMES, unlockedGroups,
                        [=](int need) { return need <= gamesFinished; });
}

int Quest1010Rules::GetCompletedQuestAfterHammerUse(int hammerUse,
                                                    const std::vector<int32_t>& unlockedGroups) {
  return FirstCompleted(UnlockType::USE_HAMMER, unlockedGroups,
                        [=](int need) { return need <= hammerUse; });
}

QuestItemState Quest1010Rules::GetItemState(const UnlockCondition& cond,
                                            const QuestCounters& counters,
                                            const std::vector<int32_t>& unlockedGroups) {
  QuestItemState state;
  state.status = GetStatus(cond, counters, unlockedGroups);
  // Ready and collected items keep the defaults, with neither button nor progress bar.
  if (state.status != QuestStatus::LOCKED) return state;
  const int progress = GetQuestProgressCount(cond, counters);
  if (cond.conditionID == UnlockType::WATCH_VIDEO) {
    state.showWatchButton = true;
    // Above zero, because a LOCKED quest has progress below valueNeed: 4 of 10 adverts watched
    // leaves 6.
    state.watchLeft = cond.valueNeed - progress;
    return state;
  }
  state.showProgress = true;
  // Both operands become floats before the division, as 3 / 5 in integers would leave the bar
  // empty instead of at 0.6. The test on valueNeed avoids dividing by zero.
  state.progressFill =
      cond.valueNeed > 0
          ? std::clamp(static_cast<float>(progress) / static_cast<float>(cond.valueNeed), 0.f, 1.f)
          : 1.f;
  state.progressText = std::to_string(progress) + "/" + std::to_string(cond.valueNeed);
  return state;
}

int Quest1010Rules::GetQuestShapeColor(int gid) {
  // Group 1100 starts with shape 1101, which gives 1101 mod 8 = 5. An unknown gid falls back to
  // shape 1 and so to colour 1.
  return Shape1010Utils::GetFirstShapeOfGroup(gid).shapeID % Utils1010::COLOR_TYPE;
}

int Quest1010Rules::GetFirstReadyIndex(const QuestCounters& counters,
                                       const std::vector<int32_t>& unlockedGroups) {
  const auto& all = Shape1010Utils::SHAPE_COLLECTION();
  for (size_t i = 0; i < all.size(); ++i)
    if (GetStatus(all[i], counters, unlockedGroups) == QuestStatus::READY)
      return static_cast<int>(i);
  return -1;
}

float Quest1010Rules::GetScrollPosition(int index, int itemCount, float screenHeight) {
  // The length the list can scroll; a list that fits the screen stays at the top.
  const float scrollable =
      static_cast<float>(itemCount) * QUEST_ITEM_HEIGHT - (screenHeight - QUEST_LIST_MARGIN);
  // Index -1 from GetFirstReadyIndex lands here too and leaves the list at the top. The test on
  // scrollable also protects the division below.
  if (index <= 0 || scrollable <= 0.f) return 1.f;
  // With 10 items on a screen of 1750, 3250 - 1250 = 2000 units can scroll: item 2 gives 1 - 650 /
  // 2000 = 0.675, and item 7 (2275) is capped at the bottom, 0.
  return 1.f - std::min(1.f, static_cast<float>(index) * QUEST_ITEM_HEIGHT / scrollable);
}
