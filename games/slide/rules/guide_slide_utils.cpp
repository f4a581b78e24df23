// The sliding puzzle tutorial script.
#include "games/slide/rules/guide_slide_utils.h"

// Holds the tutorial as fixed data: the steps with their moves and texts, and the rows that rise
// during them. The steps are built once and shared, while the rows are handed out as a new list on
// each call.
const std::vector<GuideInfoSlide>& GuideSlideUtils::GUIDE_CONFIG() {
  static const std::vector<GuideInfoSlide> config = {
      {0, {1, 5}, {1, 4}, "Slide this block here.", 400.f, 2, false},
      {1, {1, 0}, {1, 3}, "Now try this one.", 400.f, 1, false},
      {2, {4, 4}, {4, 6}, "Let's make a combo!", 650.f, 6, false},
      {3, {2, 8}, {2, 8}, "Good Job. Start your journey now!", 100.f, 0, true},
  };
  return config;
}

const GuideInfoSlide& GuideSlideUtils::GetGuideInfo(int step) {
  const auto& config = GUIDE_CONFIG();
  if (step < 0 || step >= static_cast<int>(config.size())) return config.front();
  return config[static_cast<size_t>(step)];
}

// The nine rows match the sum of spawnRows over the steps, 2 + 1 + 6 + 0, so a change to one needs
// a change to the other.
std::vector<std::vector<int>> GuideSlideUtils::ROWS_TO_SPAWN() {
  return {
      {1, 0, 2, 4, 1, 5, 1, 3}, {0, 0, 4, 1, 0, 5, 3, 2},
      {0, 0, 3, 2, 0, 5, 3, 3}, {5, 2, 1, 1, 5, 4, 3, 4},
      {4, 2, 2, 5, 4, 4, 2, 1}, {3, 0, 3, 1, 3, 3, 2, 4, 3, 5, 1, 3},
      {2, 0, 2, 2, 2, 4, 4, 5}, {1, 0, 1, 3, 1, 1, 2, 1, 1, 3, 2, 4, 1, 5, 3, 3},
      {0, 0, 4, 1, 0, 7, 1, 2},
  };
}

std::vector<NextBlockInfo> GuideSlideUtils::ConvertNextRow(const std::vector<int>& row) {
  std::vector<NextBlockInfo> entries;
  // An incomplete group at the end is ignored. The row {1, 0, 2, 4, 1, 5, 1, 3} gives a block at
  // column 0, width 2, colour 4, and one at column 5, width 1, colour 3.
  for (size_t i = 0; i + 3 < row.size(); i += 4)
    entries.push_back(NextBlockInfo::Colored(row[i + 1], row[i + 2], row[i + 3]));
  return entries;
}
