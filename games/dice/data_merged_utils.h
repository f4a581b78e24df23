// The dice merge store over the preference store: the player's level and experience, the best
// score, the game in progress (board, tray, score, revive and refresh counts, over-mark), the
// tutorial flag and two counters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/restore_flags.h"
#include "games/dice/rules/dice_board.h"
#include "games/dice/rules/merged_level.h"
#include "games/dice/rules/tray_merged.h"

// Static state; every change is written through at once. A damaged stored value reads as its
// default: a negative count as 0, a revive count above the allowance as 0, and of a board or tray
// text only its whole, valid entries are kept.
class DataMergedUtils {
 public:
  static constexpr std::string_view GAME_NAME = "DICE_MERGE";
  // Per-game keys end in GAME_NAME, written out whole so a search finds them.
  static constexpr const char* KEY_BEST = "KEY_BEST_DICE_MERGE";
  static constexpr const char* KEY_DICE_LEVEL = "KEY_DICE_LEVEL";
  static constexpr const char* KEY_CUR_EXP = "KEY_CUR_EXP";
  static constexpr const char* KEY_SCORE = "KEY_SCORE_DICE_MERGE";
  static constexpr const char* KEY_BOARD = "KEY_BOARD_DICE_MERGE";
  static constexpr const char* KEY_NEXT_INFO = "KEY_NEXT_INFO_DICE_MERGE";
  static constexpr const char* KEY_AD_REVIVE = "KEY_AD_REVIVE_DICE_MERGE";
  static constexpr const char* KEY_COIN_REVIVE = "KEY_COIN_REVIVE_DICE_MERGE";
  static constexpr const char* KEY_REFRESH = "KEY_REFRESH_DICE_MERGE";
  static constexpr const char* KEY_GAMEOVER = "KEY_GAMEOVER_DICE_MERGE";
  // The word DICE appears twice in these three: a prefix ending in DICE, then the game id.
  static constexpr const char* KEY_GUIDE_DONE = "KEY_GUIDE_DONE_DICEDICE_MERGE";
  static constexpr const char* KEY_PLAY_TIMES = "KEY_PLAY_TIMES_DICEDICE_MERGE";
  static constexpr const char* KEY_COMPLETE_TIME = "KEY_COMPLETE_TIME_DICEDICE_MERGE";

  // Set by SceneController::GotoGameDiceMerge before the screen loads: continue the saved game.
  static inline bool& restoreGame = RestoreFlags::diceMerge;
  static inline bool dataInited = false;
  static inline int bestScore = -1;
  static inline int currentLevel = 1;
  static inline int currentExp = 0;

  // Loads the best score, level and experience once per run, turning a surplus of experience
  // into levels (and storing the result); later calls do nothing.
  static void InitUserData();

  static int GetLevel();
  static void SetLevel(int lv);
  static int GetExp();
  static void SetExp(int exp);
  static MergedLevel GetLevelState() { return {GetLevel(), GetExp()}; }

  static int GetBestScore();
  // Stores the score only when it beats the best.
  static void SetBestScore(int score);

  static int GetCurrentScore();
  static void SetCurrentScore(int score);
  static int GetRefreshTime();
  static void SetRefreshTime(int time);
  static int GetReviveTimeAd();
  static void SetReviveTimeAd(int time);
  static int GetReviveTimeCoin();
  static void SetReviveTimeCoin(int time);
  static bool IsGameOver();
  static void SetGameOver(bool over);

  // Board: row, col, face per die in drawing order. Tray: one number list per entry.
  static std::vector<int> GetBoardInfo();
  static void SaveBoardInfo(const std::vector<int>& boardInfo);
  static std::vector<std::vector<int>> GetShapeInfo();
  static void SaveShapeInfo(const std::vector<std::string>& shapeInfoList);
  // The same as values.
  static DiceBoard GetBoard();
  static void SaveBoard(const DiceBoard& board) { SaveBoardInfo(board.ToStoredList()); }
  static std::vector<TrayShapeMerged> GetTray();
  static void SaveTray(const std::vector<TrayShapeMerged>& tray);

  // A new game: score, board, tray, revive and refresh counts and the over-mark go back to their
  // defaults; level, experience, best score and the counters stay.
  static void ClearGameData();

  // Done only when the stored value is exactly 1.
  static bool IsGuideComplete();
  static void SetGuideComplete(bool complete);
  static void AddPlayTimes();
  static int GetPlayTimes();
  static void AddCompleteTime();
  static int GetCompleteTime();

  // Process-start values (tests).
  static void ResetStatics();
};
