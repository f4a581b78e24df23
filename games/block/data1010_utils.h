// The block puzzle's store over the preference store: the game in progress, the best score,
// unlocked and announced quest groups, and the counters quests are measured against.
#pragma once

#include <cstdint>
#include <vector>

#include "app/restore_flags.h"
#include "games/block/rules/board1010.h"
#include "games/block/rules/tray1010.h"

// Static state; every change is written through at once. A stored value that is damaged (a
// negative count, a list that does not parse or does not describe a board or tray) reads as its
// default, the empty list for lists.
class Data1010Utils {
 public:
  static constexpr const char* KEY_1010_SCORE = "KEY_1010_SCORE";
  static constexpr const char* KEY_1010_BEST = "KEY_1010_BEST";
  static constexpr const char* KEY_1010_GAME_OVER = "KEY_1010_GAMEOVER";
  static constexpr const char* KEY_1010_BOARD = "KEY_1010_BOARD";
  static constexpr const char* KEY_1010_SHAPE = "KEY_1010_SHAPE";
  static constexpr const char* KEY_1010_AD_REVIVE_TIME = "KEY_1010_REVIVE_TIME";
  static constexpr const char* KEY_1010_STAR_REVIVE_TIME = "KEY_1010_STAR_REVIVE";
  static constexpr const char* KEY_1010_UNLOCKED_SHAPES = "KEY_1010_UNLOCK_SHAPES";
  static constexpr const char* KEY_QUEST_NOTIFIED = "KEY_QUEST_NOTIFY";
  static constexpr const char* KEY_1010_COMPLETE_TIME = "KEY_COMPLETE_TIME";
  static constexpr const char* KEY_PLAY_TIMES = "KEY_PLAY_TIMES";
  static constexpr const char* KEY_WATCH_VIDEO_TIME = "KEY_WATCH_AD_TIME";
  static constexpr const char* KEY_HAMMER_USE_TIME = "KEY_HAMMER_USE";

  // Set by SceneController::GotoGame1010 before the screen loads: continue the saved game.
  static inline bool& restoreGame = RestoreFlags::block1010;
  static inline bool dataInited = false;
  static inline std::vector<int32_t> unlockedGroups;
  static inline std::vector<int32_t> notifiedQuestIDs;
  static inline int bestScore = 0;

  // Loads the best score and both group lists once per run; later calls do nothing. Every
  // operation over the cached values loads them first.
  static void InitUserData();

  // The game in progress, as flat stored lists (board: row, col, colour; tray: slot, shape id,
  // colour; triples in drawing and tray order).
  static void SaveBoardInfo(const std::vector<int32_t>& list);
  static std::vector<int32_t> GetBoardInfo();
  static void SaveShapeInfo(const std::vector<int32_t>& list);
  static std::vector<int32_t> GetShapeInfo();
  static void ClearBoardInfo();
  static void ClearShapeInfo();
  // The same as board and tray values.
  static void SaveBoard(const Board1010& board) { SaveBoardInfo(board.ToStoredList()); }
  static Board1010 GetBoard();
  static void SaveTray(const std::vector<TrayShape1010>& tray) {
    SaveShapeInfo(Tray1010::ToStoredList(tray));
  }
  static std::vector<TrayShape1010> GetTray();

  static void SaveCurrentScore(int score);
  static int GetCurrentScore();
  static void SetGameOver(bool isOver);
  static bool GetGameOver();
  // Knocks of the game in progress, paid by advert and with coins; 0 to REVIVE_TIME each.
  static void SetAdReviveTime(int time);
  static int GetAdReviveTime();
  static void SetStarReviveTime(int time);
  static int GetStarReviveTime();
  static void ClearRefreshTime();

  static int GetBestScore();
  // Stores the score when it beats the best; otherwise nothing.
  static void SetBestScore(int score);

  // Quest groups in unlock order.
  static void UnlockShape(int gid);
  static bool IsShapeCollected(int gid);
  static const std::vector<int32_t>& GetUnlockedGroups();
  static void OnQuestNotified(int gid);
  static bool IsQuestNotified(int gid);

  static void AddPlayTimes();
  static int GetPlayTimes();
  static void OnGameComplete();
  static int GetGameCompleteTime();
  static void AddWatchVideoCount();
  static int GetWatchVideoCount();
  static void AddHammerUseTime();
  static int GetHammerUseCount();

  // Process-start values (tests; registered with the engine's reset).
  static void ResetStatics();
};
