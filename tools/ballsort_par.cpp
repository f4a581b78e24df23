// Writes the par table of the ball sort (games/ballsort/rules/ball_par_table.cpp) from the
// certificates, which are shortest solutions; run it after ballsort_levelgen.
//
//   ballsort_par [--root DIR]
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "games/ballsort/rules/ball_catalogue.h"
#include "games/ballsort/rules/ball_par.h"
#include "tools/ballsort/source_root.h"

// Reads the certificate files in order, one line per level, and collects each line's move count.
// The position in the list is all that ties a count to its level, so no level may be skipped. The
// table is opened for writing only after the last certificate has decoded, so a bad one exits with
// 1 and leaves the old table as it was.
int main(int argc, char** argv) {
  std::optional<std::filesystem::path> root = FindSourceRoot();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--root" && i + 1 < argc) {
      root = std::filesystem::path(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: ballsort_par [--root DIR]\n");
      return 2;
    }
  }
  if (!root) {
    std::fprintf(stderr, "error: no source tree here or above; give --root\n");
    return 2;
  }
  const auto certificates = SortLevelConfig::FolderSource(*root / "tests/ballsort/certs");
  std::vector<int> pars;
  const int files = SortLevelConfig::TOTAL_LEVEL / SortLevelConfig::LEVELS_PER_FILE;
  for (int file = 0; file < files; ++file) {
    const std::optional<std::string> text = certificates(BallCertificate::FileName(file));
    // A file that cannot be read becomes empty text, so the error names the first level of that
    // file.
    std::istringstream lines(text.value_or(""));
    std::string line;
    for (int k = 0; k < SortLevelConfig::LEVELS_PER_FILE; ++k) {
      const int level = file * SortLevelConfig::LEVELS_PER_FILE + k + 1;
      const auto moves = std::getline(lines, line) ? BallCertificate::Decode(line) : std::nullopt;
      if (!moves || moves->size() > 255) {
        std::fprintf(stderr, "error: no usable certificate for level %d\n", level);
        return 1;
      }
      pars.push_back(static_cast<int>(moves->size()));
    }
  }
  const auto path = *root / "games/ballsort/rules/ball_par_table.cpp";
  std::ofstream out(path, std::ios::binary);
  out << BallPar::FormatTable(pars);
  // Flushing pushes buffered bytes out before the test, so a failed open, a failed write and a
  // full disk all show up here.
  if (!out.flush()) {
    std::fprintf(stderr, "error: could not write %s\n", path.c_str());
    return 1;
  }
  std::printf("wrote par of %zu levels to %s\n", pars.size(), path.c_str());
  return 0;
}
