// GameSlideController: the sliding puzzle screen. It builds or restores the board, follows the
// drag of a block between its neighbours, resolves each turn with the rules and plays it, keeps
// the score and the saved game, offers the hammer on a high board, the revive and the end of
// the game, shows the idle move hint, and runs the tutorial of a first game.
#pragma once

#include <memory>
#include <string>

#include "engine/schedule.h"
#include "games/slide/rules/slide_turn.h"
#include "shell/game_screen.h"

class ReviveFlow;
class SlideBoardView;
class SlideGuideFlow;
class TargetFrameSc;

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng
namespace ui {
class Surface;
}

// Lives on "GameController". The board's rules (occupancy, falls, crushes, rows, the hint) are
// SlideBoard's and SlideTurn's; this class owns the timing, the views and the flows.
class GameSlideController : public GameScreen {
 public:
  static inline std::string GAME_NAME;
  // A release that moved the finger at most this far (canvas units) is a tap.
  static constexpr float TAP_DISTANCE = 5.f;
  static constexpr float GUIDE_SETTLE_TIME = 0.2f;
  static constexpr float GHOST_ALPHA = 0.2f;
  static constexpr float SCORE_COUNT_TIME = 0.5f;
  static constexpr float SCORE_TEXT_RAISE = 50.f;
  // The end of a game: the revive offer after the toast, the no-move sequence's steps.
  static constexpr float REVIVE_DIALOG_DELAY = 1.5f;
  static constexpr float NO_MOVE_AFTER_FULL_BOARD = 1.2f;
  static constexpr float NO_MOVE_AFTER_GIVE_UP = 0.2f;
  static constexpr float GAME_OVER_WRAP_UP = 1.f;
  static constexpr float INTERSTITIAL_DELAY = 1.2f;
  static constexpr float GAME_OVER_DIALOG_DELAY = 1.7f;
  static constexpr const char* REVIVE_DIALOG = "ReviveDialog";
  static constexpr const char* GUIDE_DONE_DIALOG = "GuideDoneDialog";

  // The scene builder: the layout, then this behaviour on "GameController".
  static void Build(eng::Node& root);

  GameSlideController();
  ~GameSlideController() override;

  // ---- the screen's state ----
  int currentMoveBlock = -1;  // the id of the block under the finger
  int targetCol = 0;
  float leftBorderX = 0.f;
  float rightBorderX = 0.f;
  float idleTime = 0.f;
  float roundTimeUse = 0.f;
  int adReviveTime = 0;
  int coinReviveTime = 0;
  int currentScore = 0;
  bool canOperate = false;
  bool hasHint = false;
  int hintBlock = -1;
  int hintCol = -1;
  bool showingHammer = false;
  int hammerOnBlock = -1;
  bool guideMode = false;
  bool gameOver = false;

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update(float dt) override;

  // ---- touches, in canvas coordinates ----
  bool CanOperate() const { return canOperate; }
  void OnTouchBegan(eng::Vec2 position);
  void OnTouchMoved(eng::Vec2 position, eng::Vec2 step, eng::Vec2 total);
  void OnTouchEnded(eng::Vec2 step, float distance);

  // ---- operations of the screen ----
  void EnableUserOp();
  void DisableUserOp() { canOperate = false; }
  int GetReviveTimeLeft() const;
  bool HasReviveQuota() const { return GetReviveTimeLeft() > 0; }
  void SaveRefreshTime();
  void SaveBoardAndNextRow();
  void ShowHint();
  void HideHint();
  void FindAndShowHint();
  void ShowHammer();
  void HideHammer();
  void ShowBreakBlockDialog(int blockId);
  void SplitBlock(int blockId);
  void ShowReviveDialog();
  void ShowNoMove(float delay);
  void ShowGameOverDialog();
  void AddScore(eng::Vec2 boardPosition, int add);
  const SlideBoard& board() const { return board_; }
  int guideStep() const;

  // ---- IGameCallback ----
  void OnRestart() override;
  void OnGiveUp() override;
  void OnRevived(bool useCoin) override;
  void OnCoinBonusComplete(bool showAds) override;

 protected:
  bool SharedDialogsAllowed() const override { return canOperate && !guideMode; }
  void WriteScreenState(eng::JsonObject& out) const override;

 private:
  void FindParts();
  void InitGame();
  // Resolves the rest of a turn from `start` with the rules, stores the game as it will settle
  // and plays it `delay` from now.
  void RunTurn(SlideTurn::Start start, float delay);
  TurnPlan ResolveTurn(SlideTurn::Start start);
  void PlayTurn(const TurnPlan& plan, float delay);
  void OnTurnResolved(TurnOutcome outcome);
  void NextRound();
  void OnGameOver();
  // The game's end for good: the cleared game and its coins owed, then the no-move wrap-up.
  void EndGame(float noMoveDelay);
  void OnGuideComplete();
  void OnGuideRowRises(const std::vector<NextBlockInfo>& row,
                       const std::vector<NextBlockInfo>& following);
  void ShowGuideTargetFrame(int row, int col, int width);
  void HideTargetFrame();
  void SettleMovedBlock(int blockId);
  int BlockAt(eng::Vec2 boardPoint) const;
  void CountLabel(eng::Text* label, int from, int to);

  SlideBoard board_;
  TurnState turn_;
  std::unique_ptr<SlideBoardView> boardView_;
  std::unique_ptr<SlideGuideFlow> guide_;
  // The block's x when the drag began.
  float dragHomeX_ = 0.f;

  eng::Node* boardNode_ = nullptr;
  eng::Node* tempLayer_ = nullptr;
  eng::Node* hintLayer_ = nullptr;
  TargetFrameSc* hintFrame_ = nullptr;
  eng::Image* ribbon_ = nullptr;
  eng::Node* scoreLayer_ = nullptr;
  eng::Node* buttonSection_ = nullptr;
  eng::Node* headerSection_ = nullptr;
  eng::Text* scoreText_ = nullptr;
  eng::Text* bestText_ = nullptr;
};
