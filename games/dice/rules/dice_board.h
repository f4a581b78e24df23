// The dice board: the dice in drawing order, cell queries, the fit test of a shape, landing cells
// of a dragged shape, placement of a drop, face counts, block clearing and the stored form.
#pragma once

#include <optional>
#include <vector>

#include "games/dice/rules/dice_cell.h"
#include "games/dice/rules/shape_merged_utils.h"

// One die resting on the board.
struct DiceOnBoard {
  DiceCell cell;
  int face = 1;
  // Order of checking in the current turn: 100 - face for a dropped die, 0 for the others.
  int mergePriority = 0;
  // The cells back to the die checked in the last merge search that reached this die.
  std::vector<DiceCell> mergeRoute;
};

class DiceBoard {
 public:
  static constexpr int DROP_PRIORITY_BASE = 100;

  // Drawing order: top rows first, so that a die is drawn over the die above it.
  const std::vector<DiceOnBoard>& dice() const { return dice_; }
  int DiceCount() const { return static_cast<int>(dice_.size()); }
  const DiceOnBoard* GetBlock(DiceCell cell) const;
  DiceOnBoard* GetBlock(DiceCell cell);
  bool IsGridEmpty(DiceCell cell) const { return GetBlock(cell) == nullptr; }
  bool IsGridAvailable(DiceCell cell) const {
    return UtilsMerged::IsGridValid(cell) && IsGridEmpty(cell);
  }
  // The highest face on the board; 0 when it is empty.
  int GetMaxNumberOnBoard() const;

  // Adds a die at the end of the drawing order; false (nothing added) for a cell off the board or
  // taken, or a face outside 1 to 7.
  bool AddDice(DiceCell cell, int face);
  bool RemoveDice(DiceCell cell);
  bool SetFace(DiceCell cell, int face);
  // Re-orders for drawing, highest row first; dice of one row keep their order.
  void SortDiceLayout();
  void Clear() { dice_.clear(); }

  // The first face met in drawing order whose count is the highest; nothing on an empty board.
  std::optional<int> GetNumberWithMostAmount() const;
  // The same among the other faces; -1 when no other face is on the board.
  int GetNumberWithSecondAmount() const;

  // Whether the shape, as it is, fits on some free cells.
  bool HasSolutionForShape(const ShapeMergedInfo& info) const;
  // A pair counts when any of its orientations fits; a single die as it is.
  bool CanBePlaced(const ShapeMergedInfo& info) const;
  // The landing cells of a shape dragged with its centre at `shapeCentre` (board space): cell i
  // for die i, each under its die and free; empty unless every die lands.
  std::vector<DiceCell> GetMatchedCoords(const ShapeMergedInfo& info, DicePoint shapeCentre) const;
  // The dice of `face` connected to `cell` through dice of that face (the cell itself excluded).
  std::vector<DiceCell> GetMatchedNumberFrom(DiceCell cell, int face) const;

  // A drop: die i takes cells[i] and numbers[i], becomes a merge candidate with priority
  // 100 - face, and the board is re-ordered. False and no change when a cell is not available or
  // a number is missing.
  bool PlaceShape(const std::vector<DiceCell>& cells, const std::vector<int>& numbers);
  // Removes every die within one row and one column of `centre`; returns them in drawing order.
  std::vector<DiceOnBoard> ClearBlockAround(DiceCell centre);
  // Every die back to priority 0 and no route: the end of a turn.
  void ResetMergeState();

  // Stored form: row, col, face for every die in drawing order.
  std::vector<int> ToStoredList() const;
  // The dice of the whole, valid triples in the list's order; `damaged` tells whether anything was
  // left out (a partial triple, a cell off the board or taken twice, a face outside 1 to 7).
  static DiceBoard FromStoredList(const std::vector<int>& list, bool* damaged = nullptr);

 private:
  std::vector<DiceOnBoard> dice_;
};
