// The source tree the ball sort tools read and write: --root, or the nearest folder at or above
// the working directory that holds assets/ and games/ballsort/.
#pragma once

#include <filesystem>
#include <optional>
#include <system_error>

inline std::optional<std::filesystem::path> FindSourceRoot() {
  std::error_code error;
  for (std::filesystem::path dir = std::filesystem::current_path(error); !dir.empty();
       dir = dir.parent_path()) {
    if (std::filesystem::is_directory(dir / "assets", error) &&
        std::filesystem::is_directory(dir / "games/ballsort", error)) {
      return dir;
    }
    if (dir == dir.parent_path()) break;
  }
  return std::nullopt;
}
