// The block puzzle board: blocks in drawing order, the fit test of a dragged shape, placement, the
// line check with its crush distances and timed clear plan, and the per-shape solution check.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "games/block/rules/shape1010_utils.h"
#include "games/block/rules/utils1010.h"
#include "grid/coords.h"

enum class LineDirection : int32_t { LINE_ROW = 0, LINE_COL = 1 };

// A full row or column. Row v runs (v,0) … (v,9); column v runs (0,v) … (9,v).
struct LineOfBoard {
  LineDirection direction = LineDirection::LINE_ROW;
  int rowOrCol = 0;

  // The line's i-th cell (0 … 9): left to right for a row, bottom to top for a column.
  Coords Cell(int i) const;
  std::array<Coords, Utils1010::COLS> lineCoords() const;
  bool operator==(const LineOfBoard&) const = default;
};

// One block standing on the board.
struct Block1010 {
  Coords cell;
  int colorIndex = 0;
  // Its clear has started; it still occupies its cell until it is removed.
  bool crushed = false;
  // Distinct distances to the crush sources of the lines it is cleared with, ascending.
  std::vector<int> distanceToCrushSource;

  bool IsCrushSource() const {
    return !distanceToCrushSource.empty() && distanceToCrushSource.front() == 0;
  }
  bool ShouldCrush() const { return !distanceToCrushSource.empty(); }
};

// One crush effect of a clear: shown at the block's cell `delay` seconds after the clear starts;
// it is worth `score` points, added when it shows.
struct CrushEffect1010 {
  Coords cell;
  int colorIndex = 0;
  int distance = 0;
  float delay = 0.f;
  int score = 0;
};

// A cleared block leaves the board `delay` seconds after the clear starts.
struct CrushRemoval1010 {
  Coords cell;
  float delay = 0.f;
};

// What a line check found and when each of its effects and removals happens. Effects and removals
// are sorted by delay; equal delays keep the board's drawing order.
struct ClearPlan1010 {
  std::vector<LineOfBoard> lines;
  int combo = 0;
  std::vector<CrushEffect1010> effects;
  std::vector<CrushRemoval1010> removals;
  // The last removal: the combo banner shows then, and the move ends NEXT_ROUND_DELAY later.
  float crushDelay = 0.f;

  bool HasClear() const { return !lines.empty(); }
  int TotalScore() const;
};

class Board1010 {
 public:
  // Blocks in drawing order: the first is drawn first, the last on top.
  const std::vector<Block1010>& blocks() const { return blocks_; }
  int BlockCount() const { return static_cast<int>(blocks_.size()); }
  // A cell is occupied while a block stands on it, a block being cleared included.
  bool IsOccupied(int row, int col) const;
  bool IsOccupied(Coords cell) const { return IsOccupied(cell.row(), cell.col()); }
  const Block1010* GetBlock(Coords cell) const;

  // Adds a block at the end of the drawing order; false (nothing added) for a cell off the board
  // or occupied, or a colour out of range.
  bool AddBlock(Coords cell, int colorIndex);
  // The board's drawing order after a drop (SortBlockLayout).
  void SortBlockLayout();
  // A drop: the blocks take the given cells in the dragged shape's drawing order (the fit test's
  // result), then the board is re-ordered for drawing. False and no change when a cell is off
  // the board or occupied.
  bool PlaceShape(const std::vector<Coords>& cells, int colorIndex);
  // A cleared block leaves; false when there is none.
  bool RemoveBlock(Coords cell);
  // Some block's clear has not finished.
  bool HasCrushingBlocks() const;
  void Clear();

  // The fit test. The anchor is the first block of the shape in drawing order, its centre at
  // anchorPos in board space. Returns the cells the shape would cover (anchor's first, then the
  // others in drawing order), or an empty list when it does not fit. With requiredCells (the
  // tutorial's targets) it fits only when it covers exactly those cells.
  std::vector<Coords> MatchShape(const Shape1010Info& shape, Point1010 anchorPos,
                                 const std::vector<Coords>* requiredCells = nullptr) const;

  bool IsLineFull(const LineOfBoard& line) const;
  // The line check after a drop. `matchGrids` are the cells just covered, in the fit test's
  // order. Marks the cleared blocks as crushed with their distances and returns the plan; an
  // empty plan (no full line) changes nothing.
  ClearPlan1010 CheckMatchLine(const std::vector<Coords>& matchGrids);

  // Whether the shape, as it is, fits somewhere (blocks being cleared count as occupied).
  bool HasSolutionForShape(const Shape1010Info& shape) const;
  // Whether any member of the group fits somewhere.
  bool HasSolutionForGroup(int groupId) const;
  // A rotatable shape counts as placeable when any orientation fits; a basic one as it is.
  bool CanBePlaced(const Shape1010Info& shape) const;
  // The first placement in scan order (the shape's first cell on rows 0 to 9, columns 0 to 9 in
  // turn), as the board cell of offset (0, 0); nothing when the shape fits nowhere.
  std::optional<Coords> FindPlacement(const Shape1010Info& shape) const;

  // Stored form: row, col, colour for every block not being cleared, in drawing order.
  std::vector<int32_t> ToStoredList() const;
  // Blocks in the list's order. A triple that makes no block (a cell off the board or taken, a
  // colour out of range) and numbers left over after the last whole triple are left out and
  // counted in *damaged.
  static Board1010 FromStoredList(const std::vector<int32_t>& list, int* damaged = nullptr);

 private:
  Block1010* FindBlock(Coords cell);

  std::vector<Block1010> blocks_;
  // Bit c of rowMask_[r] is set while (r, c) is occupied.
  std::array<uint16_t, Utils1010::ROWS> rowMask_{};
};
