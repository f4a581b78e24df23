// Boards drawn as text for the sliding puzzle rules tests.
#include "slide_picture.h"

#include <cctype>
#include <stdexcept>

namespace {

// Folds case first, so 'a' and 'A' both give 1 and 'h' gives 8. The unsigned char cast is needed
// because tolower is undefined for negative char values.
int ColorOf(char ch) {
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (lower == 'x') return 0;
  if (lower >= 'a' && lower <= 'h') return lower - 'a' + 1;
  throw std::invalid_argument(std::string("bad board character ") + ch);
}

}  // namespace

SlideBoard BoardFromPicture(const std::vector<std::string>& rows) {
  SlideBoard board;
  const int count = static_cast<int>(rows.size());
  for (int i = 0; i < count; ++i) {
    const std::string& line = rows[static_cast<size_t>(i)];
    const int row = count - 1 - i;
    for (int col = 0; col < static_cast<int>(line.size());) {
      const char ch = line[static_cast<size_t>(col)];
      int width = 1;
      // Takes the longest run of one character: "aaa.bbbb" gives width 3 at column 0, a skipped
      // dot, then width 4 at column 4.
      while (col + width < static_cast<int>(line.size()) &&
             line[static_cast<size_t>(col + width)] == ch)
        ++width;
      // A negative result means the board refused the block; throwing stops a test from running on
      // a board that differs from its picture.
      if (ch != '.' && board.AddBlock(row, col, width, ColorOf(ch)) < 0)
        throw std::invalid_argument("bad block in row " + std::to_string(row));
      col += width;
    }
  }
  return board;
}

std::vector<std::string> PictureOf(const SlideBoard& board, int top) {
  std::vector<std::string> rows;
  for (int row = top; row >= 0; --row) {
    std::string line(UtilsSlide::COL_COUNT, '.');
    // Blocks above `top` match no row here and are left out.
    for (const SlideBlock& b : board.blocks())
      if (b.row == row)
        for (int c = b.col; c <= b.LastCol(); ++c)
          line[static_cast<size_t>(c)] =
              b.IsLightning() ? 'x' : static_cast<char>('a' + b.color - 1);
    rows.push_back(line);
  }
  return rows;
}
