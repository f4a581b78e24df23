// The dice merge store over the engine's preference store.
#include "games/dice/data_merged_utils.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "app/game_utils.h"
#include "app/stored_counts.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace {

// Keeps the dice merge progress in the preference store. Level, experience and best score are also
// held in statics, which InitUserData fills on the first read; the other values are read from the
// store at each call. Board and tray are saved as text, and on reading are split, checked entry by
// entry and rebuilt, so one bad entry costs only itself. The tray text has two levels: entries
// parted by bars, numbers within an entry by commas.
eng::PreferenceStore& Prefs() {
  return eng::Engine::Get().prefs();
}

// The key is part of the warning's id, so a damaged board and a damaged tray are reported
// separately.
void ReportDamaged(const char* key) {
  eng::log::WarnOnce(std::string("DataMergedUtils.") + key,
                     std::string("Stored value of ") + key + " is damaged; keeping what reads.");
}

int ReadCount(const std::string& key, int max = std::numeric_limits<int32_t>::max()) {
  return stored_counts::Read("DataMergedUtils", key, max);
}

void AddOne(const std::string& key) {
  stored_counts::AddOne("DataMergedUtils", key);
}

// The pieces of a text split at `separator`; a piece that is not a whole number is nothing.
std::vector<std::optional<int32_t>> Pieces(std::string_view text, char separator) {
  // A text with n separators gives n + 1 pieces, so an empty text still gives one piece, and a
  // trailing separator adds an empty one.
  std::vector<std::optional<int32_t>> pieces;
  for (;;) {
    const size_t cut = text.find(separator);
    // When no separator is left, cut is npos and substr takes the whole rest as the last piece.
    pieces.push_back(GameUtils::ParseInt(text.substr(0, cut)));
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  return pieces;
}

// A whole list of numbers, or nothing when a piece is not one.
std::optional<std::vector<int>> WholeList(std::string_view text) {
  std::vector<int> list;
  for (const std::optional<int32_t>& p : Pieces(text, ',')) {
    // One unreadable piece rejects the whole list, because a number's meaning depends on its
    // place: dropping it would shift the later ones, such as a shape id into the slot.
    if (!p) return std::nullopt;
    list.push_back(*p);
  }
  return list;
}

}  // namespace

void DataMergedUtils::InitUserData() {
  if (dataInited) return;
  dataInited = true;
  bestScore = ReadCount(KEY_BEST);
  // Missing keys read as level 1 with no experience. The pair goes through FromStored together
  // because surplus experience can raise the level.
  const MergedLevel stored =
      MergedLevel::FromStored(Prefs().GetInt(KEY_DICE_LEVEL, 1), Prefs().GetInt(KEY_CUR_EXP, 0));
  // Both setters fill the static and write through, so the store holds the settled pair even if
  // nothing else is saved in this run.
  SetLevel(stored.level);
  SetExp(stored.exp);
}

int DataMergedUtils::GetLevel() {
  InitUserData();
  return currentLevel;
}

void DataMergedUtils::SetLevel(int lv) {
  currentLevel = lv;
  Prefs().SetInt(KEY_DICE_LEVEL, lv);
}

int DataMergedUtils::GetExp() {
  InitUserData();
  return currentExp;
}

void DataMergedUtils::SetExp(int exp) {
  currentExp = exp;
  Prefs().SetInt(KEY_CUR_EXP, exp);
}

int DataMergedUtils::GetBestScore() {
  InitUserData();
  return bestScore;
}

void DataMergedUtils::SetBestScore(int score) {
  // The stored best must be loaded before the comparison: against the initial -1, a score of 0
  // would replace a higher stored best.
  InitUserData();
  if (score <= bestScore) return;
  bestScore = score;
  Prefs().SetInt(KEY_BEST, score);
}

int DataMergedUtils::GetCurrentScore() {
  return ReadCount(KEY_SCORE);
}

void DataMergedUtils::SetCurrentScore(int score) {
  Prefs().SetInt(KEY_SCORE, score);
}

int DataMergedUtils::GetRefreshTime() {
  return ReadCount(KEY_REFRESH);
}

void DataMergedUtils::SetRefreshTime(int time) {
  Prefs().SetInt(KEY_REFRESH, time);
}

int DataMergedUtils::GetReviveTimeAd() {
  return ReadCount(KEY_AD_REVIVE, UtilsMerged::REVIVE_TIME);
}

void DataMergedUtils::SetReviveTimeAd(int time) {
  Prefs().SetInt(KEY_AD_REVIVE, time);
}

int DataMergedUtils::GetReviveTimeCoin() {
  return ReadCount(KEY_COIN_REVIVE, UtilsMerged::REVIVE_TIME);
}

void DataMergedUtils::SetReviveTimeCoin(int time) {
  Prefs().SetInt(KEY_COIN_REVIVE, time);
}

bool DataMergedUtils::IsGameOver() {
  // A missing value or a number other than 1 means the game is not over.
  return Prefs().GetInt(KEY_GAMEOVER, 0) == 1;
}

void DataMergedUtils::SetGameOver(bool over) {
  Prefs().SetInt(KEY_GAMEOVER, over ? 1 : 0);
}

std::vector<int> DataMergedUtils::GetBoardInfo() {
  const std::string text = Prefs().GetString(KEY_BOARD, "");
  // An empty text is a board without dice, not damage. Without this return it would split into one
  // piece, fail the multiple-of-three test and be reported.
  if (text.empty()) return {};
  // Triples with a piece that is not a number are dropped; the board then drops invalid dice.
  const std::vector<std::optional<int32_t>> pieces = Pieces(text, ',');
  std::vector<int> list;
  // Pieces left after the last whole triple count as damage: "2,3,5,1" has four pieces, so the
  // first three are kept and the 1 is dropped.
  bool damaged = pieces.size() % 3 != 0;
  // The test adds 2 to i because size() is unsigned: with a single piece, size() - 2 would wrap to
  // a huge number and the loop would read past the end.
  for (size_t i = 0; i + 2 < pieces.size(); i += 3) {
    if (pieces[i] && pieces[i + 1] && pieces[i + 2])
      list.insert(list.end(), {*pieces[i], *pieces[i + 1], *pieces[i + 2]});
    else
      damaged = true;
  }
  bool invalid = false;
  // The round trip through DiceBoard removes dice the board does not accept, so callers get only
  // what a board can hold. The stored text itself stays as it was until the next save.
  list = DiceBoard::FromStoredList(list, &invalid).ToStoredList();
  if (damaged || invalid) ReportDamaged(KEY_BOARD);
  return list;
}

void DataMergedUtils::SaveBoardInfo(const std::vector<int>& boardInfo) {
  Prefs().SetString(KEY_BOARD, GameUtils::JoinIntList(boardInfo));
}

std::vector<std::vector<int>> DataMergedUtils::GetShapeInfo() {
  std::vector<std::vector<int>> entries;
  // Built from GetTray, so damaged entries and second entries for a slot are already gone. Each
  // result is slot, shape id, then the shape's numbers.
  for (const TrayShapeMerged& shape : GetTray()) {
    std::vector<int> entry = {shape.slot, shape.shapeID};
    entry.insert(entry.end(), shape.numbers.begin(), shape.numbers.end());
    entries.push_back(std::move(entry));
  }
  return entries;
}

void DataMergedUtils::SaveShapeInfo(const std::vector<std::string>& shapeInfoList) {
  std::string text;
  for (size_t i = 0; i < shapeInfoList.size(); ++i) {
    // Bars go only between entries. An empty list therefore stores an empty text, which GetTray
    // reads as an empty tray with no warning.
    if (i) text += '|';
    text += shapeInfoList[i];
  }
  Prefs().SetString(KEY_NEXT_INFO, text);
}

DiceBoard DataMergedUtils::GetBoard() {
  // GetBoardInfo has already dropped and reported the damage, so the invalid flag is not asked for
  // here.
  return DiceBoard::FromStoredList(GetBoardInfo());
}

std::vector<TrayShapeMerged> DataMergedUtils::GetTray() {
  const std::string text = Prefs().GetString(KEY_NEXT_INFO, "");
  std::vector<TrayShapeMerged> tray;
  // A view into text, which has to stay alive and unchanged while the loop cuts entries off the
  // front.
  std::string_view rest = text;
  bool damaged = false;
  while (!rest.empty()) {
    const size_t cut = rest.find('|');
    const std::string_view entry = rest.substr(0, cut);
    // An empty entry, as between two neighbouring bars, is skipped without counting as damage.
    if (!entry.empty()) {
      const std::optional<std::vector<int>> list = WholeList(entry);
      std::optional<TrayShapeMerged> shape;
      if (list) shape = TrayShapeMerged::FromStoredList(*list);
      // One shape per slot: a second entry for a taken slot is damage too.
      const bool slotTaken = shape && std::any_of(tray.begin(), tray.end(), [&](const auto& s) {
                               return s.slot == shape->slot;
                             });
      // The first valid entry for a slot wins. A later one for the same slot is dropped, and so is
      // an entry that TrayShapeMerged refuses.
      if (shape && !slotTaken)
        tray.push_back(*shape);
      else
        damaged = true;
    }
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  if (damaged) ReportDamaged(KEY_NEXT_INFO);
  return tray;
}

void DataMergedUtils::SaveTray(const std::vector<TrayShapeMerged>& tray) {
  std::vector<std::string> entries;
  for (const TrayShapeMerged& shape : tray) entries.push_back(shape.ToStoredString());
  SaveShapeInfo(entries);
}

void DataMergedUtils::ClearGameData() {
  // None of the values reset here is cached in the statics, so writing the store is enough and
  // dataInited can stay set.
  SetCurrentScore(0);
  SaveBoardInfo({});
  SaveShapeInfo({});
  SetReviveTimeAd(0);
  SetReviveTimeCoin(0);
  SetRefreshTime(0);
  SetGameOver(false);
}

bool DataMergedUtils::IsGuideComplete() {
  return Prefs().GetInt(KEY_GUIDE_DONE, 0) == 1;
}

void DataMergedUtils::SetGuideComplete(bool complete) {
  Prefs().SetInt(KEY_GUIDE_DONE, complete ? 1 : 0);
}

void DataMergedUtils::AddPlayTimes() {
  AddOne(KEY_PLAY_TIMES);
}

int DataMergedUtils::GetPlayTimes() {
  return ReadCount(KEY_PLAY_TIMES);
}

void DataMergedUtils::AddCompleteTime() {
  AddOne(KEY_COMPLETE_TIME);
}

int DataMergedUtils::GetCompleteTime() {
  return ReadCount(KEY_COMPLETE_TIME);
}

void DataMergedUtils::ResetStatics() {
  // The next read through InitUserData loads from the store again. The stored values and
  // restoreGame are left alone.
  dataInited = false;
  bestScore = -1;
  currentLevel = 1;
  currentExp = 0;
}
