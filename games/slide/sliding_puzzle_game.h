// The sliding puzzle's entry in the one list of games.
#pragma once

#include "shell/game_entry.h"

GameEntry SlidingPuzzleGame();
