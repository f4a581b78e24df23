// The drop numbers board: numbered blocks in the block layer's drawing order, the landing row of a
// column, the match search around a block, the combine with its choice of target, gravity, the
// revive's clearing and the stored form.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Which block of a merge survives: the higher priority wins a tie-break.
enum class CombinePriority : int {
  STABLE = 0,         // rested since the turn began
  DROP_ON_CRUSH = 1,  // fell into a gap after a merge in this turn
  DROP_BY_USER = 2,   // the block the player dropped in this turn
};

struct DropBlock {
  int id = 0;  // stable identity for the views; never reused on one board
  int row = 0;
  int col = 0;
  int power = 1;  // the block shows 2 to this power
  CombinePriority priority = CombinePriority::STABLE;

  // Only raises the priority.
  void SetPriority(CombinePriority p) {
    if (static_cast<int>(p) > static_cast<int>(priority)) priority = p;
  }
};

// A block that fell: it now rests at `toRow`.
struct DropFall {
  int id = 0;
  int col = 0;
  int fromRow = 0;
  int toRow = 0;
  bool operator==(const DropFall&) const = default;
};

// What a combine did: the target took `power`; the absorbed blocks left the board.
struct DropMerge {
  int targetId = 0;
  int row = 0;
  int col = 0;
  int power = 0;
  std::vector<int> absorbedIds;
};

class DropBoard {
 public:
  static constexpr int MAX_POWER = 63;

  // Blocks in drawing order: the first is drawn first, the last on top.
  const std::vector<DropBlock>& blocks() const { return blocks_; }
  bool Empty() const { return blocks_.empty(); }
  // The first block at the cell in drawing order.
  const DropBlock* GetBlock(int row, int col) const;
  const DropBlock* FindBlock(int id) const;

  // Adds a block on top of the drawing order and returns its id; nothing for a cell off the board
  // or taken, or a power outside 1..MAX_POWER.
  std::optional<int> AddBlock(int row, int col, int power,
                              CombinePriority priority = CombinePriority::STABLE);
  void Clear();

  // One above the highest block of the column (0 when it is empty); 6 when the column is full.
  int GetTargetRowOfCol(int col) const;
  // Highest occupied row, -1 for an empty board.
  int GetMaxRowOnBoard() const;
  // Highest power, 0 for an empty board.
  int GetMaxPowerOnBoard() const;

  // The block and its equal neighbours (left, right, below, above); when exactly one neighbour
  // matched, also that neighbour's equal neighbours. Ids in search order, the start first; empty
  // for an unknown id.
  std::vector<int> GetMatchListBy2(int startId) const;
  // Same row and columns less than 2 apart, or same column and rows less than 2 apart.
  static bool IsAdjacent(const DropBlock& a, const DropBlock& b);
  // Merges a match list of two or more: the target stays and is raised to its power + (n - 1),
  // and is drawn on top; the others leave the board. The target of 3 or 4 blocks is the first
  // adjacent to all; of 2 or 5 (or when none is adjacent to all) the highest priority, the
  // earlier on a tie.
  DropMerge DoCombine(const std::vector<int>& matchList);

  // Gravity: every block above a gap of its column falls onto the stack and becomes
  // DROP_ON_CRUSH. The falls in column order, bottom to top within a column.
  std::vector<DropFall> CheckAvailableDrops();
  // A new turn: every block STABLE.
  void ResetPriorities();
  // The revive: every block in the row or above leaves; their ids in drawing order.
  std::vector<int> RemoveRowsFrom(int row);

  // Stored form: row, col, power for every block in drawing order.
  std::vector<int32_t> ToStoredList() const;
  // Blocks in the list's order; nothing when the list is damaged (not whole triples, a cell off
  // the board or twice, a power out of range).
  static std::optional<DropBoard> FromStoredList(const std::vector<int32_t>& list);

 private:
  DropBlock* Find(int id);

  std::vector<DropBlock> blocks_;
  int nextId_ = 1;
};
