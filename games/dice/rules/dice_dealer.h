// The faces of a dealt shape: candidates from the highest face on the board, a rare 7, a random
// choice on a sparse board, and on a fuller board a score-dependent chance to follow the board's
// most frequent faces. The faces of a pair always differ.
#pragma once

#include <vector>

#include "games/dice/rules/dice_board.h"
#include "games/dice/rules/tray_merged.h"

class DiceDealer {
 public:
  // Below this many dice on the board the faces are always a random choice.
  static constexpr int SPARSE_BOARD = 9;
  // One draw in this many adds a 7 to the candidates once a 6 or 7 is on the board.
  static constexpr int SEVEN_CHANCE = 119;
  // One draw in this many lets a most frequent 7 be dealt.
  static constexpr int FREQUENT_SEVEN_CHANCE = 10;

  // The threshold of the board-following rule: a draw of 0 to 39 above it follows the board.
  static int FollowThreshold(int currentScore);
  // `count` faces (at least `count`; a single die may get two) for a shape dealt to `board`.
  static std::vector<int> GenerateNumbers(const DiceBoard& board, int count, int currentScore,
                                          const DiceRandom& rnd);
  // A new tray shape for slot 0: GetRandomShape2Fill, then its faces.
  static TrayShapeMerged DealShape(const DiceBoard& board, int currentScore, const DiceRandom& rnd);
  // The single die of a refresh: the board's most frequent face; on an empty board a random
  // face as dealt.
  static TrayShapeMerged RefreshShape(const DiceBoard& board, int currentScore,
                                      const DiceRandom& rnd);
};
