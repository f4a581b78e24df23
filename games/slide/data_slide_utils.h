// The sliding puzzle's store over the preference store: the game in progress (score, board, the
// row that rises next, revives, game-over flag), the best score, the tutorial flag and counters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/restore_flags.h"
#include "games/slide/rules/next_row.h"
#include "games/slide/rules/slide_board.h"

// Static state; every change is written through at once. Every key is its constant followed
// directly by the game id. A damaged stored value reads as its default: a negative count as 0,
// a list with a piece that is not a whole number as the empty list; a board keeps its good
// blocks (see SlideBoard::FromStoredList).
class DataSlideUtils {
 public:
  static constexpr const char* GAME_ID = "SLIDING_PUZZLE";
  static constexpr const char* KEY_BEST = "KEY_BEST_SLIDE_";
  static constexpr const char* KEY_SCORE = "KEY_SCORE_";
  static constexpr const char* KEY_BOARD = "KEY_BOARD_";
  static constexpr const char* KEY_NEXT_INFO = "KEY_NEXT_INFO_";
  static constexpr const char* KEY_AD_REVIVE_TIME = "KEY_AD_REVIVE_";
  static constexpr const char* KEY_COIN_REVIVE_TIME = "KEY_COIN_REVIVE_";
  static constexpr const char* KEY_GAME_OVER = "KEY_GAMEOVER_";
  static constexpr const char* KEY_GUIDE_COMPLETE = "KEY_GUIDE_DONE_SLIDE";
  static constexpr const char* KEY_PLAY_TIMES = "KEY_PLAY_TIMES_SLIDE";
  static constexpr const char* KEY_COMPLETE_TIME = "KEY_COMPLETE_TIME_SLIDE";

  // Set by SceneController::GotoGameSlide before the screen loads: continue the saved game.
  static inline bool& restoreGame = RestoreFlags::slide;
  static inline bool dataInited = false;
  static inline std::string GAME_NAME;
  static inline int bestScore = -1;

  // A stored key: the constant and the game id.
  static std::string Key(const char* constant) { return std::string(constant) + GAME_ID; }

  // Once per run: the game name and the stored best; later calls do nothing.
  static void InitUserData();

  static bool IsGuideComplete();
  static void SetGuideComplete(bool complete);
  static void AddPlayTimes();
  static int GetPlayTimes();
  static void AddCompleteTime();
  static int GetCompleteTime();
  static int GetBestScore();
  // Stores the score only when it beats the best.
  static void SetBestScore(int score);
  static int GetCurrentScore();
  static void SetCurrentScore(int score);

  // Board: target row, target column, width, colour per block, joined by ",".
  static std::vector<int32_t> GetBoardInfo();
  static void SaveBoardInfo(const std::vector<int32_t>& boardInfo);
  static SlideBoard GetBoard() { return SlideBoard::FromStoredList(GetBoardInfo()); }
  // Next row: column, width, lightning flag per entry, joined by "|"; ordinary blocks of a
  // restored row get fresh colours from `rnd`.
  static std::vector<NextBlockInfo> GetNextInfo(const SlideRandom& rnd);
  static void SaveNextInfo(const std::vector<int32_t>& shapeInfoList);

  static int GetReviveTimeAd();
  static void SetReviveTimeAd(int time);
  static int GetReviveTimeCoin();
  static void SetReviveTimeCoin(int time);
  static bool IsGameOver();
  static void SetGameOver(bool over);
  // Score, board, next row, both revive counts and the game-over flag back to their defaults;
  // the best score, the counters and the tutorial flag stay.
  static void ClearGameData();

  // Process-start values (tests).
  static void ResetStatics();
};
