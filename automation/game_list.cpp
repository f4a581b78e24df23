// The list of games.
#include "automation/game_list.h"

#include "games/ballsort/ball_sort_game.h"
#include "games/block/block_puzzle_game.h"
#include "games/dice/dice_merge_game.h"
#include "games/drop/drop_numbers_game.h"
#include "games/slide/sliding_puzzle_game.h"
#include "shell/game_list.h"

namespace automation {

const std::vector<GameEntry>& AllGames() {
  // Built on the first call and kept until exit, so the returned reference stays valid and later
  // calls don't construct the games' entries again.
  static const std::vector<GameEntry> games = {
      BlockPuzzleGame(), BallSortGame(), DropNumbersGame(), SlidingPuzzleGame(), DiceMergeGame(),
  };
  return games;
}

void InstallGames() {
  GameList::Install(AllGames());
}

}  // namespace automation
