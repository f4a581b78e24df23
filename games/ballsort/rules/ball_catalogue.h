// Certificates of the level catalogue (for every level a move list that sorts it) and the check
// that replays them all with the game's own rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/ballsort/rules/ball_solver.h"
#include "games/ballsort/rules/sort_level_config.h"

class BallCertificate {
 public:
  // Two hexadecimal digits a move, source then target ("10" moves bottle 1's top ball to bottle 0).
  static std::string Encode(const std::vector<BallMove>& moves);
  // Nothing when the text is not such a list.
  static std::optional<std::vector<BallMove>> Decode(std::string_view text);
  // Replays the moves on the level's bottles with the play rules (BallBoard): empty when every move
  // is allowed and the last one leaves the level sorted, otherwise what went wrong.
  static std::string Check(const SortLevelInfo& level, const std::vector<BallMove>& moves);
  // Certificates are kept like the level files: file n holds the certificates of levels
  // 100 n + 1 to 100 n + 100, one a line; file n is "<n>" under the certificate folder.
  static std::string FileName(int fileNumber) { return std::to_string(fileNumber); }
};

struct CatalogueReport {
  int levels = 0;    // levels looked at
  int verified = 0;  // levels whose certificate sorts them and that keep every rule
  std::vector<std::string> failures;
  bool ok() const { return failures.empty() && verified == levels; }
};

class BallCatalogue {
 public:
  // Checks levels 1 to SortLevelConfig::TOTAL_LEVEL as the game reads them (built-in table and
  // level files through `levels`) against the certificates read through `certificates`: each
  // parses cleanly, has the planned shape, at most 11 colours, one bottle of each colour's balls,
  // differs from every other level, and its certificate sorts it. Reads through SortLevelConfig
  // with `levels` as its source, and leaves it without a source.
  static CatalogueReport VerifyAll(const SortLevelConfig::TextSource& levels,
                                   const SortLevelConfig::TextSource& certificates);
};
