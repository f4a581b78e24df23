// Where each ball sort level comes from: the built-in table for levels 1 to 500 and the level
// files "Data/5" to "Data/69" (100 levels each) for 501 to 7000.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "games/ballsort/rules/sort_level.h"

class SortLevelConfig {
 public:
  static constexpr int LEVEL_IN_FILE = 501;
  static constexpr int TOTAL_LEVEL = 7000;
  static constexpr int LEVELS_PER_FILE = 100;
  static constexpr int BUILT_IN_LEVELS = LEVEL_IN_FILE - 1;
  // Levels 1 to 500, in order (a generated table).
  static const std::array<std::string_view, BUILT_IN_LEVELS> LEVEL_CONFIG;

  // Reads a text resource by name ("Data/5"); nothing when it is missing.
  using TextSource = std::function<std::optional<std::string>(const std::string& name)>;
  static void SetTextSource(TextSource source);
  // Text resources under a folder: "Data/5" is read from <root>/Data/5.txt, else <root>/Data/5.
  static TextSource FolderSource(std::filesystem::path root);

  // The level record for a level number: below 1 plays level 1, above TOTAL_LEVEL plays
  // TOTAL_LEVEL. A missing level file or a line that does not parse gives a built-in level of the
  // latest shapes in its place, with `problem` saying what was wrong.
  static SortLevelInfo GetLevelStr(int level);
  // Loads the level file that holds `level` into levelCache (replacing the file before).
  static void LoadLevelCache(int level);

  // The level number actually played for a requested one.
  static int ClampLevel(int level);
  // The level file of a level (level 650 is in file 6) and its line there (49).
  static int FileOf(int level) { return (level - 1) / LEVELS_PER_FILE; }
  static int LineOf(int level) { return (level - 1) % LEVELS_PER_FILE; }
  // "Data/" followed by the file number.
  static std::string FileName(int fileNumber) { return "Data/" + std::to_string(fileNumber); }
  // The level string of a level, or nothing when its file or line is missing.
  static std::optional<std::string> LevelString(int level);

  // Forgets the cached file (tests and a change of text source).
  static void ResetStatics();

  // The levels of the file read last, by level number.
  static inline std::map<int, std::string> levelCache;

 private:
  static inline TextSource source_;
  static inline int cachedFile_ = -1;
  static inline std::string cacheProblem_;
};
