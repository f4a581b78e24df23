// The drop numbers board.
#include "games/drop/rules/drop_board.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "games/drop/rules/drop2048_config.h"
#include "games/drop/rules/drop2048_utils.h"

namespace {

// Left, right, below, above: the order the search visits neighbours in.
constexpr int kNeighbours[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

// Columns stay below 17, so no two cells on the board share a key: row 0 ends at 4 and row 1
// starts at 17.
constexpr int VisitKey(int row, int col) {
  return row * 17 + col;
}

}  // namespace

// The pointer leads into blocks_, so it is valid only until a block is added or erased.
const DropBlock* DropBoard::GetBlock(int row, int col) const {
  for (const DropBlock& b : blocks_)
    if (b.row == row && b.col == col) return &b;
  return nullptr;
}

const DropBlock* DropBoard::FindBlock(int id) const {
  for (const DropBlock& b : blocks_)
    if (b.id == id) return &b;
  return nullptr;
}

// Reuses the const search; dropping the const is legal because this method is itself called on a
// non-const board.
DropBlock* DropBoard::Find(int id) {
  return const_cast<DropBlock*>(std::as_const(*this).FindBlock(id));
}

std::optional<int> DropBoard::AddBlock(int row, int col, int power, CombinePriority priority) {
  if (!Drop2048Utils::IsCellValid(row, col) || power < 1 || power > MAX_POWER) return std::nullopt;
  if (GetBlock(row, col)) return std::nullopt;
  // An id is taken only after the checks have passed, so a refused block uses up no number.
  const int id = nextId_++;
  blocks_.push_back({id, row, col, power, priority});
  return id;
}

void DropBoard::Clear() {
  // nextId_ keeps counting, so a block added later cannot be mistaken for a cleared one.
  blocks_.clear();
}

// Gaps under the highest block are not looked for: blocks in rows 0 and 2 give 3, not 1.
int DropBoard::GetTargetRowOfCol(int col) const {
  int top = -1;
  for (const DropBlock& b : blocks_)
    if (b.col == col) top = std::max(top, b.row);
  return top + 1;
}

int DropBoard::GetMaxRowOnBoard() const {
  int top = -1;
  for (const DropBlock& b : blocks_) top = std::max(top, b.row);
  return top;
}

int DropBoard::GetMaxPowerOnBoard() const {
  int top = 0;
  for (const DropBlock& b : blocks_) top = std::max(top, b.power);
  return top;
}

std::vector<int> DropBoard::GetMatchListBy2(int startId) const {
  const DropBlock* start = FindBlock(startId);
  if (!start) return {};
  std::vector<int> visited{VisitKey(start->row, start->col)};
  std::vector<int> result{start->id};
  const auto addMatchesAround = [&](const DropBlock& centre) {
    for (const auto& [dr, dc] : kNeighbours) {
      const int row = centre.row + dr, col = centre.col + dc;
      if (!Drop2048Utils::IsCellValid(row, col)) continue;
      const DropBlock* other = GetBlock(row, col);
      if (!other || other->power != start->power) continue;
      // Without this check the second search would find the start block again, as it is an equal
      // neighbour of its neighbour.
      if (std::find(visited.begin(), visited.end(), VisitKey(row, col)) != visited.end()) continue;
      visited.push_back(VisitKey(row, col));
      result.push_back(other->id);
    }
  };
  addMatchesAround(*start);
  // Widening stops after this one extra ring, so the list holds at most five ids: the start with
  // four neighbours, or two blocks with three more around the second. In a straight run of four
  // searched from its end, the fourth block is left out.
  if (result.size() == 2) {
    const DropBlock second = *FindBlock(result[1]);
    addMatchesAround(second);
  }
  return result;
}

// A block counts as adjacent to itself, which lets DoCombine test a candidate against the whole
// list without leaving it out.
bool DropBoard::IsAdjacent(const DropBlock& a, const DropBlock& b) {
  return (a.row == b.row && std::abs(a.col - b.col) < 2) ||
         (a.col == b.col && std::abs(a.row - b.row) < 2);
}

DropMerge DropBoard::DoCombine(const std::vector<int>& matchList) {
  std::vector<const DropBlock*> list;
  for (int id : matchList)
    if (const DropBlock* b = FindBlock(id)) list.push_back(b);
  if (list.size() < 2) return {};

  const DropBlock* target = nullptr;
  // Picks the hub of the group. In a row of three searched from its left end, the middle block
  // touches both others and becomes the target, even if the left one has a higher priority.
  if (list.size() == 3 || list.size() == 4) {
    for (const DropBlock* candidate : list) {
      const bool touchesAll = std::all_of(list.begin(), list.end(), [&](const DropBlock* other) {
        return IsAdjacent(*candidate, *other);
      });
      if (touchesAll) {
        target = candidate;
        break;
      }
    }
  }
  if (!target) {
    target =
        *std::max_element(list.begin(), list.end(), [](const DropBlock* a, const DropBlock* b) {
          return static_cast<int>(a->priority) < static_cast<int>(b->priority);
        });
  }
  // max_element returns the first of equal maxima, so a tie keeps the search order.

  DropMerge merge;
  merge.targetId = target->id;
  merge.row = target->row;
  merge.col = target->col;
  // Each absorbed block adds one power: two blocks of power 3 (8 and 8) give 4, three give 5. At
  // the cap the power stays at 63.
  merge.power = std::min(target->power + static_cast<int>(list.size()) - 1, MAX_POWER);
  for (const DropBlock* b : list)
    if (b != target) merge.absorbedIds.push_back(b->id);

  // The copy has to be made before the erase, since target and list point into blocks_ and the
  // erase moves or destroys what they point to.
  DropBlock raised = *target;
  raised.power = merge.power;
  std::erase_if(blocks_, [&](const DropBlock& b) {
    return b.id == raised.id || std::find(merge.absorbedIds.begin(), merge.absorbedIds.end(),
                                          b.id) != merge.absorbedIds.end();
  });
  // Putting the target back at the end draws it on top; it keeps its id, cell and priority.
  blocks_.push_back(raised);
  return merge;
}

std::vector<DropFall> DropBoard::CheckAvailableDrops() {
  std::vector<DropFall> falls;
  for (int col = 0; col < Drop2048Config::COL_COUNT; ++col) {
    int empty = 0;
    // Going upwards lets one count of gaps serve the whole column. With blocks in rows 0, 2 and 3,
    // the gap at row 1 moves row 2 to 1 and then row 3 to 2; the cells they leave are not counted
    // again.
    for (int row = 0; row < Drop2048Config::ROW_COUNT; ++row) {
      const DropBlock* found = GetBlock(row, col);
      if (!found) {
        ++empty;
        continue;
      }
      if (empty == 0) continue;
      DropBlock* b = Find(found->id);
      falls.push_back({b->id, col, row, row - empty});
      b->row -= empty;
      b->SetPriority(CombinePriority::DROP_ON_CRUSH);
    }
  }
  return falls;
}

void DropBoard::ResetPriorities() {
  // Assigned directly, because SetPriority would refuse to lower it.
  for (DropBlock& b : blocks_) b.priority = CombinePriority::STABLE;
}

std::vector<int> DropBoard::RemoveRowsFrom(int row) {
  std::vector<int> removed;
  for (const DropBlock& b : blocks_)
    if (b.row >= row) removed.push_back(b.id);
  std::erase_if(blocks_, [row](const DropBlock& b) { return b.row >= row; });
  return removed;
}

// Ids and priorities are not stored; FromStoredList hands out new ids from 1 and makes every block
// STABLE.
std::vector<int32_t> DropBoard::ToStoredList() const {
  std::vector<int32_t> list;
  list.reserve(blocks_.size() * 3);
  for (const DropBlock& b : blocks_) list.insert(list.end(), {b.row, b.col, b.power});
  return list;
}

std::optional<DropBoard> DropBoard::FromStoredList(const std::vector<int32_t>& list) {
  if (list.size() % 3 != 0) return std::nullopt;
  DropBoard board;
  for (size_t i = 0; i < list.size(); i += 3)
    if (!board.AddBlock(list[i], list[i + 1], list[i + 2])) return std::nullopt;
  return board;
}
