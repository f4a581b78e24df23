// The dice board.
#include "games/dice/rules/dice_board.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// Face counts in drawing order; the first face met with the highest count wins.
std::optional<int> MostFrequent(const std::vector<DiceOnBoard>& dice, int excluded) {
  // Faces are used as indexes here, so each die must hold a face no lower than 0 and no higher
  // than MAX_FACE.
  std::array<int, UtilsMerged::MAX_FACE + 1> counts{};
  for (const DiceOnBoard& d : dice)
    if (d.face != excluded) ++counts[static_cast<size_t>(d.face)];
  int best = 0;
  std::optional<int> face;
  for (const DiceOnBoard& d : dice) {
    if (d.face == excluded) continue;
    const int n = counts[static_cast<size_t>(d.face)];
    // Strictly greater, so an equal count met later changes nothing: faces 2, 5, 5, 2 give 2.
    if (n > best) {
      best = n;
      face = d.face;
    }
  }
  return face;
}

}  // namespace

// The pointer leads into dice_, so it must not be kept across adding, removing or sorting dice.
const DiceOnBoard* DiceBoard::GetBlock(DiceCell cell) const {
  for (const DiceOnBoard& d : dice_)
    if (d.cell == cell) return &d;
  return nullptr;
}

DiceOnBoard* DiceBoard::GetBlock(DiceCell cell) {
  for (DiceOnBoard& d : dice_)
    if (d.cell == cell) return &d;
  return nullptr;
}

int DiceBoard::GetMaxNumberOnBoard() const {
  int m = 0;
  for (const DiceOnBoard& d : dice_) m = std::max(m, d.face);
  return m;
}

bool DiceBoard::AddDice(DiceCell cell, int face) {
  if (!IsGridAvailable(cell) || face < 1 || face > UtilsMerged::MAX_FACE) return false;
  dice_.push_back({cell, face, 0, {}});
  return true;
}

bool DiceBoard::RemoveDice(DiceCell cell) {
  const auto it = std::find_if(dice_.begin(), dice_.end(),
                               [&](const DiceOnBoard& d) { return d.cell == cell; });
  if (it == dice_.end()) return false;
  dice_.erase(it);
  return true;
}

bool DiceBoard::SetFace(DiceCell cell, int face) {
  DiceOnBoard* d = GetBlock(cell);
  if (d == nullptr) return false;
  d->face = face;
  return true;
}

void DiceBoard::SortDiceLayout() {
  std::stable_sort(dice_.begin(), dice_.end(), [](const DiceOnBoard& a, const DiceOnBoard& b) {
    return a.cell.row > b.cell.row;
  });
}

std::optional<int> DiceBoard::GetNumberWithMostAmount() const {
  // No die has face -1, so nothing is excluded.
  return MostFrequent(dice_, -1);
}

int DiceBoard::GetNumberWithSecondAmount() const {
  const std::optional<int> first = GetNumberWithMostAmount();
  if (!first) return -1;
  return MostFrequent(dice_, *first).value_or(-1);
}

bool DiceBoard::HasSolutionForShape(const ShapeMergedInfo& info) const {
  if (info.coordsList.empty()) return false;
  const DiceCell first = info.coordsList.front();
  for (int row = 0; row < UtilsMerged::ROWS; ++row) {
    for (int col = 0; col < UtilsMerged::COLS; ++col) {
      const bool fits =
          std::all_of(info.coordsList.begin(), info.coordsList.end(), [&](const DiceCell& c) {
            // The shape is shifted so that its first cell lies on (row, col), wherever its own
            // coordinates begin. With cells (0,0) and (0,1), putting the first on the last column
            // pushes the second off the board, and that place is refused.
            return IsGridAvailable({row + c.row - first.row, col + c.col - first.col});
          });
      if (fits) return true;
    }
  }
  return false;
}

bool DiceBoard::CanBePlaced(const ShapeMergedInfo& info) const {
  if (!info.rotatable) return HasSolutionForShape(info);
  // Each form of the group is tried, so a shape counts as placeable even if the player has to turn
  // it first.
  const std::vector<ShapeMergedInfo> group = ShapeMergedUtils::GetShapesOfGroup(info.groupID);
  return std::any_of(group.begin(), group.end(),
                     [&](const ShapeMergedInfo& s) { return HasSolutionForShape(s); });
}

std::vector<DiceCell> DiceBoard::GetMatchedCoords(const ShapeMergedInfo& info,
                                                  DicePoint shapeCentre) const {
  std::vector<DiceCell> cells;
  for (const DiceCell& c : info.coordsList) {
    const DicePoint inShape = ShapeMergedUtils::GetBlockPosInShape(info, c);
    const std::optional<DiceCell> cell =
        UtilsMerged::SnapCell({shapeCentre.x + inShape.x, shapeCentre.y + inShape.y});
    if (!cell || !IsGridEmpty(*cell)) return {};
    cells.push_back(*cell);
  }
  return cells;
}

std::vector<DiceCell> DiceBoard::GetMatchedNumberFrom(DiceCell cell, int face) const {
  std::vector<DiceCell> found;
  std::vector<DiceCell> frontier = {cell};
  // Marking the start as visited keeps it out of the result. Its own face is not looked at, so the
  // search also works for a face the cell does not hold.
  std::vector<DiceCell> visited = {cell};
  static constexpr DiceCell kSteps[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  // A breadth-first search: frontier grows while it is walked, which needs an index, since
  // push_back can invalidate iterators. With 3s at (0,0), (0,1) and (1,1), a start at (0,0) finds
  // (0,1) and then (1,1).
  for (size_t i = 0; i < frontier.size(); ++i) {
    for (const DiceCell& s : kSteps) {
      const DiceCell next{frontier[i].row + s.row, frontier[i].col + s.col};
      if (std::find(visited.begin(), visited.end(), next) != visited.end()) continue;
      const DiceOnBoard* d = GetBlock(next);
      if (d == nullptr || d->face != face) continue;
      visited.push_back(next);
      frontier.push_back(next);
      found.push_back(next);
    }
  }
  return found;
}

bool DiceBoard::PlaceShape(const std::vector<DiceCell>& cells, const std::vector<int>& numbers) {
  if (numbers.size() < cells.size()) return false;
  // All checks come before the first die is added, so a refused drop leaves the board as it was.
  // The inner loop catches a cell listed twice, which IsGridAvailable cannot notice while neither
  // die is on the board.
  for (size_t i = 0; i < cells.size(); ++i) {
    if (!IsGridAvailable(cells[i]) || numbers[i] < 1 || numbers[i] > UtilsMerged::MAX_FACE)
      return false;
    for (size_t j = 0; j < i; ++j)
      if (cells[j] == cells[i]) return false;
  }
  // Lower faces get the higher priority: a 2 gets 98, a 5 gets 95. Numbers beyond the last cell
  // are ignored.
  for (size_t i = 0; i < cells.size(); ++i)
    dice_.push_back({cells[i], numbers[i], DROP_PRIORITY_BASE - numbers[i], {}});
  SortDiceLayout();
  return true;
}

std::vector<DiceOnBoard> DiceBoard::ClearBlockAround(DiceCell centre) {
  std::vector<DiceOnBoard> removed;
  std::erase_if(dice_, [&](const DiceOnBoard& d) {
    // The centre itself is included. Around (0,0) the block covers just rows 0 and 1 and columns 0
    // and 1, as no dice lie beyond the edge.
    const bool near =
        std::abs(d.cell.row - centre.row) <= 1 && std::abs(d.cell.col - centre.col) <= 1;
    if (near) removed.push_back(d);
    return near;
  });
  return removed;
}

void DiceBoard::ResetMergeState() {
  for (DiceOnBoard& d : dice_) {
    d.mergePriority = 0;
    d.mergeRoute.clear();
  }
}

// Merge priority and route are not stored, so a board read back has no merge candidates.
std::vector<int> DiceBoard::ToStoredList() const {
  std::vector<int> list;
  list.reserve(dice_.size() * 3);
  for (const DiceOnBoard& d : dice_) list.insert(list.end(), {d.cell.row, d.cell.col, d.face});
  return list;
}

DiceBoard DiceBoard::FromStoredList(const std::vector<int>& list, bool* damaged) {
  DiceBoard board;
  bool bad = list.size() % 3 != 0;
  // Stops before a partial triple: of 7 values, the triples at 0 and 3 are read and the last value
  // is left out. A refused triple is skipped and the rest still load.
  for (size_t i = 0; i + 2 < list.size(); i += 3)
    if (!board.AddDice({list[i], list[i + 1]}, list[i + 2])) bad = true;
  if (damaged != nullptr) *damaged = bad;
  return board;
}
