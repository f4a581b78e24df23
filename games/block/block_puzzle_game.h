// The block puzzle's entry in the list of games.
#pragma once

#include "shell/game_entry.h"

GameEntry BlockPuzzleGame();
