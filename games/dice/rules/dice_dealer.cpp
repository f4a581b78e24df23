// Dealing faces for dice merge.
#include "games/dice/rules/dice_dealer.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

// Chooses the faces of a tray shape from the dice on the board and the score. GenerateNumbers
// either draws from a range of candidates or follows the board's most frequent faces, and a higher
// score makes following more likely. All chance comes from the rnd passed in, so changing the
// order or number of its calls changes the deal for a given sequence.
struct ScoreThreshold {
  int above;  // applies to scores above this
  int threshold;
};
// Must run from the highest score down, as FollowThreshold takes the first match: 1200 fails 1500,
// passes 1000 and gives 19.
constexpr ScoreThreshold kThresholds[] = {{1500, 15}, {1000, 19}, {750, 22}, {500, 23}, {200, 26}};
constexpr int kLowScoreThreshold = 29;
constexpr int kFollowDrawRange = 40;  // draws 0 to 39

// The candidates in a random order: each takes a random sort key.
std::vector<int> Shuffled(const std::vector<int>& candidates, const DiceRandom& rnd) {
  std::vector<std::pair<int, int>> keyed;
  for (int face : candidates) keyed.emplace_back(rnd(0, 1 << 30), face);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> faces;
  for (const auto& k : keyed) faces.push_back(k.second);
  return faces;
}

bool Has(const std::vector<int>& v, int x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

}  // namespace

int DiceDealer::FollowThreshold(int currentScore) {
  for (const ScoreThreshold& t : kThresholds)
    if (currentScore > t.above) return t.threshold;
  return kLowScoreThreshold;
}

std::vector<int> DiceDealer::GenerateNumbers(const DiceBoard& board, int count, int currentScore,
                                             const DiceRandom& rnd) {
  // At least 3, so an empty board still offers faces 1 to 3; a highest die of 5 offers 1 to 5.
  const int m = std::max(board.GetMaxNumberOnBoard(), 3);
  std::vector<int> candidates(static_cast<size_t>(std::min(m, 6)));
  std::iota(candidates.begin(), candidates.end(), 1);
  if (m >= 6 && rnd(1, SEVEN_CHANCE + 1) == 1) candidates.push_back(UtilsMerged::MAX_FACE);

  auto randomPick = [&] {
    std::vector<int> faces = Shuffled(candidates, rnd);
    faces.resize(static_cast<size_t>(std::clamp(count, 0, static_cast<int>(faces.size()))));
    return faces;
  };
  if (board.DiceCount() < SPARSE_BOARD) return randomPick();
  const int threshold = FollowThreshold(currentScore);
  // Draws above the threshold follow the board: 10 of 40 at the low score threshold of 29, 24 of
  // 40 at 15.
  if (rnd(0, kFollowDrawRange) <= threshold) return randomPick();

  std::vector<int> faces;
  const std::optional<int> most = board.GetNumberWithMostAmount();
  if (most && (*most != UtilsMerged::MAX_FACE || rnd(0, FREQUENT_SEVEN_CHANCE) == 1))
    faces.push_back(*most);
  const int second = board.GetNumberWithSecondAmount();
  if (second > 0 && second != UtilsMerged::MAX_FACE && !Has(faces, second)) faces.push_back(second);
  // Fills up from the lowest face not yet taken: 4 and 2 with a count of 3 become 4, 2, 1.
  for (int face = 1; face <= 6 && static_cast<int>(faces.size()) < count; ++face)
    if (!Has(faces, face)) faces.push_back(face);
  return faces;
}

TrayShapeMerged DiceDealer::DealShape(const DiceBoard& board, int currentScore,
                                      const DiceRandom& rnd) {
  const ShapeMergedInfo info = ShapeMergedUtils::GetRandomShape2Fill(rnd);
  return {0, info.shapeID, GenerateNumbers(board, info.CellCount(), currentScore, rnd)};
}

TrayShapeMerged DiceDealer::RefreshShape(const DiceBoard& board, int currentScore,
                                         const DiceRandom& rnd) {
  const std::optional<int> most = board.GetNumberWithMostAmount();
  // Any board with dice gives its most frequent face, 7 included; the general deal serves the
  // empty board.
  if (most) return {0, ShapeMergedUtils::SINGLE_SHAPE_ID, {*most}};
  return {0, ShapeMergedUtils::SINGLE_SHAPE_ID, GenerateNumbers(board, 1, currentScore, rnd)};
}
