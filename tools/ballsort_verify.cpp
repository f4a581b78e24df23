// Replays the certificate of every ball sort level (built-in table and level files) and checks
// the catalogue's rules; exits 1 when any level fails.
//
//   ballsort_verify [--root DIR]
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "games/ballsort/rules/ball_catalogue.h"
#include "games/ballsort/rules/sort_level_config.h"
#include "tools/ballsort/source_root.h"

// Compares the catalogue on disk with its certificates and turns the report into an exit status.
// The root found from the working directory gives way to --root; with neither, the program exits
// with 2 before reading any level. Failures print one per line ahead of the summary, and the
// status is 0 only if the report is ok.
int main(int argc, char** argv) {
  std::optional<std::filesystem::path> root = FindSourceRoot();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--root" && i + 1 < argc) {
      root = std::filesystem::path(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: ballsort_verify [--root DIR]\n");
      return 2;
    }
  }
  if (!root) {
    std::fprintf(stderr, "error: no source tree here or above; give --root\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  // Levels come first and certificates second; swapping the two sources would still compile.
  const CatalogueReport report =
      BallCatalogue::VerifyAll(SortLevelConfig::FolderSource(*root / "assets"),
                               SortLevelConfig::FolderSource(*root / "tests/ballsort/certs"));
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  for (const std::string& failure : report.failures) std::printf("%s\n", failure.c_str());
  std::printf("verified %d of %d levels in %.0f ms\n", report.verified, report.levels, ms);
  return report.ok() ? 0 : 1;
}
