// The drop numbers store over the preference store: the game in progress, the best score, the play
// counters, the tutorial flag, the end of the next-number preview and the merge statistics.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/restore_flags.h"
#include "games/drop/rules/number_stats2048.h"

// Static state; every change is written through at once, except the all-time statistics, which
// stay in memory until FlushAllBlockStats. A damaged stored value reads as its default: a negative
// count as 0, a list that is not whole numbers (or not a board) as the empty list, statistics keep
// their good pairs.
class DataDrop2048Utils {
 public:
  // Per-game keys: the prefix followed by GAME_NAME.
  static constexpr const char* GAME_NAME = "DROP_NUMBERS";
  static constexpr const char* KEY_BEST = "KEY_BEST_";
  static constexpr const char* KEY_SCORE = "KEY_SCORE_";
  static constexpr const char* KEY_BOARD = "KEY_BOARD_";
  static constexpr const char* KEY_NEXT_INFO = "KEY_NEXT_INFO_";
  static constexpr const char* KEY_AD_REVIVE_TIME = "KEY_AD_REVIVE_";
  static constexpr const char* KEY_COIN_REVIVE_TIME = "KEY_COIN_REVIVE_";
  static constexpr const char* KEY_PLAYED_SECONDS = "KEY_PLAY_SECONDS_";
  static constexpr const char* KEY_GAME_OVER = "KEY_GAMEOVER_";
  static constexpr const char* KEY_GUIDE_COMPLETE = "KEY_GUIDE_DONE_";
  static constexpr const char* KEY_PLAY_TIMES = "KEY_PLAY_TIMES_";
  static constexpr const char* KEY_COMPLETE_TIME = "KEY_COMPLETE_TIME_";
  // Keys used as they are.
  static constexpr const char* KEY_BLOCK_STATS_ALL = "KEY_BLOCK_STATS_ALL_";
  static constexpr const char* KEY_BLOCK_STATS_GAME = "KEY_BLOCK_STATS_GAME_";
  static constexpr const char* KEY_SHOW_NEXT_BUFF = "KEY_SHOW_NEXT_BUFF_";

  // Set by SceneController::GotoGameDrop2048 before the screen loads: continue the saved game.
  static inline bool& restoreGame = RestoreFlags::drop2048;
  static inline bool dataInited = false;
  static inline int bestScore = -1;
  static inline NumberStats2048 allNumberStats;

  // Loads the best score and the all-time statistics once per run; later calls do nothing.
  static void InitUserData();
  // The full key of a per-game prefix.
  static std::string Key(const char* prefix) { return std::string(prefix) + GAME_NAME; }

  static bool IsGuideComplete();
  static void SetGuideComplete(bool complete);
  static void AddPlayTimes();
  static int GetPlayTimes();
  static void AddCompleteTime();
  static int GetCompleteTime();

  // The preview's end in clock seconds; 0 when never bought.
  static int64_t GetShowNextBuffEndTime();
  // The preview lasts 20 minutes from now (a purchase while one runs restarts it).
  static void SetShowNextBuff();
  static bool HasShowNextBuff();

  static int GetBestScore();
  // Stores the score when it beats the best; otherwise nothing.
  static void SetBestScore(int score);
  static int GetCurrentScore();
  static void SetCurrentScore(int score);
  static float GetPlaySeconds();
  static void SetPlaySeconds(float seconds);
  // Revives of the stored game, 0 to REVIVE_TIME each.
  static int GetReviveTimeAd();
  static void SetReviveTimeAd(int time);
  static int GetReviveTimeCoin();
  static void SetReviveTimeCoin(int time);
  static bool IsGameOver();
  static void SetGameOver(bool over);

  // Board: row, col, power triples; empty when damaged.
  static std::vector<int32_t> GetBoardInfo();
  static void SaveBoardInfo(const std::vector<int32_t>& boardInfo);
  // Falling power, its column, next power; empty when damaged (the screen then draws new ones).
  static std::vector<int32_t> GetNextInfo();
  static void SaveNextInfo(const std::vector<int32_t>& nextInfo);

  static NumberStats2048 GetBlockStatsOfSavedGame();
  static void SaveBlockStatsOfGame(const NumberStats2048& statsDic);
  // All-time statistics: added to in memory, written by the flush.
  static void AddNumberStats(int power, int count);
  static void FlushAllBlockStats();
  static const NumberStats2048& GetAllBlockStats();
  static int GetNumberMergeCount(int power);

  // A new game: the stored game goes; the best score, counters, tutorial flag, preview end and
  // all-time statistics stay.
  static void ClearGameData();

  // Process-start values (tests).
  static void ResetStatics();
};
