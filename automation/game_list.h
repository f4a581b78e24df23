// The games this app runs, in one list: a new game joins it with one line.
#pragma once

#include <vector>

#include "shell/game_entry.h"

namespace automation {

const std::vector<GameEntry>& AllGames();
// Installs AllGames() (GameList::Install): the host does it once at start, and so do tests.
void InstallGames();

}  // namespace automation
