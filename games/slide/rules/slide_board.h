// The sliding puzzle board: blocks in drawing order, occupancy, the drag borders and snap, the
// fall, full rows with the lightning spread, rising rows, the hammer's block and the stored form.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "games/slide/rules/next_row.h"
#include "games/slide/rules/slide_drag.h"
#include "games/slide/rules/utils_slide.h"

// One block on the board. `id` names it for the screen's views as long as it lives.
struct SlideBlock {
  int id = 0;
  int row = 0;
  int col = 0;  // its first (leftmost) cell
  int width = 1;
  int color = 1;  // 0 for a lightning block, 1 to 8 otherwise
  int targetRow = 0;
  int targetCol = 0;

  bool IsLightning() const { return color == 0; }
  int LastCol() const { return col + width - 1; }
  bool Covers(int r, int c) const { return row == r && c >= col && c <= LastCol(); }
  bool operator==(const SlideBlock&) const = default;
};

// A block that falls: from its row to `toRow`, in its column.
struct SlideFall {
  int id = 0;
  int fromRow = 0;
  int toRow = 0;
  bool operator==(const SlideFall&) const = default;
};

// A block destroyed by a crush, with why; `sourceId` is the lightning block that reached it
// (-1 for a block of a full row).
struct SlideCrushed {
  SlideBlock block;
  DieReason reason = DieReason::ROW_FILL;
  int sourceId = -1;
};

// What one crush destroys: the full rows (ascending) and the blocks in crush order: those of the
// full rows (rows ascending, columns left to right), then each lightning pass's victims.
struct SlideCrush {
  std::vector<int> rows;
  std::vector<SlideCrushed> blocks;

  bool HasLightning() const;
};

class SlideBoard {
 public:
  // Blocks in drawing order: the first drawn first.
  const std::vector<SlideBlock>& blocks() const { return blocks_; }
  int BlockCount() const { return static_cast<int>(blocks_.size()); }
  const SlideBlock* Find(int id) const;
  // The block whose first cell is (row, col).
  const SlideBlock* GetBlock(int row, int col) const;
  // The block covering (row, col).
  const SlideBlock* BlockAt(int row, int col) const;

  // Cells off the board count as not empty.
  bool IsGridEmpty(int row, int col) const;
  bool IsGridTargetEmpty(int row, int col) const;
  bool IsRowFilled(int row) const;
  // The highest row of any block; 0 on an empty board.
  int GetMaxRow() const;
  // Free cells directly left of the block's first cell and right of its last.
  int GetLeftEmptyGrid(const SlideBlock& block) const;
  int GetRightEmptyGrid(const SlideBlock& block) const;

  // Adds a block at the end of the drawing order and returns its id; nothing (and -1) when it
  // would leave the board, overlap a block or has a width or colour out of range.
  int AddBlock(int row, int col, int width, int color);
  void Clear();

  // The drag limits of a block: the nearest blocks of its row on each side, or the board edges.
  DragBorders Borders(const SlideBlock& block) const;
  // Moves a block to another column of its row; false (no change) when it would overlap or
  // leave the board.
  bool SetCol(int id, int col);

  // Every block that has nothing under it falls as far as it can, rows handled from the bottom
  // up; returns the falls and applies them.
  std::vector<SlideFall> DropBlocks();
  // The full rows, their blocks and the lightning spread; the destroyed blocks leave the board.
  // Nothing changes when no row is full.
  SlideCrush CrushFullRows();
  // Destroys every block whose first cell lies in rows 0 to `topRow` (a revive).
  SlideCrush CrushBottomRows(int topRow);
  // Every block one row up, then the entries placed in row 0; returns the new blocks' ids.
  std::vector<int> RaiseRow(const std::vector<NextBlockInfo>& row);
  // The drawing order after a board is built: highest rows first, so lower rows draw over them.
  void SortBlockLayout();
  // Breaks a block into single cells of its colour at its cells (returned, left to right).
  std::vector<int> SplitBlock(int id);

  // The block that carries the hammer on a high board: scanning rows 9 to 0 and columns 0 to
  // 7, the first 4-wide ordinary block met by its first cell.
  std::optional<int> FindHammerBlock() const;
  // A board that needs rows at once: highest row 0 or 1, or fewer than 6 blocks.
  bool ShouldFillBlock() const;

  // Stored form: target row, target column, width, colour of every block in drawing order.
  std::vector<int32_t> ToStoredList() const;
  // The blocks of a stored list in its order; a quadruple off the board, of a bad width or colour
  // or overlapping an earlier one is skipped. A list that is not whole quadruples gives nothing.
  static SlideBoard FromStoredList(const std::vector<int32_t>& list);

  // Two blocks touch: rows one apart with overlapping columns, or the same row end to end.
  static bool AreAdjacentBlocks(const SlideBlock& a, const SlideBlock& b);

  bool operator==(const SlideBoard&) const = default;

 private:
  SlideBlock* FindMutable(int id);
  void Spread(SlideCrush& crush) const;
  void RemoveCrushed(const SlideCrush& crush);

  std::vector<SlideBlock> blocks_;
  int nextId_ = 1;
};
