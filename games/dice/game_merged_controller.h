// GameMergedController: the dice merge screen. It deals a die or a pair into the tray, lets the
// player drag it onto the board or tap a pair to turn it, animates the merges, chains and
// explosions the rules resolved, keeps the level display, stores the game as it will settle,
// offers revives and a refresh, ends the game and runs the tutorial.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/schedule.h"
#include "games/dice/rules/dice_game.h"
#include "games/dice/rules/guide_merged_utils.h"
#include "shell/game_screen.h"

class MergedBlockSc;
class MergedGridSc;
class MergedShapeSc;

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

namespace ui {
class KitButton;
}

// A landing cell of the dragged shape and the face that would land there.
struct CoordsMatch {
  int row = 0;
  int col = 0;
  int number = 0;
  bool IsSameCoords(DiceCell c) const { return row == c.row && col == c.col; }
  bool operator==(const CoordsMatch&) const = default;
  auto operator<=>(const CoordsMatch&) const = default;
};

// Lives on "GameController". The rules (DiceGame) hold the settled game; this class owns the
// views, the timing and the flows.
class GameMergedController : public GameScreen {
 public:
  static inline std::string GAME_NAME;
  static constexpr const char* REVIVE_DIALOG = "ReviveDialog";
  static constexpr const char* GAME_OVER_DIALOG = "DialogGameOver";
  static constexpr const char* GUIDE_DONE_DIALOG = "GuideDoneDialog";
  static constexpr int CURSOR_TWEEN_ID = 889;
  // Timings of the flows.
  static constexpr float REVIVE_OFFER_DELAY = 1.5f;
  static constexpr float GAME_OVER_DELAY = 0.2f;
  static constexpr float GAME_OVER_INTERSTITIAL = 1.2f;
  static constexpr float GAME_OVER_DIALOG_DELAY = 1.7f;
  static constexpr float REFRESH_DELAY = 0.1f;
  static constexpr float REFRESH_SHRINK = 0.5f;
  static constexpr float REFRESH_DEAL = 1.f;
  static constexpr float REFRESH_GROW = 0.5f;
  static constexpr float REFRESH_BUTTON_WAIT = 1.f;
  static constexpr float GUIDE_STEP_DELAY = 0.7f;
  static constexpr float SCORE_TEXT_RISE = 50.f;
  static constexpr float EXPLOSION_SHAKE = 25.f;
  static constexpr int EXPLOSION_VIBRATO = 100;

  // The scene builder: the layout, then this behaviour on "GameController" and the touch area's.
  static void Build(eng::Node& root);

  // ---- the screen's state ----
  MergedShapeSc* currentShape = nullptr;
  std::vector<CoordsMatch> currentMatchGrids;
  int displayScore = 0;
  int scoreStep = 1;
  bool isNewRecord = false;
  bool canOperate = false;
  bool guideMode = false;
  int guideStep = 0;
  GuideInfoMerged currentGuideInfo;
  std::vector<DiceCell> guideHighlightGrids;
  // An explosion filled the dice jar: its reward opens at the end of a turn without a level-up.
  bool shouldShowBonusAfterRoundEnd = false;

  void Awake() override;
  void Start() override;
  void Update(float dt) override;

  // ---- touches (MergedTouchListner), in canvas coordinates ----
  bool CanOperate() const { return canOperate; }
  void OnTouchBegan(eng::Vec2 worldPos);
  void OnTouchMoved(eng::Vec2 currentWorldPos, eng::Vec2 deltaPos, eng::Vec2 deltaAll);
  void OnTouchEnded(eng::Vec2 deltaPos);

  // ---- buttons ----
  void OnClickTrash();
  void OnClickGift();

  // ---- IGameCallback ----
  void RefreshCoinAmount() override;
  void OnRestart() override;
  void OnGiveUp() override;
  void OnRevived(bool useCoin) override;
  void OnCoinBonusComplete(bool showAds) override;

  const DiceGame& game() const { return game_; }
  void WriteScreenState(eng::JsonObject& out) const override;

 private:
  void FindParts();
  void InitGame();
  void FillShapes();
  MergedShapeSc* CreateShape(const TrayShapeMerged& shape, bool showAnimation);
  MergedBlockSc* AddBoardDice(DiceCell cell, int face);
  void SortDiceLayout();
  MergedGridSc* Grid(DiceCell cell) const;
  MergedBlockSc* BoardDice(DiceCell cell) const;
  eng::Vec2 TrayPoint(eng::Vec2 world) const;

  void SelectShape(MergedShapeSc* shape, eng::Vec2 trayPos);
  std::vector<DiceCell> GetMatchedCoords() const;
  void UpdateMatches();
  void ClearMatches();
  void DropShape(MergedShapeSc* shape, const std::vector<DiceCell>& cells);
  void OnRotateComplete();

  void PlayRound(const DropResult& result);
  void PlayMerge(const MergeStep& step);
  void PlayUpgrade(const MergeStep& step);
  void PlayExplosionWarning(DiceCell cell);
  void PlayExplosion(DiceCell centre, const std::vector<DiceCell>& removed);
  void NextRound(std::optional<int> newLevel, bool exploded);
  void AddScore(eng::Vec2 pos, int add);
  void UpdateLabels();

  void SolutionCheckForShapes();
  void CheckGameOver();
  void ShowNoMove();
  void OpenReviveDialog();
  void OpenGameOverDialog();
  void DoRefresh(float delay);

  void InitLevelInfo();
  void ShowLevelUp(int newLevel);
  void ShowLevelBar(float progress, float time);

  void SaveBoardInfo();
  void SaveShapeInfo();
  void SaveRefreshTime();
  void SaveScoreAndLevel();
  void SaveBoardAndShape();
  bool SharedDialogsAllowed() const override;

  // ---- tutorial (game_merged_guide.cpp) ----
  void StartGuide();
  void ShowNextGuide();
  void ShowGuideStep();
  void OnGuideStepComplete(float delay);
  void OnGuideComplete();
  void StopCursorTween();
  void HideGridHighlight();

  DiceGame game_;
  std::map<DiceCell, MergedBlockSc*> boardDice_;
  MergedShapeSc* trayShape_ = nullptr;
  std::vector<MergedGridSc*> grids_;

  eng::Node* boardNode_ = nullptr;
  eng::Node* blockLayer_ = nullptr;
  eng::Node* mergeLayer_ = nullptr;
  eng::Node* effectLayer_ = nullptr;
  eng::Node* scoreLayer_ = nullptr;
  eng::Node* trayNode_ = nullptr;
  eng::Node* shapeLayer_ = nullptr;
  eng::Node* headerSection_ = nullptr;
  eng::Node* buttonSection_ = nullptr;
  ui::KitButton* refreshBtn_ = nullptr;
  eng::Text* refreshPrice_ = nullptr;
  eng::Text* textBest_ = nullptr;
  eng::Text* textCurrent_ = nullptr;
  eng::Text* textCurrentLevel_ = nullptr;
  eng::Text* textNextLevel_ = nullptr;
  eng::Image* levelExpProgressBar_ = nullptr;
  eng::Node* explosionEffect_ = nullptr;
  eng::Node* explosionEffect2_ = nullptr;
  eng::Node* guidePanel_ = nullptr;
  eng::Node* guideTextBg_ = nullptr;
  eng::Text* guideTitle_ = nullptr;
  eng::Text* guideDesc_ = nullptr;
  eng::Image* guideCursor_ = nullptr;

  // The score and level the display shows while a turn plays out; the game's are settled.
  int shownScore_ = 0;
  int shownLevel_ = 1;
  eng::Vec2 touchStartTray_{0, 0};
  bool gameEnded_ = false;
};
