// The sliding puzzle tutorial script: its four steps and the scripted rows that rise in them.
#pragma once

#include <string>
#include <vector>

#include "games/slide/rules/next_row.h"
#include "games/slide/rules/utils_slide.h"

struct GuideInfoSlide {
  int step = 0;
  SlideCell blockToMove;  // the first cell of the block to slide
  SlideCell blockDest;    // only its column is used
  std::string textInfo;   // the text key shown to the player
  float textY = 0.f;      // the text's height above the block layer's origin
  int spawnRows = 0;      // rows that rise before the step
  bool finalStep = false;
};

class GuideSlideUtils {
 public:
  static const std::vector<GuideInfoSlide>& GUIDE_CONFIG();
  // The script entry of a step; the first for a step out of range.
  static const GuideInfoSlide& GetGuideInfo(int step);
  static int GetTotalSteps() { return static_cast<int>(GUIDE_CONFIG().size()); }
  // The scripted rows, each groups of four: an unused row number, column, width, colour. A fresh
  // copy for every tutorial; rows are consumed from the front as they rise.
  static std::vector<std::vector<int>> ROWS_TO_SPAWN();
  static std::vector<NextBlockInfo> ConvertNextRow(const std::vector<int>& row);
};
