// The drop numbers store over the engine's preference store.
#include "games/drop/data_drop2048_utils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "app/game_utils.h"
#include "app/stored_counts.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "games/drop/rules/drop2048_config.h"
#include "games/drop/rules/drop_board.h"

namespace {

// Keeps the drop game's saved state in the engine's preference store. Values of the game in
// progress are read from the store on each call, while the best score and the all-time merge
// statistics are cached in static fields. The methods that use the cache call InitUserData first,
// so it fills on first use whatever the order of calls. Helpers turn damaged stored values into
// defaults, so callers need no error path. Statistics added after the last FlushAllBlockStats live
// only as long as the process.
eng::PreferenceStore& Prefs() {
  return eng::Engine::Get().prefs();
}

void ReportDamaged(const std::string& key) {
  eng::log::WarnOnce("DataDrop2048Utils." + key,
                     "Stored value of " + key + " is damaged; using its default.");
}

// The ceiling is the largest int32_t unless the caller gives a tighter one, as the two revive
// counters do with REVIVE_TIME.
int ReadCount(const std::string& key, int max = std::numeric_limits<int32_t>::max()) {
  return stored_counts::Read("DataDrop2048Utils", key, max);
}

void AddOne(const std::string& key) {
  stored_counts::AddOne("DataDrop2048Utils", key);
}

// A stored list of whole numbers; a piece that is not one makes the whole list damaged.
std::vector<int32_t> ReadList(const std::string& key) {
  const std::string text = Prefs().GetString(key, "");
  // A missing key also reads as empty text, so this is an ordinary empty list and no damage is
  // reported.
  if (text.empty()) return {};
  std::vector<int32_t> values = GameUtils::ParseIntList(text);
  // A list with n commas must give n + 1 values: "3,1,2" has two commas and needs three. If a bad
  // piece yields no value, the sizes differ and the whole list is refused, because the values have
  // meaning by position and a gap would shift those behind it.
  if (values.size() != static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1) {
    ReportDamaged(key);
    return {};
  }
  return values;
}

}  // namespace

void DataDrop2048Utils::InitUserData() {
  // A second load would replace allNumberStats with the stored text and lose the additions not yet
  // flushed.
  if (dataInited) return;
  allNumberStats = NumberStatsCodec2048::FromText(Prefs().GetString(KEY_BLOCK_STATS_ALL, ""));
  bestScore = ReadCount(Key(KEY_BEST));
  dataInited = true;
}

bool DataDrop2048Utils::IsGuideComplete() {
  // Only a stored 1 counts as complete; a missing key or another number reads as not complete.
  return Prefs().GetInt(Key(KEY_GUIDE_COMPLETE), 0) == 1;
}

void DataDrop2048Utils::SetGuideComplete(bool complete) {
  Prefs().SetInt(Key(KEY_GUIDE_COMPLETE), complete ? 1 : 0);
}

void DataDrop2048Utils::AddPlayTimes() {
  AddOne(Key(KEY_PLAY_TIMES));
}

int DataDrop2048Utils::GetPlayTimes() {
  return ReadCount(Key(KEY_PLAY_TIMES));
}

void DataDrop2048Utils::AddCompleteTime() {
  AddOne(Key(KEY_COMPLETE_TIME));
}

int DataDrop2048Utils::GetCompleteTime() {
  return ReadCount(Key(KEY_COMPLETE_TIME));
}

int64_t DataDrop2048Utils::GetShowNextBuffEndTime() {
  const std::string text = Prefs().GetString(KEY_SHOW_NEXT_BUFF, "0");
  const std::optional<int64_t> end = GameUtils::ParseInt64(text);
  // Text that does not parse and a negative time are treated alike. The 0 returned lies in the
  // past, so HasShowNextBuff then answers false.
  if (!end || *end < 0) {
    ReportDamaged(KEY_SHOW_NEXT_BUFF);
    return 0;
  }
  return *end;
}

void DataDrop2048Utils::SetShowNextBuff() {
  const int64_t end = GameUtils::CurrentTimeStampSec() + Drop2048Config::SHOW_NEXT_SECONDS;
  Prefs().SetString(KEY_SHOW_NEXT_BUFF, std::to_string(end));
}

bool DataDrop2048Utils::HasShowNextBuff() {
  // The end second itself still counts: with an end of 2200 the preview is on at 2200 and off at
  // 2201.
  return GetShowNextBuffEndTime() >= GameUtils::CurrentTimeStampSec();
}

int DataDrop2048Utils::GetBestScore() {
  InitUserData();
  return bestScore;
}

void DataDrop2048Utils::SetBestScore(int score) {
  // The load has to come before the comparison: bestScore starts at -1, so without it a score of 0
  // would pass as a new best and overwrite a higher stored one.
  InitUserData();
  if (score <= bestScore) return;
  bestScore = score;
  Prefs().SetInt(Key(KEY_BEST), bestScore);
}

int DataDrop2048Utils::GetCurrentScore() {
  return ReadCount(Key(KEY_SCORE));
}

void DataDrop2048Utils::SetCurrentScore(int score) {
  Prefs().SetInt(Key(KEY_SCORE), score);
}

float DataDrop2048Utils::GetPlaySeconds() {
  const float seconds = Prefs().GetFloat(Key(KEY_PLAYED_SECONDS), 0.f);
  // The finite check is needed beside the sign check, since NaN < 0 is false and a NaN would
  // spread into every sum made with the played time.
  if (!std::isfinite(seconds) || seconds < 0.f) {
    ReportDamaged(Key(KEY_PLAYED_SECONDS));
    return 0.f;
  }
  return seconds;
}

void DataDrop2048Utils::SetPlaySeconds(float seconds) {
  Prefs().SetFloat(Key(KEY_PLAYED_SECONDS), seconds);
}

int DataDrop2048Utils::GetReviveTimeAd() {
  return ReadCount(Key(KEY_AD_REVIVE_TIME), Drop2048Config::REVIVE_TIME);
}

void DataDrop2048Utils::SetReviveTimeAd(int time) {
  Prefs().SetInt(Key(KEY_AD_REVIVE_TIME), time);
}

int DataDrop2048Utils::GetReviveTimeCoin() {
  return ReadCount(Key(KEY_COIN_REVIVE_TIME), Drop2048Config::REVIVE_TIME);
}

void DataDrop2048Utils::SetReviveTimeCoin(int time) {
  Prefs().SetInt(Key(KEY_COIN_REVIVE_TIME), time);
}

bool DataDrop2048Utils::IsGameOver() {
  return Prefs().GetInt(Key(KEY_GAME_OVER), 0) == 1;
}

void DataDrop2048Utils::SetGameOver(bool over) {
  Prefs().SetInt(Key(KEY_GAME_OVER), over ? 1 : 0);
}

std::vector<int32_t> DataDrop2048Utils::GetBoardInfo() {
  std::vector<int32_t> list = ReadList(Key(KEY_BOARD));
  // Whole numbers alone do not make a board, so the list is tried as one here. The converted board
  // is used only for this test; the caller gets the plain list and converts it again.
  if (!DropBoard::FromStoredList(list)) {
    ReportDamaged(Key(KEY_BOARD));
    return {};
  }
  return list;
}

void DataDrop2048Utils::SaveBoardInfo(const std::vector<int32_t>& boardInfo) {
  Prefs().SetString(Key(KEY_BOARD), GameUtils::JoinIntList(boardInfo));
}

std::vector<int32_t> DataDrop2048Utils::GetNextInfo() {
  // Only the pieces are checked, not their number or range, so look at the size before indexing
  // the result.
  return ReadList(Key(KEY_NEXT_INFO));
}

void DataDrop2048Utils::SaveNextInfo(const std::vector<int32_t>& nextInfo) {
  Prefs().SetString(Key(KEY_NEXT_INFO), GameUtils::JoinIntList(nextInfo));
}

NumberStats2048 DataDrop2048Utils::GetBlockStatsOfSavedGame() {
  return NumberStatsCodec2048::FromText(Prefs().GetString(KEY_BLOCK_STATS_GAME, ""));
}

void DataDrop2048Utils::SaveBlockStatsOfGame(const NumberStats2048& statsDic) {
  Prefs().SetString(KEY_BLOCK_STATS_GAME, NumberStatsCodec2048::ToText(statsDic));
}

void DataDrop2048Utils::AddNumberStats(int power, int count) {
  InitUserData();
  // A power not seen before starts from 0, so the first addition needs no special case.
  allNumberStats[power] += count;
}

void DataDrop2048Utils::FlushAllBlockStats() {
  InitUserData();
  Prefs().SetString(KEY_BLOCK_STATS_ALL, NumberStatsCodec2048::ToText(allNumberStats));
}

const NumberStats2048& DataDrop2048Utils::GetAllBlockStats() {
  InitUserData();
  // This is a reference to the cache itself: later additions show through it, and ResetStatics
  // empties it.
  return allNumberStats;
}

int DataDrop2048Utils::GetNumberMergeCount(int power) {
  InitUserData();
  // A lookup with [] would insert a zero entry for each power asked about, and the next flush
  // would pass it to the codec.
  const auto it = allNumberStats.find(power);
  return it == allNumberStats.end() ? 0 : it->second;
}

void DataDrop2048Utils::ClearGameData() {
  // None of these setters touches bestScore, allNumberStats or dataInited, so the cache stays
  // valid and needs no reload.
  SetCurrentScore(0);
  SaveBoardInfo({});
  SaveNextInfo({});
  SetReviveTimeAd(0);
  SetReviveTimeCoin(0);
  SetPlaySeconds(0.f);
  SetGameOver(false);
  SaveBlockStatsOfGame({});
}

void DataDrop2048Utils::ResetStatics() {
  // Dropping the flag makes the next cached access load from the store again; statistics not
  // flushed by then are gone.
  dataInited = false;
  bestScore = -1;
  allNumberStats.clear();
}
