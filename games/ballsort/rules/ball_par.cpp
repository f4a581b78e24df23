// Par lookup, stars and the writer of the par table.
#include "games/ballsort/rules/ball_par.h"

#include <algorithm>

// Looks up a level's par, rates a move count against it, keeps the best rating per level, and
// generates the source text of the table the lookup reads.
std::optional<int> BallPar::Of(const SortLevelInfo& level) {
  if (!level.problem.empty()) return std::nullopt;
  const int clamped = SortLevelConfig::ClampLevel(level.level);
  return PAR_TABLE[static_cast<size_t>(clamped - 1)];
}

int BallPar::Stars(int moves, std::optional<int> par) {
  if (!par || *par <= 0) return 0;
  // With par 10, 12 moves earn two stars (48 <= 50) and 13 earn one (52 > 50).
  if (moves <= *par) return 3;
  // Within par + 25 %, in whole numbers: moves <= 1.25 par.
  return moves * 4 <= *par * 5 ? 2 : 1;
}

bool BallPar::KeepBest(std::map<int, int>& best, int level, int stars) {
  const auto found = best.find(level);
  // Zero stars, as Stars gives for an unknown par, never create an entry; an equal result counts
  // as no change.
  if (stars <= 0 || (found != best.end() && found->second >= stars)) return false;
  best[level] = stars;
  return true;
}

std::string BallPar::FormatTable(const std::vector<int>& pars) {
  std::string text =
      "// Par of every ball sort level, written by tools/ballsort_par from the certificates.\n"
      "#include \"games/ballsort/rules/ball_par.h\"\n\n"
      "// clang-format off\n"
      "const std::array<uint8_t, SortLevelConfig::TOTAL_LEVEL> BallPar::PAR_TABLE = {\n";
  for (size_t i = 0; i < pars.size(); i += 20) {
    text += "   ";
    for (size_t k = i; k < std::min(pars.size(), i + 20); ++k) {
      text += " " + std::to_string(pars[k]) + ",";
    }
    text += "\n";
  }
  // Fewer pars than TOTAL_LEVEL leave zeros at the array's end, which Stars treats as no par.
  text += "};\n// clang-format on\n";
  return text;
}
