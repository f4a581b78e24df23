// Drop numbers as the app's list of games knows it.
#pragma once

#include "shell/game_entry.h"

GameEntry DropNumbersGame();
