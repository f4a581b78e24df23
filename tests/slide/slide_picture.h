// Boards drawn as text for the sliding puzzle rules tests.
#pragma once

#include <string>
#include <vector>

#include "games/slide/rules/slide_board.h"

// Rows top first, the last string is row 0; 8 characters each. '.' is empty; a run of one letter
// is one block: 'a' to 'h' and 'A' to 'H' are colours 1 to 8 (two cases so that neighbours of
// one colour stay apart), 'x' and 'X' a lightning block.
SlideBoard BoardFromPicture(const std::vector<std::string>& rows);
// The board drawn back, rows 0 to `top`, each block by the lower case of its colour ('x' for
// lightning); blocks are not told apart.
std::vector<std::string> PictureOf(const SlideBoard& board, int top);
