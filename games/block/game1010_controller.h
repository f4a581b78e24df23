// Game1010Controller: the block puzzle screen. It deals shapes into the tray, lets the player drag
// them onto the board, clears full lines in a wave, scores, saves the game after every change,
// offers knocks when nothing fits, ends the game, announces quests and runs the tutorial
// (game1010_touch.cpp, game1010_knock.cpp, game1010_quests.cpp and game1010_guide.cpp hold those
// flows).
#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/inspect.h"
#include "engine/math.h"
#include "engine/schedule.h"
#include "games/block/rules/board1010.h"
#include "games/block/rules/guide1010_utils.h"
#include "games/block/rules/tray1010.h"
#include "grid/coords.h"
#include "rewards/tutorial_hand.h"
#include "shell/game_screen.h"

class Block1010Sc;
class GridSc;
class Shape1010Sc;

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

// Lives on "GameController". Board rules and stored forms come from Board1010, Tray1010 and
// Rules1010; this class owns the views, the timing and the flows.
class Game1010Controller : public GameScreen {
 public:
  static inline std::string GAME_NAME;
  static constexpr const char* COMBO_TWEEN_ID = "ComboTween";
  static constexpr int CURSOR_TWEEN_ID = 888;
  // Dialog names the screen tests for.
  static constexpr const char* BONUS_DIALOG = "BonusDialog";
  static constexpr const char* KNOCK_DIALOG = "KnockDialog";
  static constexpr const char* GAME_OVER_DIALOG = "DialogGameOver";
  static constexpr const char* QUEST_DIALOG = "DialogQuest";
  static constexpr const char* OPTION_DIALOG = "OptionDialog";
  static constexpr const char* FIRST_SHAPE_DIALOG = "FirstShapeDialog";
  // Timings of the flows.
  static constexpr float DEAL_DROP = 150.f;
  static constexpr float DEAL_TIME = 0.2f;
  static constexpr float LOGIN_QUEST_DELAY = 0.5f;
  static constexpr float LABEL_COUNT_TIME = 0.5f;
  static constexpr float GAME_END_DELAY = 0.5f;
  static constexpr float GAME_END_INTERSTITIAL = 1.5f;
  static constexpr float GAME_END_DIALOG = 1.8f;
  static constexpr float PLAYED_QUEST_DELAY = 1.f;
  static constexpr float FIRST_SHAPE_DELAY = 2.f;
  static constexpr float FIRST_SHAPE_GLIDE = 1.f;
  static constexpr float GUIDE_TEXT_FADE = 0.5f;

  // The scene builder: the layout, then this behaviour on "GameController" and the touch area's.
  static void Build(eng::Node& root);

  // ---- the screen's state ----
  Shape1010Sc* currentShape = nullptr;
  std::vector<Coords> currentMatchGrids;
  int currentScore = 0;
  int adRefreshTime = 0;
  int starRefreshTime = 0;
  bool canOperate = false;
  bool knockingShape = false;
  bool needCheckGameOverAfterBonusDialogClose = false;
  int currentKnockIndex = -1;
  bool guideMode = false;
  int guideStep = 0;
  const GuideInfo* currentGuideInfo = nullptr;
  std::vector<Coords> guideHighlightGrids;

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;

  // ---- touches (ShapeTouchListner), in canvas coordinates ----
  bool CanOperate() const { return !knockingShape && canOperate; }
  void OnTouchBegan(eng::Vec2 worldPos);
  void OnTouchMoved(eng::Vec2 worldPos, eng::Vec2 deltaPos, eng::Vec2 deltaAll);
  void OnTouchEnded(eng::Vec2 delta);

  // ---- buttons ----
  void OnClickQuest();
  void OnClickHammer(int shapeID, int color, int shapeIndex);

  // ---- the game ----
  void AddScore(int add);
  void NextRound();
  void CheckGameOver();
  void SolutionCheckForShapes();
  bool HasReviveQuota() const;
  int GetHammerLeft() const;
  int GetKnockPrice() const;
  // The tray shape of that slot, or nullptr.
  Shape1010Sc* GetShapeByIndex(int slot) const;
  void EnableUserOp();
  void DisableUserOp() { canOperate = false; }
  void OnRotateComplete(int shapeIndex, int shapeId, int color);
  // The saved game is the settled one: the board and score as they will be once the line checks
  // and clears under way have finished, so a game left at any moment comes back whole.
  void SaveBoardInfo();
  void SaveShapeInfo();
  void SaveRefreshTime();
  const Board1010& board() const { return board_; }
  // The tray as stored: slot, shape id, colour, by slot.
  std::vector<TrayShape1010> CurrentTray() const;

  // ---- knocks and the end of the game ----
  void ShowKnockDialog(bool gameOver, int shapeID, int color, int shapeIndex);
  void DoKnock(bool fromStar, int shapeIndex);
  void OnKnocked();

  // ---- quests ----
  void RefreshQuestCorner();
  // The announcement popup for a group the check returned, once per group.
  void AnnounceQuest(int gid, bool refreshBadge);

  // ---- tutorial ----
  void ShowNextGuide();
  void OnGuideStepComplete(float delay);
  void ShowGetFirstShape();
  void CollectFirstShape(Shape1010Sc* shape);

  // ---- IGameCallback ----
  void RefreshCoinAmount() override;
  void OnRestart() override;
  void OnGiveUp() override;
  void OnCoinBonusComplete(bool showAds) override;

  void WriteScreenState(eng::JsonObject& out) const override;

 private:
  void FindParts();
  void InitGame();
  void FillShapes();
  Shape1010Sc* CreateShape(int slot, int shapeId, int color);
  void AddBoardBlock(Coords cell, int color);
  void RemoveBoardBlock(Coords cell);
  void SyncBoardOrder();
  void SelectShape(Shape1010Sc* shape, eng::Vec2 trayPos);
  bool IsShapeMatch();
  void HighlightGridForMatch(int color);
  void UnHighlightAllGrids();
  void DropShape(Shape1010Sc* shape);
  void CheckMatchLine(const std::vector<Coords>& matchGrids);
  void ShowCrushEffect(Coords cell, int color, int score);
  void ShowCombo(int combo);
  void UpdateLabels();
  void SaveAtEndOfFrame();
  void PlayHammer(Shape1010Sc* shape);
  void OpenGameOverDialog();
  // Options: not while knocking, while input is off or in the tutorial.
  bool SharedDialogsAllowed() const override;
  void ShowGuideStep();
  void CancelPendingRound();
  eng::Vec2 TrayPoint(eng::Vec2 world) const;
  // Until the first quest shape is collected, nothing of the board or score is stored.
  bool InTutorial() const;
  GridSc* Grid(Coords cell) const;
  static eng::Vec2 ToVec(Point1010 p) { return {p.x, p.y}; }

  Board1010 board_;
  std::unordered_map<Coords, Block1010Sc*> boardBlocks_;
  std::array<Shape1010Sc*, Utils1010::SLOT_COUNT> trayShapes_{};
  std::vector<GridSc*> grids_;

  eng::Node* boardNode_ = nullptr;
  eng::Node* blockLayer_ = nullptr;
  eng::Node* effectLayer_ = nullptr;
  eng::Node* trayNode_ = nullptr;
  eng::Node* hammerAnim_ = nullptr;
  eng::Node* comboBanner_ = nullptr;
  eng::Text* comboText_ = nullptr;
  eng::Text* comboShadow_ = nullptr;
  eng::Text* scoreText_ = nullptr;
  eng::Text* bestText_ = nullptr;
  eng::Node* buttonSection_ = nullptr;
  eng::Node* questCorner_ = nullptr;
  eng::Text* questCount_ = nullptr;
  eng::Node* popupLayer_ = nullptr;
  eng::Node* guidePanel_ = nullptr;
  eng::Node* guideTextBox_ = nullptr;
  eng::Text* guideTitle_ = nullptr;
  eng::Text* guideText_ = nullptr;
  TutorialHand guideHand_{nullptr, CURSOR_TWEEN_ID};

  // A touch picked a shape; its release gives input back.
  bool touchClaimed_ = false;
  eng::Vec2 touchStartTray_{0, 0};
  // The game has ended: nothing more is saved over its cleared store.
  bool gameEnded_ = false;
  // Drops whose line check is still to come, and points of clears not yet added.
  std::vector<std::vector<Coords>> pendingLineChecks_;
  int pendingPoints_ = 0;
  int shownScore_ = 0;
  int shownBest_ = 0;
  eng::ScheduleHandle nextRoundHandle_;
  // The turn's end found blocks still clearing; the last removal runs it.
  bool turnEndWaiting_ = false;
  eng::ScheduleHandle checkGameOverHandle_;
};
