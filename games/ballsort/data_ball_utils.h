// DataBallUtils: the ball sort's store over the preference store: the highest level completed or
// skipped, the extra bottles bought for levels, the best stars of levels, the add-bottle items
// owned and the play counter.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// The items of the ball sort; the stored key of one ends in its name.
enum class BallGoodsType : int32_t { NONE = 0, UNDO = 1, ADD_TUBE = 2 };

// Static state; every change is written through at once. Damaged stored values read as defaults:
// a negative level as 0, the pairs of a list that are not whole numbers are dropped.
class DataBallUtils {
 public:
  static constexpr std::string_view GAME_NAME = "BALL_SORT";
  static constexpr const char* KEY_MAX_COMPLETE_LEVEL = "KEY_MAX_COMPLETE_LEVEL_";
  // The older progress record: pairs level,value of which only the largest level counts.
  static constexpr const char* KEY_LEVEL_COMPLETE = "KEY_SORT_LEVEL_COMPLETE_";
  static constexpr const char* KEY_LEVEL_ADDBOTTLE = "KEY_LEVEL_EXTRA_BOTTLE";
  static constexpr const char* KEY_GOODS = "KEY_BALL_GOOD_";
  static constexpr const char* KEY_PLAY_TIMES = "KEY_PLAY_TIMES_";
  // Pairs level,stars: the best stars (1 to 3) each completed level earned against its par.
  static constexpr const char* KEY_LEVEL_STARS = "KEY_BALL_LEVEL_STARS";

  static inline int maxCompleteLevel = 0;
  static inline std::map<int, int> levelCompleteInfo;
  static inline std::map<int, int> levelExtraBottle;
  static inline std::map<int, int> levelStars;
  static inline bool dataInited = false;

  // Loads once per run (later calls do nothing): the older record, the maximum (taken from the
  // older record and stored when it is 0), the extra bottles and the stars. Every operation loads
  // first.
  static void InitUserData();

  // The level played now: the highest one completed or skipped, plus one.
  static int GetCurrentLevel();
  static int GetMaxCompleteLevel();
  // Completing and skipping are the same: the maximum only grows.
  static void OnLevelComplete(int level);
  static void OnLevelSkipped(int level);

  static int GetExtraBottle(int level);
  // One more extra bottle for the level, stored with the whole list.
  static void OnAddBottle(int level);

  // The best stars of a level, 0 before its first completion.
  static int GetLevelStars(int level);
  // Keeps `stars` as the level's best when they beat it, stored with the whole list.
  static void OnLevelStars(int level, int stars);

  // "ADD_TUBE" for the add-bottle item.
  static std::string GoodsName(BallGoodsType goods);
  static std::string GoodsKey(BallGoodsType goods);
  // Items owned; a new player owns DEFAULT_ADD_TUBE.
  static int GetGoodsAmount(BallGoodsType goods);
  // False, and nothing stored, when none is owned; otherwise one fewer is stored.
  static bool OnUseGoods(BallGoodsType goods);

  // "KEY_PLAY_TIMES_BALL_SORT".
  static std::string PlayTimesKey();
  static void AddPlayTimes();
  static int GetPlayTimes();

  // Process-start values (tests; registered with the engine's reset).
  static void ResetStatics();
};
