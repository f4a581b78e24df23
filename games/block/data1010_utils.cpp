// The block puzzle's store over the engine's preference store.
#include "games/block/data1010_utils.h"

#include <algorithm>
#include <limits>
#include <string>

#include "app/game_config.h"
#include "app/game_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "services/play_service_rank.h"

namespace {

eng::PreferenceStore& Prefs() {
  return eng::Engine::Get().prefs();
}

void ReportDamaged(const char* key) {
  eng::log::WarnOnce(std::string("Data1010Utils.") + key,
                     std::string("Stored value of ") + key + " is damaged; using its default.");
}

// A stored list of whole numbers; a piece that is not one makes the whole list damaged.
std::vector<int32_t> ReadList(const char* key) {
  const std::string text = Prefs().GetString(key, "");
  if (text.empty()) return {};
  std::vector<int32_t> values = GameUtils::ParseIntList(text);
  if (values.size() != static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1) {
    ReportDamaged(key);
    return {};
  }
  return values;
}

// Distinct ids in stored order.
std::vector<int32_t> ReadGroupList(const char* key) {
  std::vector<int32_t> ids;
  for (int32_t id : ReadList(key))
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  return ids;
}

// A count, or `def` when the stored one is out of [0, max].
int ReadCount(const char* key, int max = std::numeric_limits<int32_t>::max()) {
  const int32_t value = Prefs().GetInt(key, 0);
  if (value < 0 || value > max) {
    ReportDamaged(key);
    return 0;
  }
  return value;
}

void AddOne(const char* key) {
  const int value = ReadCount(key);
  Prefs().SetInt(key, value < std::numeric_limits<int32_t>::max() ? value + 1 : value);
}

void AppendOnce(std::vector<int32_t>& list, int gid, const char* key) {
  if (std::find(list.begin(), list.end(), gid) != list.end()) return;
  list.push_back(gid);
  Prefs().SetString(key, GameUtils::JoinIntList(list));
}

}  // namespace

void Data1010Utils::InitUserData() {
  if (dataInited) return;
  bestScore = ReadCount(KEY_1010_BEST);
  unlockedGroups = ReadGroupList(KEY_1010_UNLOCKED_SHAPES);
  notifiedQuestIDs = ReadGroupList(KEY_QUEST_NOTIFIED);
  dataInited = true;
}

void Data1010Utils::SaveBoardInfo(const std::vector<int32_t>& list) {
  Prefs().SetString(KEY_1010_BOARD, GameUtils::JoinIntList(list));
}

std::vector<int32_t> Data1010Utils::GetBoardInfo() {
  std::vector<int32_t> list = ReadList(KEY_1010_BOARD);
  if (!Board1010::FromStoredList(list)) {
    ReportDamaged(KEY_1010_BOARD);
    return {};
  }
  return list;
}

Board1010 Data1010Utils::GetBoard() {
  return Board1010::FromStoredList(GetBoardInfo()).value_or(Board1010{});
}

void Data1010Utils::SaveShapeInfo(const std::vector<int32_t>& list) {
  Prefs().SetString(KEY_1010_SHAPE, GameUtils::JoinIntList(list));
}

std::vector<int32_t> Data1010Utils::GetShapeInfo() {
  std::vector<int32_t> list = ReadList(KEY_1010_SHAPE);
  if (!Tray1010::FromStoredList(list)) {
    ReportDamaged(KEY_1010_SHAPE);
    return {};
  }
  return list;
}

std::vector<TrayShape1010> Data1010Utils::GetTray() {
  return Tray1010::FromStoredList(GetShapeInfo()).value_or(std::vector<TrayShape1010>{});
}

void Data1010Utils::ClearBoardInfo() {
  Prefs().SetString(KEY_1010_BOARD, "");
}

void Data1010Utils::ClearShapeInfo() {
  Prefs().SetString(KEY_1010_SHAPE, "");
}

void Data1010Utils::SaveCurrentScore(int score) {
  Prefs().SetInt(KEY_1010_SCORE, score);
}

int Data1010Utils::GetCurrentScore() {
  return ReadCount(KEY_1010_SCORE);
}

void Data1010Utils::SetGameOver(bool isOver) {
  Prefs().SetInt(KEY_1010_GAME_OVER, isOver ? 1 : 0);
}

bool Data1010Utils::GetGameOver() {
  return Prefs().GetInt(KEY_1010_GAME_OVER, 0) == 1;
}

void Data1010Utils::SetAdReviveTime(int time) {
  Prefs().SetInt(KEY_1010_AD_REVIVE_TIME, time);
}

int Data1010Utils::GetAdReviveTime() {
  return ReadCount(KEY_1010_AD_REVIVE_TIME, Utils1010::REVIVE_TIME);
}

void Data1010Utils::SetStarReviveTime(int time) {
  Prefs().SetInt(KEY_1010_STAR_REVIVE_TIME, time);
}

int Data1010Utils::GetStarReviveTime() {
  return ReadCount(KEY_1010_STAR_REVIVE_TIME, Utils1010::REVIVE_TIME);
}

void Data1010Utils::ClearRefreshTime() {
  SetAdReviveTime(0);
  SetStarReviveTime(0);
}

int Data1010Utils::GetBestScore() {
  InitUserData();
  return bestScore;
}

void Data1010Utils::SetBestScore(int score) {
  InitUserData();
  if (score <= bestScore) return;
  bestScore = score;
  Prefs().SetInt(KEY_1010_BEST, bestScore);
}

void Data1010Utils::UnlockShape(int gid) {
  InitUserData();
  AppendOnce(unlockedGroups, gid, KEY_1010_UNLOCKED_SHAPES);
}

bool Data1010Utils::IsShapeCollected(int gid) {
  InitUserData();
  return std::find(unlockedGroups.begin(), unlockedGroups.end(), gid) != unlockedGroups.end();
}

const std::vector<int32_t>& Data1010Utils::GetUnlockedGroups() {
  InitUserData();
  return unlockedGroups;
}

void Data1010Utils::OnQuestNotified(int gid) {
  InitUserData();
  AppendOnce(notifiedQuestIDs, gid, KEY_QUEST_NOTIFIED);
}

bool Data1010Utils::IsQuestNotified(int gid) {
  InitUserData();
  return std::find(notifiedQuestIDs.begin(), notifiedQuestIDs.end(), gid) != notifiedQuestIDs.end();
}

void Data1010Utils::AddPlayTimes() {
  AddOne(KEY_PLAY_TIMES);
}

int Data1010Utils::GetPlayTimes() {
  return ReadCount(KEY_PLAY_TIMES);
}

void Data1010Utils::OnGameComplete() {
  AddOne(KEY_1010_COMPLETE_TIME);
}

int Data1010Utils::GetGameCompleteTime() {
  return ReadCount(KEY_1010_COMPLETE_TIME);
}

void Data1010Utils::AddWatchVideoCount() {
  AddOne(KEY_WATCH_VIDEO_TIME);
}

int Data1010Utils::GetWatchVideoCount() {
  return ReadCount(KEY_WATCH_VIDEO_TIME);
}

void Data1010Utils::AddHammerUseTime() {
  AddOne(KEY_HAMMER_USE_TIME);
}

int Data1010Utils::GetHammerUseCount() {
  return ReadCount(KEY_HAMMER_USE_TIME);
}

void Data1010Utils::ResetStatics() {
  dataInited = false;
  unlockedGroups.clear();
  notifiedQuestIDs.clear();
  bestScore = 0;
}
