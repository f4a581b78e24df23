// The block puzzle's store over the engine's preference store.
#include "games/block/data1010_utils.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "app/game_config.h"
#include "app/game_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "services/play_service_rank.h"

namespace {

// Keeps the block puzzle's saved state in the preference store and repairs damaged values as they
// are read. The best score and the two group lists are cached in static fields: InitUserData fills
// them once, and the methods that use them call it first. The board, tray, current score, knocks
// and counters are not cached, so their getters read the store again on each call. Lists are
// stored as comma-separated integers and pass through ReadPieces. Damage is reported and replaced
// in the returned value only; the stored text stays as it was until the next write.
eng::PreferenceStore& Prefs() {
  return eng::Engine::Get().prefs();
}

// The key is part of the warning's tag, so damage under one key does not silence the warning for
// another.
void ReportDamaged(const char* key, const char* outcome = "using its default") {
  eng::log::WarnOnce(std::string("Data1010Utils.") + key,
                     std::string("Stored value of ") + key + " is damaged; " + outcome + ".");
}

// The pieces of a stored list, each a number or nothing where it does not read as one. Empty pieces
// (a doubled or trailing comma) are not entries at all.
std::vector<std::optional<int32_t>> ReadPieces(const char* key, bool& damaged) {
  // This local copy must outlive the loop, because rest and piece are views into it.
  const std::string text = Prefs().GetString(key, "");
  std::vector<std::optional<int32_t>> pieces;
  std::string_view rest = text;
  while (!rest.empty()) {
    const size_t cut = rest.find(',');
    const std::string_view piece = rest.substr(0, cut);
    if (piece.empty()) {
      // Only an empty piece before a comma gets here: "1,,2" gives 1 and 2 and counts as damaged,
      // while the trailing comma of "1,2," leaves rest empty and ends the loop unreported.
      damaged = true;
    } else {
      pieces.push_back(GameUtils::ParseInt(piece));
      damaged = damaged || !pieces.back();
    }
    // The last piece has no comma after it. Without this break, npos + 1 would wrap to 0, nothing
    // would be removed and the loop would never end.
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return pieces;
}

// Distinct ids in stored order; an entry that does not read is skipped, the others kept.
std::vector<int32_t> ReadGroupList(const char* key) {
  bool damaged = false;
  std::vector<int32_t> ids;
  // A repeated id is dropped without being reported as damage; its first position is kept.
  for (const std::optional<int32_t>& id : ReadPieces(key, damaged))
    if (id && std::find(ids.begin(), ids.end(), *id) == ids.end()) ids.push_back(*id);
  if (damaged) ReportDamaged(key, "skipping the entries that do not read");
  return ids;
}

// A list of triples (board and tray); a triple with a piece that does not read is left out, and
// what the rules make of the rest is theirs to check.
template <typename Read>
auto ReadTriples(const char* key, Read read) {
  bool damaged = false;
  const std::vector<std::optional<int32_t>> pieces = ReadPieces(key, damaged);
  std::vector<int32_t> values;
  // Works on whole groups of three so that one bad piece cannot shift the values after it:
  // "1,2,3,x,5,6,7,8,9" passes on 1,2,3,7,8,9. An incomplete last group whose pieces all read is
  // passed on too, for the rules to judge.
  for (size_t i = 0; i < pieces.size(); i += 3) {
    const size_t end = std::min(pieces.size(), i + 3);
    if (std::all_of(pieces.begin() + static_cast<std::ptrdiff_t>(i),
                    pieces.begin() + static_cast<std::ptrdiff_t>(end),
                    [](const auto& piece) { return piece.has_value(); })) {
      for (size_t k = i; k < end; ++k) values.push_back(*pieces[k]);
    } else {
      damaged = true;
    }
  }
  // Counted apart from damaged, so that text damage and entries refused by the rules end in a
  // single report.
  int ruleDamage = 0;
  auto result = read(values, &ruleDamage);
  if (damaged || ruleDamage) ReportDamaged(key, "skipping the entries that do not read");
  return result;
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

// Knocks used: a negative count reads as none, one above the allowance as the allowance.
int ReadKnocks(const char* key, int allowance) {
  // With an allowance of 3, a stored 5 reads as 3 and a stored -1 as 0.
  const int32_t value = Prefs().GetInt(key, 0);
  if (value >= 0 && value <= allowance) return value;
  ReportDamaged(key, value < 0 ? "using its default" : "using the allowance");
  return value < 0 ? 0 : allowance;
}

void AddOne(const char* key) {
  // A damaged count reads as 0, so the next increment stores 1 over it. At the largest int32 the
  // count stays put instead of overflowing.
  const int value = ReadCount(key);
  Prefs().SetInt(key, value < std::numeric_limits<int32_t>::max() ? value + 1 : value);
}

// Rewrites the whole stored list from the cached one, so the cache must be loaded before the call;
// otherwise the ids already stored would be lost.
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
  // Set last, once all three cached values are in place. The readers above must not call
  // InitUserData themselves, or they would recurse.
  dataInited = true;
}

void Data1010Utils::SaveBoardInfo(const std::vector<int32_t>& list) {
  Prefs().SetString(KEY_1010_BOARD, GameUtils::JoinIntList(list));
}

std::vector<int32_t> Data1010Utils::GetBoardInfo() {
  // Goes through the board rather than the raw text, so callers get only the cells that Board1010
  // accepted.
  return GetBoard().ToStoredList();
}

Board1010 Data1010Utils::GetBoard() {
  return ReadTriples(KEY_1010_BOARD, [](const std::vector<int32_t>& list, int* damaged) {
    return Board1010::FromStoredList(list, damaged);
  });
}

void Data1010Utils::SaveShapeInfo(const std::vector<int32_t>& list) {
  Prefs().SetString(KEY_1010_SHAPE, GameUtils::JoinIntList(list));
}

std::vector<int32_t> Data1010Utils::GetShapeInfo() {
  return Tray1010::ToStoredList(GetTray());
}

std::vector<TrayShape1010> Data1010Utils::GetTray() {
  return ReadTriples(KEY_1010_SHAPE, [](const std::vector<int32_t>& list, int* damaged) {
    return Tray1010::FromStoredList(list, damaged);
  });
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
  // Any stored value other than 1 reads as not over, with no damage report.
  return Prefs().GetInt(KEY_1010_GAME_OVER, 0) == 1;
}

void Data1010Utils::SetAdReviveTime(int time) {
  Prefs().SetInt(KEY_1010_AD_REVIVE_TIME, time);
}

// Both knock counters together stay within the allowance, so the knocks left never go negative.
int Data1010Utils::GetAdReviveTime() {
  // The coin knocks are read first and take precedence: with a REVIVE_TIME of 3 and 2 coin knocks,
  // a stored advert count of 2 reads as 1. The coin count is itself at most REVIVE_TIME, so this
  // allowance cannot be negative.
  return ReadKnocks(KEY_1010_AD_REVIVE_TIME, Utils1010::REVIVE_TIME - GetStarReviveTime());
}

void Data1010Utils::SetStarReviveTime(int time) {
  Prefs().SetInt(KEY_1010_STAR_REVIVE_TIME, time);
}

int Data1010Utils::GetStarReviveTime() {
  return ReadKnocks(KEY_1010_STAR_REVIVE_TIME, Utils1010::REVIVE_TIME);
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
  // Without the load, bestScore would still be 0 and a lower score could overwrite the stored
  // best.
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

// Returns the cached list itself, not a copy: a later UnlockShape or ResetStatics changes what the
// caller holds.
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
  // Clears only the cached values; the store is untouched, and the next InitUserData reads it
  // again.
  dataInited = false;
  unlockedGroups.clear();
  notifiedQuestIDs.clear();
  bestScore = 0;
}
