// The sliding puzzle's store over the engine's preference store.
#include "games/slide/data_slide_utils.h"

#include <algorithm>
#include <limits>

#include "app/game_utils.h"
#include "app/stored_counts.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace {

// Keeps the sliding puzzle's state under keys that end in the game id. Of the stored values only
// the best score is cached, so InitUserData must run before it is read or compared, and both
// best-score methods call it themselves. Lists pass through ReadList, which drops the whole list
// when a piece is bad, and the board and next-row readers then check the shape of what is left.
eng::PreferenceStore& Prefs() {
  return eng::Engine::Get().prefs();
}

void ReportDamaged(const std::string& key) {
  // The key is part of the tag, so each damaged key gets a warning of its own.
  eng::log::WarnOnce("DataSlideUtils." + key,
                     "Stored value of " + key + " is damaged; using its default.");
}

// A stored list of whole numbers; a piece that is not one makes the whole list damaged.
std::vector<int32_t> ReadList(const std::string& key, char separator) {
  const std::string text = Prefs().GetString(key, "");
  // Empty text is an ordinary empty list. Without this line the check below would expect one
  // number and report damage.
  if (text.empty()) return {};
  std::vector<int32_t> values = GameUtils::ParseIntList(text, separator);
  // Two separators mean three pieces, so 3,x,5 must yield three numbers; any other count shows
  // that a piece was not read.
  if (values.size() != static_cast<size_t>(std::count(text.begin(), text.end(), separator)) + 1) {
    ReportDamaged(key);
    return {};
  }
  return values;
}

int ReadCount(const std::string& key, int max = std::numeric_limits<int32_t>::max()) {
  return stored_counts::Read("DataSlideUtils", key, max);
}

void AddOne(const std::string& key) {
  stored_counts::AddOne("DataSlideUtils", key);
}

}  // namespace

void DataSlideUtils::InitUserData() {
  if (dataInited) return;
  GAME_NAME = GAME_ID;
  bestScore = ReadCount(Key(KEY_BEST));
  dataInited = true;
}

bool DataSlideUtils::IsGuideComplete() {
  return Prefs().GetInt(Key(KEY_GUIDE_COMPLETE), 0) == 1;
}

void DataSlideUtils::SetGuideComplete(bool complete) {
  Prefs().SetInt(Key(KEY_GUIDE_COMPLETE), complete ? 1 : 0);
}

void DataSlideUtils::AddPlayTimes() {
  AddOne(Key(KEY_PLAY_TIMES));
}

int DataSlideUtils::GetPlayTimes() {
  return ReadCount(Key(KEY_PLAY_TIMES));
}

void DataSlideUtils::AddCompleteTime() {
  AddOne(Key(KEY_COMPLETE_TIME));
}

int DataSlideUtils::GetCompleteTime() {
  return ReadCount(Key(KEY_COMPLETE_TIME));
}

int DataSlideUtils::GetBestScore() {
  // Before the first load bestScore is -1, which must not reach the caller.
  InitUserData();
  return bestScore;
}

void DataSlideUtils::SetBestScore(int score) {
  // Without the load, any score from 0 up would beat the initial -1 and overwrite a higher stored
  // best.
  InitUserData();
  if (score <= bestScore) return;
  bestScore = score;
  Prefs().SetInt(Key(KEY_BEST), score);
}

int DataSlideUtils::GetCurrentScore() {
  return ReadCount(Key(KEY_SCORE));
}

void DataSlideUtils::SetCurrentScore(int score) {
  Prefs().SetInt(Key(KEY_SCORE), score);
}

std::vector<int32_t> DataSlideUtils::GetBoardInfo() {
  std::vector<int32_t> list = ReadList(Key(KEY_BOARD), ',');
  // Each block takes four numbers. With six, the fields can't be matched to blocks reliably, so
  // the whole list is dropped; an empty list passes.
  if (list.size() % 4 != 0) {
    ReportDamaged(Key(KEY_BOARD));
    return {};
  }
  return list;
}

void DataSlideUtils::SaveBoardInfo(const std::vector<int32_t>& boardInfo) {
  Prefs().SetString(Key(KEY_BOARD), GameUtils::JoinIntList(boardInfo));
}

std::vector<NextBlockInfo> DataSlideUtils::GetNextInfo(const SlideRandom& rnd) {
  const std::vector<int32_t> list = ReadList(Key(KEY_NEXT_INFO), '|');
  std::vector<NextBlockInfo> row = NextRowUtils::FromStoredList(list, rnd);
  // An empty row is reported only when numbers were read but gave no row. Nothing saved is normal,
  // and a list ReadList refused has been reported already.
  if (row.empty() && !list.empty()) ReportDamaged(Key(KEY_NEXT_INFO));
  return row;
}

void DataSlideUtils::SaveNextInfo(const std::vector<int32_t>& shapeInfoList) {
  Prefs().SetString(Key(KEY_NEXT_INFO), GameUtils::JoinIntList(shapeInfoList, '|'));
}

int DataSlideUtils::GetReviveTimeAd() {
  return ReadCount(Key(KEY_AD_REVIVE_TIME), UtilsSlide::REVIVE_TIME);
}

void DataSlideUtils::SetReviveTimeAd(int time) {
  Prefs().SetInt(Key(KEY_AD_REVIVE_TIME), time);
}

int DataSlideUtils::GetReviveTimeCoin() {
  return ReadCount(Key(KEY_COIN_REVIVE_TIME), UtilsSlide::REVIVE_TIME);
}

void DataSlideUtils::SetReviveTimeCoin(int time) {
  Prefs().SetInt(Key(KEY_COIN_REVIVE_TIME), time);
}

bool DataSlideUtils::IsGameOver() {
  return Prefs().GetInt(Key(KEY_GAME_OVER), 0) == 1;
}

void DataSlideUtils::SetGameOver(bool over) {
  Prefs().SetInt(Key(KEY_GAME_OVER), over ? 1 : 0);
}

void DataSlideUtils::ClearGameData() {
  SetCurrentScore(0);
  SaveBoardInfo({});
  SaveNextInfo({});
  SetReviveTimeAd(0);
  SetReviveTimeCoin(0);
  SetGameOver(false);
}

void DataSlideUtils::ResetStatics() {
  // The flag and the cached best are reset together: with the flag left true, InitUserData would
  // return early and the best would stay -1. The store and restoreGame are not touched.
  dataInited = false;
  GAME_NAME.clear();
  bestScore = -1;
}
