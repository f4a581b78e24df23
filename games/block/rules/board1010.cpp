// Board occupancy, placement, the line check and the solution check of the block puzzle.
#include "games/block/rules/board1010.h"

#include "grid/grid.h"

#include <algorithm>

namespace {

// Keeps the occupied cells twice: as a list of blocks with colour and crush state, and as one bit
// mask per row for fast tests. AddBlock, RemoveBlock and Clear change both together, while the
// tests for free space and full lines read the masks. A shape goes through MatchShape, then
// PlaceShape, then CheckMatchLine, which needs the new blocks on the board. That last step only
// marks blocks and returns a timed plan; they stay occupied until RemoveBlock takes them away.
constexpr uint16_t kFullRow = (1u << Utils1010::COLS) - 1;

// The column must be on the board; callers check it first, since a negative shift is undefined.
uint16_t Bit(int col) {
  return static_cast<uint16_t>(1u << col);
}

// The shape's cells as one bit mask per shape row, bit c for column c.
std::array<uint16_t, Utils1010::ROWS> RowMasks(const Shape1010Info& shape) {
  std::array<uint16_t, Utils1010::ROWS> masks{};
  for (Coords c : shape.coordsList)
    if (Utils1010::IsGridValid(c)) masks[static_cast<size_t>(c.row())] |= Bit(c.col());
  return masks;
}

// Keeps the list ascending and free of duplicates, so back() is the largest distance. Adding 2 to
// {0, 3} gives {0, 2, 3}, and adding 3 again changes nothing.
void AddDistance(std::vector<int>& distances, int d) {
  auto at = std::lower_bound(distances.begin(), distances.end(), d);
  if (at == distances.end() || *at != d) distances.insert(at, d);
}

}  // namespace

Coords LineOfBoard::Cell(int i) const {
  return direction == LineDirection::LINE_ROW ? Coords(rowOrCol, i) : Coords(i, rowOrCol);
}

std::array<Coords, Utils1010::COLS> LineOfBoard::lineCoords() const {
  std::array<Coords, Utils1010::COLS> cells;
  for (int i = 0; i < Utils1010::COLS; ++i) cells[static_cast<size_t>(i)] = Cell(i);
  return cells;
}

// Sums effects, not blocks, so a block with two distances counts twice.
int ClearPlan1010::TotalScore() const {
  int total = 0;
  for (const CrushEffect1010& effect : effects) total += effect.score;
  return total;
}

// A cell off the board reads as not occupied, so callers looking for a free cell must also check
// that it is valid.
bool Board1010::IsOccupied(int row, int col) const {
  return Utils1010::IsGridValid(row, col) && (rowMask_[static_cast<size_t>(row)] & Bit(col)) != 0;
}

// The pointer goes into blocks_, so adding, removing or sorting blocks can make it invalid or
// point it at another block.
const Block1010* Board1010::GetBlock(Coords cell) const {
  for (const Block1010& block : blocks_)
    if (block.cell == cell) return &block;
  return nullptr;
}

Block1010* Board1010::FindBlock(Coords cell) {
  for (Block1010& block : blocks_)
    if (block.cell == cell) return &block;
  return nullptr;
}

bool Board1010::AddBlock(Coords cell, int colorIndex) {
  if (!Utils1010::IsGridValid(cell) || IsOccupied(cell) || !Utils1010::IsColorValid(colorIndex))
    return false;
  blocks_.push_back({cell, colorIndex, false, {}});
  rowMask_[static_cast<size_t>(cell.row())] |= Bit(cell.col());
  return true;
}

void Board1010::SortBlockLayout() {
  ::SortBlockLayout(blocks_, [](const Block1010& b) { return b.cell.row(); });
}

bool Board1010::PlaceShape(const std::vector<Coords>& cells, int colorIndex) {
  if (cells.empty() || !Utils1010::IsColorValid(colorIndex)) return false;
  // All cells are checked before the first is added, so a refused shape leaves the board
  // unchanged.
  for (size_t i = 0; i < cells.size(); ++i) {
    if (!Utils1010::IsGridValid(cells[i]) || IsOccupied(cells[i])) return false;
    // Looks for the cell among the earlier ones of the same list. IsOccupied cannot see such a
    // repeat, because nothing has been placed yet.
    if (std::find(cells.begin(), cells.begin() + static_cast<ptrdiff_t>(i), cells[i]) !=
        cells.begin() + static_cast<ptrdiff_t>(i))
      return false;
  }
  for (Coords cell : cells) AddBlock(cell, colorIndex);
  SortBlockLayout();
  return true;
}

bool Board1010::RemoveBlock(Coords cell) {
  auto it = std::find_if(blocks_.begin(), blocks_.end(),
                         [cell](const Block1010& b) { return b.cell == cell; });
  if (it == blocks_.end()) return false;
  blocks_.erase(it);
  // The cell needs no range check here: it matched a block, and AddBlock lets only valid cells in.
  rowMask_[static_cast<size_t>(cell.row())] &= static_cast<uint16_t>(~Bit(cell.col()));
  return true;
}

bool Board1010::HasCrushingBlocks() const {
  return std::any_of(blocks_.begin(), blocks_.end(), [](const Block1010& b) { return b.crushed; });
}

void Board1010::Clear() {
  blocks_.clear();
  rowMask_.fill(0);
}

// Snaps the first cell of the drawing order to the board and places the rest relative to it. With
// the order (1, 0), (0, 0), (1, 1) and a snap to (5, 5), the result is (5, 5), (4, 5), (5, 6). One
// bad cell gives an empty result, and the returned order is the drawing order.
std::vector<Coords> Board1010::MatchShape(const Shape1010Info& shape, Point1010 anchorPos,
                                          const std::vector<Coords>* requiredCells) const {
  const std::vector<Coords> order = Shape1010Utils::GetDrawingOrder(shape);
  if (order.empty()) return {};
  const std::optional<Coords> snapped = Utils1010::SnapCell(anchorPos);
  if (!snapped || IsOccupied(*snapped)) return {};

  std::vector<Coords> grids;
  grids.reserve(order.size());
  grids.push_back(*snapped);
  const Coords anchor = order.front();
  for (size_t i = 1; i < order.size(); ++i) {
    const Coords target(snapped->row() + order[i].row() - anchor.row(),
                        snapped->col() + order[i].col() - anchor.col());
    if (!Utils1010::IsGridValid(target) || IsOccupied(target)) return {};
    grids.push_back(target);
  }
  // The cells in grids are distinct, so equal sizes and every cell found mean the same set; the
  // order of requiredCells does not matter.
  if (requiredCells) {
    if (requiredCells->size() != grids.size()) return {};
    for (Coords cell : grids)
      if (std::find(requiredCells->begin(), requiredCells->end(), cell) == requiredCells->end())
        return {};
  }
  return grids;
}

bool Board1010::IsLineFull(const LineOfBoard& line) const {
  // One bound serves rows and columns alike, which relies on the board being square.
  if (line.rowOrCol < 0 || line.rowOrCol >= Utils1010::ROWS) return false;
  if (line.direction == LineDirection::LINE_ROW)
    return rowMask_[static_cast<size_t>(line.rowOrCol)] == kFullRow;
  const uint16_t bit = Bit(line.rowOrCol);
  return std::all_of(rowMask_.begin(), rowMask_.end(), [bit](uint16_t m) { return m & bit; });
}

ClearPlan1010 Board1010::CheckMatchLine(const std::vector<Coords>& matchGrids) {
  ClearPlan1010 plan;
  // Position in blocks_ of the block on each cell.
  Grid<int, Utils1010::ROWS, Utils1010::COLS> at(-1);
  // These positions hold only while blocks_ is neither resized nor reordered, and nothing below
  // does either.
  for (size_t i = 0; i < blocks_.size(); ++i) at[blocks_[i].cell] = static_cast<int>(i);
  auto blockAt = [&](Coords c) -> Block1010& { return blocks_[static_cast<size_t>(at[c])]; };

  // Each line through a covered cell is looked at once; the covered cell that finds it full is
  // that line's crush source.
  std::array<bool, Utils1010::ROWS> rowSeen{};
  std::array<bool, Utils1010::COLS> colSeen{};
  for (Coords cell : matchGrids) {
    if (!Utils1010::IsGridValid(cell) || !IsOccupied(cell)) continue;
    const LineOfBoard row{LineDirection::LINE_ROW, cell.row()};
    const LineOfBoard col{LineDirection::LINE_COL, cell.col()};
    if (!rowSeen[static_cast<size_t>(cell.row())]) {
      rowSeen[static_cast<size_t>(cell.row())] = true;
      if (IsLineFull(row)) {
        // A cell that completes both its row and its column gets distance 0 once, but adds two
        // lines to the plan.
        AddDistance(blockAt(cell).distanceToCrushSource, 0);
        plan.lines.push_back(row);
      }
    }
    if (!colSeen[static_cast<size_t>(cell.col())]) {
      colSeen[static_cast<size_t>(cell.col())] = true;
      if (IsLineFull(col)) {
        AddDistance(blockAt(cell).distanceToCrushSource, 0);
        plan.lines.push_back(col);
      }
    }
  }
  if (plan.lines.empty()) return plan;

  // Every other block of a full line: the distance to the nearest crush source along the line,
  // looking first to the left (below), then to the right (above).
  for (const LineOfBoard& line : plan.lines) {
    for (int i = 0; i < Utils1010::COLS; ++i) {
      Block1010& block = blockAt(line.Cell(i));
      if (block.IsCrushSource()) continue;
      // Widens the search one step at a time and stops at the first source on either side. With a
      // single source at index 3, index 0 gets 3 and index 9 gets 6. A source found for a crossing
      // line counts too if it lies on this line.
      for (int s = 1; s < Utils1010::COLS; ++s) {
        if ((i - s >= 0 && blockAt(line.Cell(i - s)).IsCrushSource()) ||
            (i + s < Utils1010::COLS && blockAt(line.Cell(i + s)).IsCrushSource())) {
          AddDistance(block.distanceToCrushSource, s);
          break;
        }
      }
    }
  }

  plan.combo = static_cast<int>(plan.lines.size());
  // Every effect carries the score for the whole combo, so with two lines each one is worth twice
  // the base.
  const int score = Utils1010::BASE_SCORE_ON_CRUSH * plan.combo;
  for (Block1010& block : blocks_) {
    // Blocks marked by an earlier plan and still waiting for removal are passed over, so they are
    // not scored or removed twice.
    if (block.crushed || !block.ShouldCrush()) continue;
    block.crushed = true;
    for (int d : block.distanceToCrushSource)
      plan.effects.push_back({block.cell, block.colorIndex, d,
                              static_cast<float>(d) * Utils1010::CRUSH_STEP_DELAY, score});
    // A block where two full lines cross can have distances such as {2, 4}. It gets an effect at
    // each, and is removed at step 4, with the last one.
    const float removal =
        static_cast<float>(block.distanceToCrushSource.back()) * Utils1010::CRUSH_STEP_DELAY;
    plan.removals.push_back({block.cell, removal});
    plan.crushDelay = std::max(plan.crushDelay, removal);
  }
  // The stable sort keeps effects with equal delay in the order of the blocks.
  std::stable_sort(
      plan.effects.begin(), plan.effects.end(),
      [](const CrushEffect1010& a, const CrushEffect1010& b) { return a.delay < b.delay; });
  std::stable_sort(
      plan.removals.begin(), plan.removals.end(),
      [](const CrushRemoval1010& a, const CrushRemoval1010& b) { return a.delay < b.delay; });
  return plan;
}

std::optional<Coords> Board1010::FindPlacement(const Shape1010Info& shape) const {
  if (shape.coordsList.empty()) return std::nullopt;
  const int maxRow = shape.MaxRow();
  const int maxCol = shape.MaxCol();
  const std::array<uint16_t, Utils1010::ROWS> masks = RowMasks(shape);
  // Moving the shape's first cell over the board row by row, column by column is the same as
  // moving its offset (0, 0) in that order.
  for (int dr = 0; dr + maxRow < Utils1010::ROWS; ++dr) {
    for (int dc = 0; dc + maxCol < Utils1010::COLS; ++dc) {
      bool fits = true;
      // Tests a whole shape row at once. A mask of 0b011 moved by two columns is 0b1100, which
      // collides with a board row holding 0b0100.
      for (int i = 0; i <= maxRow && fits; ++i)
        fits = (rowMask_[static_cast<size_t>(dr + i)] &
                static_cast<uint16_t>(masks[static_cast<size_t>(i)] << dc)) == 0;
      if (fits) return Coords(dr, dc);
    }
  }
  return std::nullopt;
}

bool Board1010::HasSolutionForShape(const Shape1010Info& shape) const {
  return FindPlacement(shape).has_value();
}

bool Board1010::HasSolutionForGroup(int groupId) const {
  for (const Shape1010Info& member : Shape1010Utils::SHAPE_DEFINE())
    if (member.groupID == groupId && HasSolutionForShape(member)) return true;
  return false;
}

// A rotatable shape can be turned to another member of its group, so one member that fits is
// enough.
bool Board1010::CanBePlaced(const Shape1010Info& shape) const {
  return shape.rotatable ? HasSolutionForGroup(shape.groupID) : HasSolutionForShape(shape);
}

std::vector<int32_t> Board1010::ToStoredList() const {
  std::vector<int32_t> list;
  list.reserve(blocks_.size() * 3);
  for (const Block1010& block : blocks_) {
    // Crushed blocks are already due for removal, so a save made during the crush does not bring
    // them back.
    if (block.crushed) continue;
    list.push_back(block.cell.row());
    list.push_back(block.cell.col());
    list.push_back(block.colorIndex);
  }
  return list;
}

// Reads triples of row, column and colour. A triple that AddBlock refuses (off the board, on a
// taken cell or with a bad colour) is skipped and counted, and the others are kept. Leftover
// numbers count as one: seven numbers give two triples and at least 1 in damaged.
Board1010 Board1010::FromStoredList(const std::vector<int32_t>& list, int* damaged) {
  Board1010 board;
  int bad = list.size() % 3 != 0 ? 1 : 0;
  for (size_t i = 0; i + 3 <= list.size(); i += 3)
    if (!board.AddBlock(Coords(list[i], list[i + 1]), list[i + 2])) ++bad;
  if (damaged) *damaged = bad;
  return board;
}
