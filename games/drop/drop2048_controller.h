// Drop2048Controller: the drop numbers screen. A numbered block sinks over the board faster as
// play goes on; the player moves it between columns and drops it; the landing is resolved by the
// rules step by step while the views animate each step; then the next block comes. Around the
// turn: the score and best score, the merge statistics, the combo message, the warning line, the
// end of the game with its revives, the next-number preview, the score bonus, the tap-to-play
// pause, the saved game and the scripted first game.
#pragma once

#include <optional>
#include <string>

#include "engine/math.h"
#include "engine/schedule.h"
#include "games/drop/rules/drop_board.h"
#include "games/drop/rules/drop_turn.h"
#include "games/drop/rules/number_stats2048.h"
#include "rewards/tutorial_hand.h"
#include "shell/game_screen.h"

class DropBoardSc;
class NumberDrop;
class TouchListener2048;

namespace eng {
class Image;
class Node;
class ParticleEffect;
class Text;
}  // namespace eng

// Lives on "GameController". The board, the merge search and the order of a turn are the rules'
// (DropBoard, DropTurn); this class owns the timing, the views and the flows.
class Drop2048Controller : public GameScreen {
 public:
  static inline std::string GAME_NAME;
  static constexpr const char* OPTIONS_DIALOG = "OptionsDialog";
  static constexpr const char* SHOW_NEXT_DIALOG = "ShowNextDialog";
  static constexpr const char* REVIVE_DIALOG = "ReviveDialog";
  static constexpr const char* GAME_OVER_DIALOG = "DialogGameOver";
  static constexpr const char* BONUS_DIALOG = "BonusDialog";
  static constexpr const char* GUIDE_DONE_DIALOG = "GuideDoneDialog";
  static constexpr const char* COLLECTION_DIALOG = "CollectionDialog";
  // The analytics level name of a game.
  static constexpr const char* LEVEL_NAME = "GameDrop";
  // The id of the tutorial hand's tweens.
  static constexpr int HAND_TWEEN_ID = 2048;

  static constexpr float SPAWN_SCALE_TIME = 0.2f;
  static constexpr float DROP_TIME = 0.2f;
  static constexpr float NEXT_ROUND_DELAY = 0.05f;
  static constexpr float GUIDE_NEXT_ROUND_DELAY = 1.f;
  static constexpr float LABEL_COUNT_TIME = 0.5f;
  static constexpr float SCORE_TEXT_RISE = 50.f;
  static constexpr float NO_MOVE_DELAY = 0.5f;
  static constexpr float GAME_OVER_INTERSTITIAL_DELAY = 1.5f;
  static constexpr float GAME_OVER_DIALOG_DELAY = 1.8f;
  static constexpr float REVIVE_RESUME_DELAY = 1.f;
  static constexpr float PREVIEW_PANEL_DELAY = 1.f;
  static constexpr eng::Vec2 COMBO_FROM{0.f, 200.f};
  static constexpr eng::Vec2 COMBO_TO{0.f, 300.f};

  // The scene "GameDrop2048": the layout, then this behaviour on "GameController".
  static void Build(eng::Node& root);

  // ---- the screen's state ----
  int currentScore = 0;
  int bestScore = 0;
  int maxPowerOnBoard = 0;
  float currentSpeed = 50.f;
  float playedTime = 0.f;
  int reviveTimeAd = 0;
  int reviveTimeCoin = 0;
  NumberStats2048 statsListOfGame;
  bool gamePaused = false;
  NumberDrop* currentBlock = nullptr;
  int currentBlockDropCol = 2;
  int currentBlockTargetRow = 0;
  eng::Vec2 currentBlockTargetPos{0, 0};
  int currentPower = 1;
  int mergeCombo = 1;
  int nextPower = -1;
  int nextBlockCol = 2;
  double nextBuffTimeLeft = 0.0;
  bool guideMode = false;
  int guideStep = 0;
  int guideCol = -1;

  explicit Drop2048Controller();

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update(float dt) override;

  // ---- play ----
  void OnChangeCol(int col);
  void DoDropNumber(int touchedCol);
  int GetMaxRowOnBoard() const { return board_.GetMaxRowOnBoard(); }
  bool HasShowNextBuff() const { return nextBuffTimeLeft > 0.0; }
  const DropBoard& board() const { return board_; }

  // ---- buttons ----
  void OnClickOptions() override;
  void OnClickDailyTask() override;
  void OnClickShowNext();
  void OnClickCollection();
  void OnTapPauseLayer();

  // Pauses and shows the pause layer; with the label, the tap-to-play text pulses.
  void ShowTap2PlayPanel(bool showLabel);
  void ShowGuideDoneDialog();

  // ---- IGameCallback ----
  void OnDialogClosed() override;
  void OnRestart() override;
  void OnGiveUp() override;
  void OnRevived(bool useCoin) override;
  void OnRefreshNextBuff(bool useCoin) override;
  void OnCoinBonusComplete(bool showAds) override;

 protected:
  bool SharedDialogsAllowed() const override { return !gamePaused && !guideMode; }
  void OnRealReturn() override;
  void WriteScreenState(eng::JsonObject& out) const override;

 private:
  void FindParts();
  void StartNewGame();
  void ResumeGame();
  void EnterGuide();
  void RefreshScreen();
  bool Paused() const { return gamePaused; }
  void Pause() { gamePaused = true; }

  // The turn.
  void SpawnBlock();
  void CreateCurrentBlock(int power, bool scaleIn);
  void CalculateNumberTargetPos();
  void OnBlockDropComplete();
  void CheckNextAction(float delay);
  void RunStep();
  void UpgradeBlock(eng::Vec2 at, int power);
  void AddScore(eng::Vec2 at, int power);
  void NextRound(float delay);
  void ShowMergeComboMessage(int combo);
  void UpdateRedLine();
  void CountLabel(eng::Text* label, int to);

  // The end of a game.
  void OnNoMove();
  void ShowReviveDialog();
  void ShowGameOverDialog();
  void ShowScoreBonusDialog(int power);

  // The next-number preview.
  void UpdateNextTimer(float unscaledDt);
  void ShowNextBlock();
  void HideNextBlock();
  void ShowOfferButton(bool show);

  // The tutorial.
  void ShowHandAnimation(int col);
  void HideHandAnimation();

  void SaveBoardInfo();
  eng::Vec2 SpawnPos(int col) const;
  static eng::Vec2 CellPos(int row, int col);
  static eng::Scheduler& Schedule();
  static void ShowInterstitial();

  DropBoard board_;
  std::optional<DropTurn> turn_;
  DropBoardSc* boardView_ = nullptr;
  std::optional<TutorialHand> hand_;
  eng::ScheduleHandle resolveHandle_;

  eng::Node* boardNode_ = nullptr;
  eng::Node* spawnLayer_ = nullptr;
  eng::Node* blockLayer_ = nullptr;
  eng::Node* scoreLayer_ = nullptr;
  eng::Node* goodsLayer_ = nullptr;
  eng::Image* redLine_ = nullptr;
  eng::Image* speedBar_ = nullptr;
  eng::Text* scoreText_ = nullptr;
  eng::Text* bestText_ = nullptr;
  eng::Text* comboText_ = nullptr;
  eng::Node* pauseLayer_ = nullptr;
  eng::Text* tapToPlayText_ = nullptr;
  eng::Node* nextContainer_ = nullptr;
  eng::Node* nextFrameUnknown_ = nullptr;
  eng::Node* showNextButton_ = nullptr;
  eng::Text* nextBuffTimeText_ = nullptr;
  eng::ParticleEffect* nextBlockEffect_ = nullptr;
  eng::Node* columnGuide_ = nullptr;
};
