// Ball sort levels: the level string format, the parsed level record and the game's constants.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A point in the bottle area's space (x right, y up).
struct BallVec2 {
  float x = 0;
  float y = 0;
  bool operator==(const BallVec2&) const = default;
};

// Sizes of a bottle's art for its capacity.
struct BottleArt {
  BallVec2 bodySize;
  BallVec2 contentSize;
  BallVec2 capPos;
  BallVec2 capLinePos;
};

class UtilsBall {
 public:
  static constexpr int THEME_COUNT = 5;
  static constexpr int BOTTLE_WIDTH = 160;
  static constexpr int BALL_SIZE = 120;
  static constexpr int DEFAULT_ADD_TUBE = 2;
  static constexpr int SKIP_SHOW_TIME = 30;
  static constexpr int UNDO_PRICE = 20;
  static constexpr int HINT_PRICE = 30;
  static constexpr int LEVEL_COIN_REWARD = 10;

  // Limits a level must keep to be played: there are sprites for 11 colours, the layout table
  // ends at 16 bottles and the bottle art is drawn up to 8 balls.
  static constexpr int MAX_COLOR = 11;
  static constexpr int MAX_BOTTLES = 16;
  static constexpr int MAX_CAPACITY = 8;

  // A comma-separated list of integers; entries that are not integers are skipped, so an empty
  // text gives an empty list.
  static std::vector<int> ParseLevel(std::string_view levelStr);
  // Where bottle `index` of `bottleCount` bottles stands, before the area's scale is applied.
  static BallVec2 GetBottlePos(int capacity, int index, int bottleCount);
  // Slot 0 is the lowest; slots are BALL_SIZE apart and centred on the bottle.
  static BallVec2 BallSlotPos(int capacity, int slot);
  // Just above the bottle's mouth, where a selected ball waits.
  static BallVec2 LiftedPos(int capacity);
  static BottleArt ArtFor(int capacity);
  // "Images/ball/theme/<theme>/<colour>".
  static std::string BallSprite(int theme, int color);
  // ((level - 1) mod THEME_COUNT) + 1, also for levels below 1.
  static int ThemeOf(int level);
};

// One parsed level. Cells run bottle after bottle, each bottle bottom first; -1 is empty.
struct SortLevelInfo {
  int level = 1;
  int capacity = 0;
  int bottleCount = 0;
  int theme = 1;
  std::vector<int> colorInfo;
  bool challengeMode = false;
  // Empty when the level was read as it stands; otherwise what was wrong with it. A stand-in
  // level played in place of a damaged one keeps the note.
  std::string problem;

  SortLevelInfo() = default;
  // Parses a level string; a damaged one still yields a record, with `problem` set.
  SortLevelInfo(int level, std::string_view levelStr);

  // Pads colorInfo with -1 up to capacity x bottleCount cells.
  void FillEmpty();
  // Adds `count` empty bottles at the end.
  void AddEmptyBottles(int count);
  // The balls of one bottle, bottom first (empty cells left out).
  std::vector<int> Bottle(int index) const;
  // The reason this record cannot be played, or empty; does not change `problem`.
  std::string Check() const;
};

// The level string of a board: "<level>,<capacity>,<bottles>;" and the cells of every bottle up
// to the last one holding a ball, as colour letters a..k and -1 for empty cells.
std::string FormatLevelString(int level, int capacity,
                              const std::vector<std::vector<int>>& bottles);
