// Dealing, the solution check and the stored form of the tray.
#include "games/block/rules/tray1010.h"

#include <algorithm>
#include <array>

// Deals a tray, tests which of its shapes still fit the board, and turns the tray into a flat
// number list and back. Nothing is kept between calls: the caller holds the tray and passes the
// per-shape states from the solution check on to the game-over test. Shapes may repeat within a
// deal, but colours may not.
std::vector<TrayShape1010> Tray1010::Deal(const std::vector<int32_t>& unlockedGroups,
                                          const RandomRange& rnd) {
  // A source that keeps repeating a used colour would redraw for ever; after this many draws the
  // lowest free colour is taken.
  constexpr int kMaxColorDraws = 256;
  std::vector<TrayShape1010> tray;
  std::array<bool, Utils1010::COLOR_TYPE> used{};
  for (int slot = 0; slot < Utils1010::SLOT_COUNT; ++slot) {
    const Shape1010Info shape = Shape1010Utils::GetRandomShape(unlockedGroups, rnd);
    int color = -1;
    for (int draw = 0; draw < kMaxColorDraws && color < 0; ++draw) {
      const int c = rnd(0, Utils1010::COLOR_TYPE);
      // The range check must come first, since c indexes used; a rejected draw leaves color at -1
      // and the loop draws again.
      if (Utils1010::IsColorValid(c) && !used[static_cast<size_t>(c)]) color = c;
    }
    if (color < 0)
      color = static_cast<int>(std::find(used.begin(), used.end(), false) - used.begin());
    used[static_cast<size_t>(color)] = true;
    tray.push_back({slot, shape.shapeID, color});
  }
  return tray;
}

// The second value is true for a basic shape whatever the result, but for a rotatable one only
// when no member of its group fits.
ShapeEnableState Tray1010::SolutionCheck(const Board1010& board, const Shape1010Info& shape) {
  if (shape.rotatable) {
    const bool fits = board.HasSolutionForGroup(shape.groupID);
    return {fits, !fits};
  }
  return {board.HasSolutionForShape(shape), true};
}

std::vector<ShapeEnableState> Tray1010::SolutionCheck(const Board1010& board,
                                                      const std::vector<TrayShape1010>& tray) {
  std::vector<ShapeEnableState> states;
  states.reserve(tray.size());
  for (const TrayShape1010& entry : tray)
    states.push_back(SolutionCheck(board, Shape1010Utils::GetShapeInfo(entry.shapeId)));
  return states;
}

// An empty list also counts as game over.
bool Tray1010::IsGameOver(const std::vector<ShapeEnableState>& states) {
  return std::none_of(states.begin(), states.end(),
                      [](const ShapeEnableState& s) { return s.enabled; });
}

std::vector<int32_t> Tray1010::ToStoredList(const std::vector<TrayShape1010>& tray) {
  std::vector<int32_t> list;
  list.reserve(tray.size() * 3);
  for (const TrayShape1010& entry : tray) {
    list.push_back(entry.slot);
    list.push_back(entry.shapeId);
    list.push_back(entry.colorIndex);
  }
  return list;
}

std::vector<TrayShape1010> Tray1010::FromStoredList(const std::vector<int32_t>& list,
                                                    int* damaged) {
  std::vector<TrayShape1010> tray;
  std::array<bool, Utils1010::SLOT_COUNT> used{};
  // One or two leftover numbers count as a single fault: 7 numbers give two triples and bad starts
  // at 1.
  int bad = list.size() % 3 != 0 ? 1 : 0;
  for (size_t i = 0; i + 3 <= list.size(); i += 3) {
    TrayShape1010 entry{list[i], list[i + 1], list[i + 2]};
    if (entry.slot < 0 || entry.slot >= Utils1010::SLOT_COUNT ||
        used[static_cast<size_t>(entry.slot)] || !Utils1010::IsColorValid(entry.colorIndex)) {
      // A dropped triple does not claim its slot, so a later valid one can; of two valid triples
      // for one slot, the first wins.
      ++bad;
      continue;
    }
    if (!Shape1010Utils::IsKnownShape(entry.shapeId)) {
      // An unknown shape becomes shape 1 and keeps its slot and colour, yet still counts as
      // damage.
      entry.shapeId = Shape1010Utils::GetShapeInfo(entry.shapeId).shapeID;
      ++bad;
    }
    used[static_cast<size_t>(entry.slot)] = true;
    tray.push_back(entry);
  }
  if (damaged) *damaged = bad;
  return tray;
}
