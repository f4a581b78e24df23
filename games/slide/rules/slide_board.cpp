// The sliding puzzle board: occupancy, borders, falls, crushes, rising rows and the stored form.
#include "games/slide/rules/slide_board.h"

#include <algorithm>

namespace {

// Keeps the blocks in a flat list and works out occupancy by scanning it, with no separate grid to
// keep in step. Each block has a current and a target cell, which differ only while DropBlocks is
// computing a fall. Blocks enter through AddBlock, which refuses bad shapes and overlaps. A crush
// takes blocks out and leaves gaps; DropBlocks closes them and may fill further rows, so the
// caller has to alternate the two until nothing changes.
bool ValidShape(int row, int col, int width, int color) {
  return width >= 1 && width <= UtilsSlide::MAX_BLOCK_SIZE && color >= 0 &&
         color <= UtilsSlide::COLOR_TYPES && UtilsSlide::IsGridInBoard(row, col) &&
         col + width <= UtilsSlide::COL_COUNT;
}

bool Overlaps(const SlideBlock& a, int row, int col, int width) {
  // Both ranges exclude their end, so blocks that merely touch do not overlap: columns 0 to 1 and
  // a block starting at 2 are fine.
  return a.row == row && a.col < col + width && col < a.col + a.width;
}

}  // namespace

bool SlideCrush::HasLightning() const {
  // True only if lightning destroyed a block. A lightning block that went with its full row and
  // reached nothing does not count.
  return std::any_of(blocks.begin(), blocks.end(),
                     [](const SlideCrushed& c) { return c.reason == DieReason::LIGHTNING; });
}

const SlideBlock* SlideBoard::Find(int id) const {
  for (const SlideBlock& b : blocks_)
    if (b.id == id) return &b;
  return nullptr;
}

SlideBlock* SlideBoard::FindMutable(int id) {
  return const_cast<SlideBlock*>(Find(id));
}

const SlideBlock* SlideBoard::GetBlock(int row, int col) const {
  // Matches only a block's first cell, so a scan over the columns meets each block once; BlockAt
  // matches any covered cell.
  for (const SlideBlock& b : blocks_)
    if (b.row == row && b.col == col) return &b;
  return nullptr;
}

const SlideBlock* SlideBoard::BlockAt(int row, int col) const {
  for (const SlideBlock& b : blocks_)
    if (b.Covers(row, col)) return &b;
  return nullptr;
}

bool SlideBoard::IsGridEmpty(int row, int col) const {
  // Cells outside the board count as not empty, which is what stops the two counting loops below
  // at the walls.
  return UtilsSlide::IsGridInBoard(row, col) && BlockAt(row, col) == nullptr;
}

bool SlideBoard::IsGridTargetEmpty(int row, int col) const {
  if (!UtilsSlide::IsGridInBoard(row, col)) return false;
  return std::none_of(blocks_.begin(), blocks_.end(), [&](const SlideBlock& b) {
    return b.targetRow == row && col >= b.targetCol && col < b.targetCol + b.width;
  });
}

bool SlideBoard::IsRowFilled(int row) const {
  for (int c = 0; c < UtilsSlide::COL_COUNT; ++c)
    if (IsGridEmpty(row, c)) return false;
  return true;
}

int SlideBoard::GetMaxRow() const {
  // An empty board also gives 0, the same as one with blocks in the bottom row only.
  int top = 0;
  for (const SlideBlock& b : blocks_) top = std::max(top, b.row);
  return top;
}

int SlideBoard::GetLeftEmptyGrid(const SlideBlock& block) const {
  int n = 0;
  while (IsGridEmpty(block.row, block.col - n - 1)) ++n;
  return n;
}

int SlideBoard::GetRightEmptyGrid(const SlideBlock& block) const {
  int n = 0;
  while (IsGridEmpty(block.row, block.LastCol() + n + 1)) ++n;
  return n;
}

int SlideBoard::AddBlock(int row, int col, int width, int color) {
  if (!ValidShape(row, col, width, color)) return -1;
  for (const SlideBlock& b : blocks_)
    if (Overlaps(b, row, col, width)) return -1;
  const int id = nextId_++;
  // The target starts equal to the current cell, so a new block is at rest until DropBlocks moves
  // it.
  blocks_.push_back({id, row, col, width, color, row, col});
  return id;
}

void SlideBoard::Clear() {
  // nextId_ is not reset, so ids from before the clear are not given out again.
  blocks_.clear();
}

DragBorders SlideBoard::Borders(const SlideBlock& block) const {
  DragBorders borders;
  // The nearest block that starts to the left is the neighbour, and its right edge is the limit.
  // If none is found, the default border stays.
  for (int c = block.col - 1; c >= 0; --c) {
    if (const SlideBlock* left = GetBlock(block.row, c)) {
      borders.leftX = UtilsSlide::ColumnLeftX(left->col + left->width);
      break;
    }
  }
  for (int c = block.col + 1; c < UtilsSlide::COL_COUNT; ++c) {
    if (const SlideBlock* right = GetBlock(block.row, c)) {
      borders.rightX = UtilsSlide::ColumnLeftX(right->col);
      break;
    }
  }
  return borders;
}

bool SlideBoard::SetCol(int id, int col) {
  SlideBlock* block = FindMutable(id);
  if (block == nullptr || !ValidShape(block->row, col, block->width, block->color)) return false;
  // Only the destination is tested, not the cells on the way; the drag limits come from Borders.
  for (const SlideBlock& b : blocks_)
    if (b.id != id && Overlaps(b, block->row, col, block->width)) return false;
  block->col = block->targetCol = col;
  return true;
}

std::vector<SlideFall> SlideBoard::DropBlocks() {
  std::vector<SlideFall> falls;
  const int top = GetMaxRow();
  // Rows are settled from the bottom up, so the targets below are final when a block looks for its
  // landing place. Row 0 cannot fall.
  for (int row = 1; row <= top; ++row) {
    for (int col = 0; col < UtilsSlide::COL_COUNT; ++col) {
      SlideBlock* block = const_cast<SlideBlock*>(GetBlock(row, col));
      if (block == nullptr) continue;
      // The full width must be free, so one occupied cell holds up the whole block. Below row 0
      // the cells count as taken, which ends the fall.
      auto freeBelow = [&](int r) {
        for (int c = block->col; c <= block->LastCol(); ++c)
          if (!IsGridTargetEmpty(r - 1, c)) return false;
        return true;
      };
      while (freeBelow(block->targetRow)) --block->targetRow;
    }
  }
  // Current rows change only after all targets are known, because the scan above finds blocks by
  // their current row.
  for (SlideBlock& b : blocks_) {
    if (b.targetRow == b.row) continue;
    falls.push_back({b.id, b.row, b.targetRow});
    b.row = b.targetRow;
  }
  return falls;
}

void SlideBoard::Spread(SlideCrush& crush) const {
  std::vector<int> dead;  // ids in the crush so far
  for (const SlideCrushed& c : crush.blocks) dead.push_back(c.block.id);
  std::vector<bool> fired(crush.blocks.size(), false);
  for (;;) {
    std::vector<SlideCrushed> reached;
    // Blocks reached in this pass are added after it, so a lightning block among them fires in the
    // next pass and the chain goes on.
    const size_t passSize = crush.blocks.size();
    for (size_t i = 0; i < passSize; ++i) {
      const SlideBlock& source = crush.blocks[i].block;
      if (!source.IsLightning() || fired[i]) continue;
      fired[i] = true;
      for (const SlideBlock& b : blocks_) {
        if (std::find(dead.begin(), dead.end(), b.id) != dead.end()) continue;
        if (!AreAdjacentBlocks(source, b)) continue;
        // Marking the block at once keeps a second lightning block from adding it again, so each
        // block is listed once, with the source that reached it first.
        dead.push_back(b.id);
        reached.push_back({b, DieReason::LIGHTNING, source.id});
      }
    }
    if (reached.empty()) return;
    crush.blocks.insert(crush.blocks.end(), reached.begin(), reached.end());
    fired.resize(crush.blocks.size(), false);
  }
}

void SlideBoard::RemoveCrushed(const SlideCrush& crush) {
  std::erase_if(blocks_, [&](const SlideBlock& b) {
    return std::any_of(crush.blocks.begin(), crush.blocks.end(),
                       [&](const SlideCrushed& c) { return c.block.id == b.id; });
  });
}

SlideCrush SlideBoard::CrushFullRows() {
  SlideCrush crush;
  const int top = GetMaxRow();
  for (int row = 0; row <= top; ++row) {
    // All full rows are gathered before anything is removed, so rows filled together count as one
    // crush.
    if (!IsRowFilled(row)) continue;
    crush.rows.push_back(row);
    for (int col = 0; col < UtilsSlide::COL_COUNT; ++col)
      if (const SlideBlock* b = GetBlock(row, col)) crush.blocks.push_back({*b});
  }
  if (crush.rows.empty()) return crush;
  Spread(crush);
  // Removal has to follow Spread, or the blocks reached by lightning would stay on the board.
  RemoveCrushed(crush);
  return crush;
}

SlideCrush SlideBoard::CrushBottomRows(int topRow) {
  SlideCrush crush;
  // Rows are taken whether full or not, and lightning does not spread from them.
  for (int row = 0; row <= topRow; ++row) {
    crush.rows.push_back(row);
    for (int col = 0; col < UtilsSlide::COL_COUNT; ++col)
      if (const SlideBlock* b = GetBlock(row, col)) crush.blocks.push_back({*b});
  }
  RemoveCrushed(crush);
  return crush;
}

std::vector<int> SlideBoard::RaiseRow(const std::vector<NextBlockInfo>& row) {
  // Every block moves up first, which frees row 0 for the new entries.
  for (SlideBlock& b : blocks_) b.row = ++b.targetRow;
  std::vector<int> added;
  for (const NextBlockInfo& e : row) {
    const int id = AddBlock(0, e.col, e.width, e.colorType);
    // An entry AddBlock refuses is left out, so the result can be shorter than the row.
    if (id >= 0) added.push_back(id);
  }
  return added;
}

void SlideBoard::SortBlockLayout() {
  std::stable_sort(blocks_.begin(), blocks_.end(),
                   [](const SlideBlock& a, const SlideBlock& b) { return a.row < b.row; });
  // After the reversal the highest rows come first, and blocks of one row stand in the opposite of
  // their earlier order: A in row 0, B in row 1, C in row 0 become B, C, A.
  std::reverse(blocks_.begin(), blocks_.end());
}

std::vector<int> SlideBoard::SplitBlock(int id) {
  const SlideBlock* found = Find(id);
  if (found == nullptr) return {};
  // A copy is needed because erasing the block invalidates the pointer, and it must be erased
  // first or AddBlock would refuse its cells as taken.
  const SlideBlock block = *found;
  std::erase_if(blocks_, [&](const SlideBlock& b) { return b.id == id; });
  std::vector<int> cells;
  for (int c = block.col; c <= block.LastCol(); ++c)
    cells.push_back(AddBlock(block.row, c, 1, block.color));
  return cells;
}

std::optional<int> SlideBoard::FindHammerBlock() const {
  // The search goes from the top row down and from left to right, so the highest block of full
  // width wins, and the leftmost within its row.
  for (int row = UtilsSlide::ROW_COUNT - 1; row >= 0; --row)
    for (int col = 0; col < UtilsSlide::COL_COUNT; ++col)
      if (const SlideBlock* b = GetBlock(row, col);
          b != nullptr && b->width == UtilsSlide::MAX_BLOCK_SIZE && !b->IsLightning())
        return b->id;
  return std::nullopt;
}

bool SlideBoard::ShouldFillBlock() const {
  // Either condition is enough: a low stack with many blocks is filled, and so is a tall one with
  // few.
  return GetMaxRow() <= UtilsSlide::FILL_MAX_ROW || BlockCount() < UtilsSlide::FILL_MIN_BLOCKS;
}

std::vector<int32_t> SlideBoard::ToStoredList() const {
  std::vector<int32_t> list;
  // Target cells are stored, so the list describes the board at rest. Ids are not kept, and
  // loading assigns new ones.
  for (const SlideBlock& b : blocks_)
    list.insert(list.end(), {b.targetRow, b.targetCol, b.width, b.color});
  return list;
}

SlideBoard SlideBoard::FromStoredList(const std::vector<int32_t>& list) {
  SlideBoard board;
  if (list.size() % 4 != 0) return board;
  for (size_t i = 0; i < list.size(); i += 4)
    board.AddBlock(list[i], list[i + 1], list[i + 2], list[i + 3]);
  return board;
}

bool SlideBoard::AreAdjacentBlocks(const SlideBlock& a, const SlideBlock& b) {
  const int aEnd = a.targetCol + a.width;
  const int bEnd = b.targetCol + b.width;
  // In one row, blocks are adjacent when one ends where the other begins, with no gap between
  // them.
  if (a.targetRow == b.targetRow) return aEnd == b.targetCol || bEnd == a.targetCol;
  // In neighbouring rows they must share a column. Columns 0 to 1 above a block starting at 2 meet
  // only at a corner, which does not count.
  if (a.targetRow - b.targetRow == 1 || b.targetRow - a.targetRow == 1)
    return a.targetCol < bEnd && b.targetCol < aEnd;
  return false;
}
