// The ball sort's store over the engine's preference store.
#include "games/ballsort/data_ball_utils.h"

#include <algorithm>
#include <limits>

#include "app/game_config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "games/ballsort/rules/ball_par.h"
#include "games/ballsort/rules/ball_progress.h"
#include "games/ballsort/rules/sort_level.h"
#include "services/play_service_rank.h"

namespace {

eng::PreferenceStore& Prefs() {
  return eng::Engine::Get().prefs();
}

void ReportDamaged(const std::string& key) {
  // The warning's id contains the key, so damage in one list does not silence the warning for
  // another.
  eng::log::WarnOnce("DataBallUtils." + key,
                     "Stored value of " + key + " is damaged; using what can be read of it.");
}

// A pair list; pairs that do not read are dropped and reported, as are levels below 1 and
// negative counts (a level listed twice is reported too: it keeps its last value).
std::map<int, int> ReadPairs(const char* key) {
  const std::string text = Prefs().GetString(key, "");
  std::map<int, int> pairs = BallProgress::ParsePairs(text);
  bool damaged = false;
  // erase() hands back the next pair, so the iterator advances by itself only when a pair is kept.
  for (auto it = pairs.begin(); it != pairs.end();) {
    if (it->first < 1 || it->second < 0) {
      it = pairs.erase(it);
      damaged = true;
    } else {
      ++it;
    }
  }
  // Commas plus one gives the numbers in the text: "1,3,2,3" has 4, which fits 2 pairs. "1,3,1,2"
  // also has 4 but leaves 1 pair, so the repeated level is noticed.
  const size_t entries = static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1;
  // An empty text would count as one entry, so it is excepted: a list not yet stored is no damage.
  if (damaged || (!text.empty() && entries != pairs.size() * 2)) ReportDamaged(key);
  return pairs;
}

}  // namespace

void DataBallUtils::InitUserData() {
  if (dataInited) return;
  dataInited = true;
  levelCompleteInfo = ReadPairs(KEY_LEVEL_COMPLETE);
  const int32_t stored = Prefs().GetInt(KEY_MAX_COMPLETE_LEVEL, 0);
  if (stored < 0) ReportDamaged(KEY_MAX_COMPLETE_LEVEL);
  // A positive stored maximum wins even over a larger level in the older record. With 0 or a
  // negative value the record decides.
  maxCompleteLevel = stored > 0 ? stored : BallProgress::LargestLevel(levelCompleteInfo);
  // Writes only a changed value: 0 with a record reaching level 8 stores 8, while 0 that stays 0
  // stores nothing.
  if (stored <= 0 && maxCompleteLevel != stored)
    Prefs().SetInt(KEY_MAX_COMPLETE_LEVEL, maxCompleteLevel);
  levelExtraBottle = ReadPairs(KEY_LEVEL_ADDBOTTLE);
  levelStars = ReadPairs(KEY_LEVEL_STARS);
  // ReadPairs lets through counts from 0 up, but stars must be 1 to 3. A pair such as 7,4 is
  // dropped, so level 7 reads as having no stars.
  if (std::erase_if(levelStars,
                    [](const auto& pair) { return pair.second < 1 || pair.second > 3; }))
    ReportDamaged(KEY_LEVEL_STARS);
}

int DataBallUtils::GetMaxCompleteLevel() {
  InitUserData();
  if (maxCompleteLevel == 0) maxCompleteLevel = BallProgress::LargestLevel(levelCompleteInfo);
  return maxCompleteLevel;
}

int DataBallUtils::GetCurrentLevel() {
  const int max = GetMaxCompleteLevel();
  // The level after the largest int would overflow; it is far above the last level anyway.
  return max < std::numeric_limits<int>::max() ? BallProgress::CurrentLevel(max) : max;
}

void DataBallUtils::OnLevelComplete(int level) {
  InitUserData();
  const int next = BallProgress::AfterLevelDone(maxCompleteLevel, level);
  // Replaying a level that does not raise the maximum costs no write.
  if (next == maxCompleteLevel) return;
  maxCompleteLevel = next;
  Prefs().SetInt(KEY_MAX_COMPLETE_LEVEL, maxCompleteLevel);
}

void DataBallUtils::OnLevelSkipped(int level) {
  OnLevelComplete(level);
}

int DataBallUtils::GetExtraBottle(int level) {
  InitUserData();
  return BallProgress::ExtraBottles(levelExtraBottle, level);
}

void DataBallUtils::OnAddBottle(int level) {
  InitUserData();
  BallProgress::AddBottle(levelExtraBottle, level);
  Prefs().SetString(KEY_LEVEL_ADDBOTTLE, BallProgress::FormatPairs(levelExtraBottle));
}

int DataBallUtils::GetLevelStars(int level) {
  InitUserData();
  const auto found = levelStars.find(level);
  return found == levelStars.end() ? 0 : found->second;
}

void DataBallUtils::OnLevelStars(int level, int stars) {
  InitUserData();
  // The cap at 3 keeps the stored value within the range InitUserData accepts; a larger one would
  // be dropped at the next load.
  if (!BallPar::KeepBest(levelStars, level, std::min(stars, 3))) return;
  Prefs().SetString(KEY_LEVEL_STARS, BallProgress::FormatPairs(levelStars));
}

std::string DataBallUtils::GoodsName(BallGoodsType goods) {
  switch (goods) {
    case BallGoodsType::UNDO:
      return "UNDO";
    case BallGoodsType::ADD_TUBE:
      return "ADD_TUBE";
    // NONE leaves the switch and shares the last return with values outside the enum, so a name
    // comes back in either case.
    case BallGoodsType::NONE:
      break;
  }
  return "NONE";
}

std::string DataBallUtils::GoodsKey(BallGoodsType goods) {
  return KEY_GOODS + GoodsName(goods);
}

int DataBallUtils::GetGoodsAmount(BallGoodsType goods) {
  return Prefs().GetInt(GoodsKey(goods), UtilsBall::DEFAULT_ADD_TUBE);
}

bool DataBallUtils::OnUseGoods(BallGoodsType goods) {
  // An empty result means there was nothing to take, and the stored amount stays as it is.
  const std::optional<int> left = BallProgress::UseGoods(GetGoodsAmount(goods));
  if (!left) return false;
  Prefs().SetInt(GoodsKey(goods), *left);
  return true;
}

std::string DataBallUtils::PlayTimesKey() {
  return KEY_PLAY_TIMES + std::string(GAME_NAME);
}

void DataBallUtils::AddPlayTimes() {
  const int32_t times = GetPlayTimes();
  // At the largest int32 the counter stays put, since adding one would overflow.
  Prefs().SetInt(PlayTimesKey(), times < std::numeric_limits<int32_t>::max() ? times + 1 : times);
}

int DataBallUtils::GetPlayTimes() {
  const int32_t times = Prefs().GetInt(PlayTimesKey(), 0);
  // A negative stored counter reads as 0, so the next AddPlayTimes stores 1.
  return times < 0 ? 0 : times;
}

void DataBallUtils::ResetStatics() {
  maxCompleteLevel = 0;
  levelCompleteInfo.clear();
  levelExtraBottle.clear();
  levelStars.clear();
  // With the flag down the next operation loads from the preferences again; what is stored there
  // is not touched.
  dataInited = false;
}
