// Certificate text and the replay of the whole catalogue.
#include "games/ballsort/rules/ball_catalogue.h"

#include <unordered_map>

#include "games/ballsort/rules/ball_board.h"
#include "games/ballsort/rules/ball_level_plan.h"

namespace {

// Turns move lists into hex text and back, replays them on a board, and runs that replay over the
// whole level catalogue. VerifyAll walks the levels in ascending order, decodes the certificate
// line that belongs to a level and replays it, then compares the level with its planned shape, its
// planned challenge mode and the levels accepted before it. The first test a level fails ends its
// turn, so a level adds at most one failure. The level source is set before the first level is
// read and cleared at the end.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The views point into the caller's text, which must outlive them. An empty line in the middle
// keeps its place, so later line numbers do not shift, while a final newline adds no extra line.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t cut = text.find('\n');
    std::string_view line = text.substr(0, cut);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  return lines;
}

}  // namespace

// The mask keeps the low four bits, so bottle numbers must lie in 0 to 15 to survive a round trip
// through Decode.
std::string BallCertificate::Encode(const std::vector<BallMove>& moves) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const BallMove& move : moves) {
    text += kDigits[move.from & 15];
    text += kDigits[move.to & 15];
  }
  return text;
}

std::optional<std::vector<BallMove>> BallCertificate::Decode(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<BallMove> moves;
  for (size_t i = 0; i < text.size(); i += 2) {
    const int from = HexDigit(text[i]);
    const int to = HexDigit(text[i + 1]);
    if (from < 0 || to < 0) return std::nullopt;
    moves.push_back({from, to});
  }
  return moves;
}

std::string BallCertificate::Check(const SortLevelInfo& level, const std::vector<BallMove>& moves) {
  if (!level.Check().empty()) return "the level cannot be played: " + level.Check();
  BallBoard board(level);
  for (size_t i = 0; i < moves.size(); ++i) {
    // Testing before each move refuses a list that goes on after the level is sorted; the test
    // after the loop catches one that stops short.
    if (board.IsSolved()) return "sorted before move " + std::to_string(i + 1);
    if (!board.Move(moves[i].from, moves[i].to)) {
      return "move " + std::to_string(i + 1) + " (" + std::to_string(moves[i].from) + " to " +
             std::to_string(moves[i].to) + ") is not allowed";
    }
  }
  if (!board.IsSolved()) return "not sorted after the last move";
  return {};
}

CatalogueReport BallCatalogue::VerifyAll(const SortLevelConfig::TextSource& levels,
                                         const SortLevelConfig::TextSource& certificates) {
  CatalogueReport report;
  SortLevelConfig::SetTextSource(levels);
  std::vector<std::string_view> certLines;
  std::optional<std::string> certText;
  int certFile = -1;
  std::unordered_map<std::string, std::vector<std::pair<int, BallPosition>>> seen;
  for (int level = 1; level <= SortLevelConfig::TOTAL_LEVEL; ++level) {
    ++report.levels;
    auto fail = [&](const std::string& why) {
      report.failures.push_back("level " + std::to_string(level) + ": " + why);
    };
    const SortLevelInfo info = SortLevelConfig::GetLevelStr(level);
    if (!info.problem.empty()) {
      fail(info.problem);
      continue;
    }
    const int file = SortLevelConfig::FileOf(level);
    if (file != certFile) {
      certFile = file;
      // certLines holds views into certText, so the two are replaced together. A missing file
      // leaves no lines, and its levels then fail with "no certificate".
      certText = certificates ? certificates(BallCertificate::FileName(file)) : std::nullopt;
      certLines = certText ? Lines(*certText) : std::vector<std::string_view>{};
    }
    const size_t line = static_cast<size_t>(SortLevelConfig::LineOf(level));
    if (line >= certLines.size()) {
      fail("no certificate");
      continue;
    }
    const auto moves = BallCertificate::Decode(certLines[line]);
    if (!moves) {
      fail("the certificate does not parse");
      continue;
    }
    if (std::string why = BallCertificate::Check(info, *moves); !why.empty()) {
      fail(why);
      continue;
    }
    const BallPosition position = BallPosition::FromLevel(info);
    // Every colour fills one bottle exactly (the level passed its check).
    int balls = 0;
    for (const auto& bottle : position.bottles) balls += static_cast<int>(bottle.size());
    // The colour count is derived from the balls: 24 balls at capacity 4 make 6 colours.
    const LevelShape shape{info.capacity, info.bottleCount, balls / info.capacity};
    if (!(shape == BallLevelPlan::ShapeOf(level))) {
      fail("the shape is not the planned one");
      continue;
    }
    if (info.challengeMode != BallLevelPlan::IsChallenge(level)) {
      fail("its challenge mode is not the planned one");
      continue;
    }
    // Levels that SameLevel calls equal have equal signatures, so comparing within one bucket is
    // enough.
    auto& same = seen[BallLevelPlan::Signature(position)];
    bool repeated = false;
    for (const auto& [other, earlier] : same) {
      if (BallLevelPlan::SameLevel(position, earlier)) {
        fail("the same as level " + std::to_string(other));
        repeated = true;
        break;
      }
    }
    if (repeated) continue;
    // Stored after all the tests, so a third copy is reported against the first one, not the
    // second.
    same.emplace_back(level, position);
    ++report.verified;
  }
  SortLevelConfig::SetTextSource(nullptr);
  return report;
}
