// Resources by path below the asset root: text files, and the lookup of sprite and clip files by
// their extension-less path ("Images/ui/coin" finds Images/ui/coin.svg or .png).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Resources {
 public:
  explicit Resources(std::filesystem::path root = {}) : root_(std::move(root)) {}
  const std::filesystem::path& root() const { return root_; }
  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

  // The first existing file of path + one of the extensions (in order), or path itself when it
  // exists with an extension of its own. A miss is reported once in the log.
  std::optional<std::filesystem::path> Find(std::string_view path,
                                            const std::vector<std::string>& extensions) const;
  // A text file ("Locales/en/locale" tries .txt, then no extension); nothing when missing.
  std::optional<std::string> ReadText(std::string_view path) const;

  // The asset root next to the executable, or the source tree's assets/ in a build directory.
  static std::filesystem::path DefaultRoot(const char* argv0);

  // True while part of the assets is still on its way: a browser page mounts its sounds and
  // level files after the first frame. Always false on a desktop.
  static bool StillArriving();

 private:
  std::filesystem::path root_;
};

}  // namespace eng
