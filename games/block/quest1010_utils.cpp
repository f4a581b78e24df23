// Shape quests measured against the block puzzle store and the profile.
#include "games/block/quest1010_utils.h"

#include "app/user_data.h"
#include "games/block/data1010_utils.h"
#include "services/language_manager.h"
#include "services/text_keys.h"

// Gathers the player's stored counters and unlocked groups and hands them to Quest1010Rules, which
// decides progress, completion and item states. Nothing is cached: each question reads the stores
// again, so a counter must be stored before the question that depends on it. The checks made after
// an event pass just the counter that event concerns, along with the unlocked groups. The quest
// text is put together here, from a key chosen by the condition's type.
QuestCounters Quest1010Utils::CurrentCounters() {
  QuestCounters counters;
  counters.watchVideo = Data1010Utils::GetWatchVideoCount();
  counters.loginDays = UserData::GetTotalLoginDays();
  counters.bestScore = Data1010Utils::GetBestScore();
  counters.hammerUse = Data1010Utils::GetHammerUseCount();
  counters.gamesFinished = Data1010Utils::GetGameCompleteTime();
  counters.playTimes = Data1010Utils::GetPlayTimes();
  counters.coins = UserData::GetCoinAmount();
  return counters;
}

// Collecting a quest unlocks its group, so the number of unlocked groups is the number of
// collected quests.
int Quest1010Utils::GetQuestCollectedCount() {
  return static_cast<int>(Data1010Utils::GetUnlockedGroups().size());
}

int Quest1010Utils::GetQuestCompleteCount() {
  return Quest1010Rules::GetQuestCompleteCount(CurrentCounters(),
                                               Data1010Utils::GetUnlockedGroups());
}

bool Quest1010Utils::IsQuestComplete(const UnlockCondition& cond) {
  return Quest1010Rules::IsQuestComplete(cond, CurrentCounters(),
                                         Data1010Utils::GetUnlockedGroups());
}

// Progress depends on the counters alone, so unlike completion it is asked without the unlocked
// groups.
int Quest1010Utils::GetQuestProgressCount(const UnlockCondition& cond) {
  return Quest1010Rules::GetQuestProgressCount(cond, CurrentCounters());
}

int Quest1010Utils::GetQuestProgressCount(UnlockType condType) {
  return Quest1010Rules::GetQuestProgressCount(condType, CurrentCounters());
}

// Each condition type has its own text key, and valueNeed is passed along as the amount. A new
// type needs a case here, or its quests show an empty description.
std::string Quest1010Utils::GetQuestDesc(const UnlockCondition& cond) {
  const char* key = nullptr;
  switch (cond.conditionID) {
    case UnlockType::WATCH_VIDEO:
      key = TextKeys::QUEST_DESC_WATCH_VIDEO;
      break;
    case UnlockType::LOGIN_DAYS:
      key = TextKeys::QUEST_DESC_LOGIN_DAYS;
      break;
    case UnlockType::GET_SCORE:
      key = TextKeys::QUEST_DESC_GET_SCORE;
      break;
    case UnlockType::USE_HAMMER:
      key = TextKeys::QUEST_DESC_USE_HAMMER;
      break;
    case UnlockType::PLAY_TIMES:
      key = TextKeys::QUEST_DESC_PLAY_TIMES;
      break;
    case UnlockType::FIRST_PLAY:
      key = TextKeys::QUEST_DESC_FIRST_PLAY;
      break;
    case UnlockType::STAR_BUY:
      key = TextKeys::QUEST_DESC_STAR_BUY;
      break;
  }
  return key ? GetLocaleString(key, cond.valueNeed) : std::string();
}

int Quest1010Utils::GetReadyQuestCount() {
  return Quest1010Rules::GetBadgeCount(CurrentCounters(), Data1010Utils::GetUnlockedGroups());
}

QuestItemState Quest1010Utils::GetItemState(const UnlockCondition& cond) {
  return Quest1010Rules::GetItemState(cond, CurrentCounters(), Data1010Utils::GetUnlockedGroups());
}

int Quest1010Utils::GetFirstReadyIndex() {
  return Quest1010Rules::GetFirstReadyIndex(CurrentCounters(), Data1010Utils::GetUnlockedGroups());
}

int Quest1010Utils::GetCompletedQuestAfterLogin() {
  return Quest1010Rules::GetCompletedQuestAfterLogin(UserData::GetTotalLoginDays(),
                                                     Data1010Utils::GetUnlockedGroups());
}

// The caller supplies both scores because the store holds a single best score, and the rules need
// the old and the new one to compare.
int Quest1010Utils::GetCompletedQuestAfterBestScore(int prevBest, int newBest) {
  return Quest1010Rules::GetCompletedQuestAfterBestScore(prevBest, newBest,
                                                         Data1010Utils::GetUnlockedGroups());
}

// Reads the stored count of finished games, so the game just played must be counted before this is
// called.
int Quest1010Utils::GetCompletedQustAfterGamePlayed() {
  return Quest1010Rules::GetCompletedQuestAfterGamePlayed(Data1010Utils::GetGameCompleteTime(),
                                                          Data1010Utils::GetUnlockedGroups());
}

// Likewise, the hammer use must be stored first, or the check sees the count from before it.
int Quest1010Utils::GetCompletedQuestAfterHammerUse() {
  return Quest1010Rules::GetCompletedQuestAfterHammerUse(Data1010Utils::GetHammerUseCount(),
                                                         Data1010Utils::GetUnlockedGroups());
}
