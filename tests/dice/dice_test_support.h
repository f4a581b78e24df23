// Small helpers for the dice rules tests: boards drawn as text and scripted random draws.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "games/dice/rules/dice_board.h"

// A board from five lines, the top row (4) first; a digit is a face, anything else an empty cell.
inline DiceBoard BoardFrom(const std::vector<std::string>& rows) {
  DiceBoard board;
  for (size_t i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>(rows.size() - 1 - i);
    for (int col = 0; col < static_cast<int>(rows[i].size()); ++col) {
      const char ch = rows[i][static_cast<size_t>(col)];
      if (ch >= '1' && ch <= '7') {
        EXPECT_TRUE(board.AddDice({row, col}, ch - '0'));
      }
    }
  }
  board.SortDiceLayout();
  return board;
}

// The board as five lines, top row first, '.' for an empty cell.
inline std::vector<std::string> Picture(const DiceBoard& board) {
  std::vector<std::string> rows(UtilsMerged::ROWS, std::string(UtilsMerged::COLS, '.'));
  for (const DiceOnBoard& d : board.dice())
    rows[static_cast<size_t>(UtilsMerged::ROWS - 1 - d.cell.row)][static_cast<size_t>(d.cell.col)] =
        static_cast<char>('0' + d.face);
  return rows;
}

// Draws given in advance, each clamped into the asked range; once they run out, the range's
// minimum.
class ScriptedRandom {
 public:
  explicit ScriptedRandom(std::deque<int> draws) : draws_(std::move(draws)) {}
  DiceRandom Fn() {
    return [this](int min, int max) {
      ranges.push_back({min, max});
      if (draws_.empty()) return min;
      const int v = draws_.front();
      draws_.pop_front();
      return std::clamp(v, min, std::max(min, max - 1));
    };
  }
  std::vector<std::pair<int, int>> ranges;

 private:
  std::deque<int> draws_;
};

// A seeded uniform source for property checks.
inline DiceRandom Seeded(std::mt19937& gen) {
  return [&gen](int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(gen);
  };
}
