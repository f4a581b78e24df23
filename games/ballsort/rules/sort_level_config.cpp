// Level lookup over the built-in table and the level files, with one file cached at a time.
#include "games/ballsort/rules/sort_level_config.h"

#include <fstream>
#include <sstream>

namespace {

// Stand-ins for a level that cannot be read: the built-in levels of the latest shapes.
constexpr int kFallbackFirst = 301;
constexpr int kFallbackCount = SortLevelConfig::BUILT_IN_LEVELS - kFallbackFirst + 1;

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

void SortLevelConfig::SetTextSource(TextSource source) {
  source_ = std::move(source);
  // Lines cached from the old source must not answer for the new one.
  ResetStatics();
}

SortLevelConfig::TextSource SortLevelConfig::FolderSource(std::filesystem::path root) {
  return [root = std::move(root)](const std::string& name) -> std::optional<std::string> {
    if (auto text = ReadFile(root / (name + ".txt"))) return text;
    return ReadFile(root / name);
  };
}

int SortLevelConfig::ClampLevel(int level) {
  if (level < 1) return 1;
  return level > TOTAL_LEVEL ? TOTAL_LEVEL : level;
}

void SortLevelConfig::LoadLevelCache(int level) {
  levelCache.clear();
  const int file = FileOf(level);
  // Set before the read, so a file that turns out missing is remembered too and LevelString does
  // not ask the source for it again on each call.
  cachedFile_ = file;
  cacheProblem_.clear();
  std::optional<std::string> text = source_ ? source_(FileName(file)) : std::nullopt;
  if (!text) {
    cacheProblem_ = FileName(file) + " is missing";
    return;
  }
  std::string_view rest = *text;
  // A newline at the very end leaves nothing to read and adds no entry, while an empty line in the
  // middle is kept as an empty string, so the later lines keep their numbers.
  for (int line = 0; !rest.empty(); ++line) {
    const size_t cut = rest.find('\n');
    std::string_view entry = rest.substr(0, cut);
    if (!entry.empty() && entry.back() == '\r') entry.remove_suffix(1);
    levelCache[line + LEVELS_PER_FILE * file + 1] = std::string(entry);
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
}

std::optional<std::string> SortLevelConfig::LevelString(int level) {
  level = ClampLevel(level);
  if (level < LEVEL_IN_FILE) return std::string(LEVEL_CONFIG[static_cast<size_t>(level - 1)]);
  auto it = levelCache.find(level);
  // A miss in the file already cached means the line does not exist, so reading it again would not
  // help.
  if (it == levelCache.end() && cachedFile_ != FileOf(level)) {
    LoadLevelCache(level);
    it = levelCache.find(level);
  }
  if (it == levelCache.end()) return std::nullopt;
  return it->second;
}

SortLevelInfo SortLevelConfig::GetLevelStr(int level) {
  level = ClampLevel(level);
  std::optional<std::string> text = LevelString(level);
  std::string problem;
  if (!text) {
    // Set only when the file itself could not be read; when it is empty, the file was read but was
    // too short.
    problem = !cacheProblem_.empty()
                  ? cacheProblem_
                  : FileName(FileOf(level)) + " has no line " + std::to_string(LineOf(level));
  } else {
    SortLevelInfo info(level, *text);
    if (info.problem.empty()) return info;
    problem = "level " + std::to_string(level) + ": " + info.problem;
  }
  const int stand_in = kFallbackFirst + (level - 1) % kFallbackCount;
  SortLevelInfo info(level, LEVEL_CONFIG[static_cast<size_t>(stand_in - 1)]);
  info.problem = problem + "; built-in level " + std::to_string(stand_in) + " is played instead";
  return info;
}

void SortLevelConfig::ResetStatics() {
  levelCache.clear();
  // No level has file -1, so the next level from a file is read afresh.
  cachedFile_ = -1;
  cacheProblem_.clear();
}
