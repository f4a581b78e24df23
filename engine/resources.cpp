// Resource lookup below the asset root.
#include "engine/resources.h"

#include <fstream>
#include <sstream>

#include "engine/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng {

namespace fs = std::filesystem;

// Turns asset names into files below one root folder and reads text from them. Find tries the name
// with each extension in the given order, then the bare name; ReadText builds on it, and a miss
// comes back as nullopt with a log warning instead of an exception.
std::optional<fs::path> Resources::Find(std::string_view path,
                                        const std::vector<std::string>& extensions) const {
  std::error_code ec;
  for (const auto& ext : extensions) {
    fs::path candidate = root_ / (std::string(path) + ext);
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  fs::path plain = root_ / std::string(path);
  if (fs::is_regular_file(plain, ec)) return plain;
  log::WarnOnce(path, "missing resource: " + std::string(path));
  return std::nullopt;
}

std::optional<std::string> Resources::ReadText(std::string_view path) const {
  auto file = Find(path, {".txt"});
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    log::WarnOnce(path, "unreadable resource: " + file->string());
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file inserts nothing and sets the stream's fail bit, yet str() still returns "", so
  // it counts as found.
  text << in.rdbuf();
  return text.str();
}

bool Resources::StillArriving() {
#ifdef __EMSCRIPTEN__
  // A page that never sets the flag leaves it undefined, which counts as not pending.
  return EM_ASM_INT({ return Module.puzzleAssetsPending ? 1 : 0; }) != 0;
#else
  return false;
#endif
}

fs::path Resources::DefaultRoot(const char* argv0) {
  std::error_code ec;
  // A null argv0 gives an empty path, which skips the search and falls through to the fallback.
  fs::path exe = argv0 ? fs::weakly_canonical(fs::path(argv0), ec) : fs::path();
  for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (fs::is_directory(dir / "assets", ec)) return dir / "assets";
    // The filesystem root is its own parent, so without this the climb would never end.
    if (dir == dir.parent_path()) break;
  }
#ifdef PUZZLE_SOURCE_ASSETS
  return PUZZLE_SOURCE_ASSETS;
#else
  return "assets";
#endif
}

}  // namespace eng
