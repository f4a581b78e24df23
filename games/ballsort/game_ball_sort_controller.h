// GameBallSortController: the ball sort screen. It builds the current level's bottles, moves one
// ball per tap with its flight, caps finished bottles, tests for a sorted board and for a board
// without moves, warns at the move that leaves no way out, sells undo and the hint for coins (the
// hint also for a rewarded advert), adds the extra bottle (an item, else a rewarded advert),
// restarts, offers the skip after 30 s, shows par and the level-done panel with its stars and
// coins, and guides the first two levels.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/inspect.h"
#include "engine/schedule.h"
#include "games/ballsort/ball_advice_flow.h"
#include "games/ballsort/rules/ball_board.h"
#include "games/ballsort/rules/sort_level.h"
#include "rewards/rewarded_offer.h"
#include "shell/game_screen.h"

class BallGuideSc;
class BallSc;
class BottleSc;
class LevelDonePanelSc;

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

namespace ui {
class KitButton;
}

// The reward a rewarded advert of this screen gives; the screen asks for ADD_BOTTLE, SKIP_LEVEL
// and SHOW_HINT.
enum class RVRewardType : int32_t {
  ADD_COIN = 0,
  ADD_UNDO = 1,
  ADD_BOTTLE = 2,
  SKIP_LEVEL = 3,
  SHOW_HINT = 4
};

// Lives on "GameController". The bottles' rules (moves, selection, history, the no-move test)
// are BallBoard's; this class owns the views, the timing and the flows.
class GameBallSortController : public GameScreen {
 public:
  static inline std::string GAME_NAME;
  static constexpr const char* OPTION_DIALOG = "OptionDialog";
  static constexpr const char* DAILY_DIALOG = "DailyDialog";
  // The first level with a banner, the skip timer, the options and the daily tasks.
  static constexpr int FIRST_FREE_LEVEL = 3;
  // Next levels above this one ask for an interstitial.
  static constexpr int INTERSTITIAL_AFTER_LEVEL = 4;

  // The level banner: in from below, hold, out above.
  static constexpr float BANNER_RISE = 50.f;
  static constexpr float BANNER_IN = 0.2f;
  static constexpr float BANNER_HOLD = 0.5f;
  static constexpr float BANNER_OUT = 0.4f;
  // Each bottle drops in from this far above its place, i x BOTTLE_STAGGER after the first.
  static constexpr float BOTTLE_DROP = 100.f;
  static constexpr float BOTTLE_STAGGER = 0.1f;
  static constexpr float BOTTLE_SHOW_TIME = 0.3f;
  // The extra bottle: the others make room, then it drops in.
  static constexpr float ADD_BOTTLE_MOVE = 0.2f;
  // The finished level: the bottles regroup, then the panel (or, on level 1, the next level).
  static constexpr float REGROUP_TIME = 0.5f;
  static constexpr float REGROUP_RAISE = 140.f;
  static constexpr float REGROUP_ONE_ROW_SCALE = 0.8f;
  static constexpr float REGROUP_SCALE = 0.6f;
  static constexpr float LEVEL_DONE_DELAY = 1.5f;
  static constexpr float HEADER_FADE = 0.3f;
  static constexpr float SKIP_FADE = 0.5f;
  // From an advert's reward to its payment.
  static constexpr float REWARD_DELAY = 0.5f;
  // The no-move hint: the hand and the add-bottle button's pulse.
  static constexpr eng::Vec2 HINT_HAND_FROM{418.f, -136.f};
  static constexpr eng::Vec2 HINT_HAND_TO{418.f, -70.f};
  static constexpr float HINT_PERIOD = 0.4f;
  static constexpr float HINT_PULSE = 1.05f;
  // The undo button's pulse while the board is a dead end.
  static constexpr float DEAD_END_PULSE = 1.12f;
  static constexpr float DEAD_END_PERIOD = 0.35f;

  // The scene builder: the layout, then this behaviour on "GameController".
  static void Build(eng::Node& root);

  // ---- the screen's state ----
  SortLevelInfo levelInfo;
  bool levelComplete = false;
  bool gameOver = false;
  bool canOperate = false;
  bool initingLevel = false;
  bool givingReward = false;
  float levelPlayedTime = 0.f;
  RVRewardType rvRewardType = RVRewardType::ADD_COIN;

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;
  void Update(float dt) override;

  // ---- the level ----
  void RestartLevel();
  void InitTubes();
  void OnTouchBottle(BottleSc* bottle);
  void OnBottleComplete();
  void CheckGameOver();
  void UpdateGoodsBtn();
  void AddOneBottle();
  bool CanAddBottle() const { return board_.CanAddBottle(); }
  int level() const { return levelInfo.level; }
  const BallBoard& board() const { return board_; }
  // The bottle view of an index, or nullptr.
  BottleSc* Bottle(int index) const;
  // Whether any ball is in the air.
  bool AnyBallFlying() const { return board_.AnyFlying(); }
  // The level's fewest moves, unknown for a stand-in level.
  std::optional<int> par() const { return par_; }
  // The stars of the level just completed (0 before it is).
  int stars() const { return stars_; }
  // The hint on show: its source and target bottles, -1 when none shows.
  int hintFrom() const { return hintFrom_; }
  int hintTo() const { return hintTo_; }
  const BallAdviceFlow& advice() const { return *advice_; }

  // ---- buttons ----
  void OnClickUndo();
  void OnClickRestart();
  void OnClickAddBottle();
  void OnClickSkip();
  // The first move of a shortest solution: the source's ball lifts and the pointer shows the
  // target. HINT_PRICE coins, or a rewarded advert with fewer; free when there is no way out.
  void OnClickHint();
  void OnClickNextLevel();
  // Only on the finished level: the level's coins, then the hub.
  void OnClickHome() override;
  void OnClickShare();

  // ---- IGameCallback ----
  void OnRestart() override;
  void OnCoinBonusComplete(bool showAds) override;

  void WriteScreenState(eng::JsonObject& out) const override;

 private:
  void FindParts();
  // Input is taken (bottles and play buttons).
  bool Blocked() const { return givingReward || initingLevel || !canOperate; }
  void PlayBanner();
  void OnTubesReady();
  void ApplyFrame(bool animate);
  BottleSc* CreateBottle(int index);
  void SelectBottle(BottleSc* bottle, bool sound);
  void MoveTopBall(BottleSc* from, BottleSc* to);
  void OnBallLanded(BottleSc* target);
  void OnTouchGuideBottle(BottleSc* bottle);
  void ShowGuide();
  void PointGuideAt(int bottle);
  void ShowNoMoveHint();
  void HideNoMoveHint();
  void OnLevelComplete();
  void RegroupCompleteBottles();
  void ShowLevelDone();
  void ShowSkipButton(bool show, bool fade);
  void ShowHeader(bool show);
  void CloseAllDialogs();
  // A rewarded advert for the reward; paid REWARD_DELAY after the watched advert closed, nothing
  // for one closed early.
  void OfferReward(RVRewardType reward);
  void PayReward(RVRewardType reward);
  // The advice about the board: asked after every change, answered on a later frame.
  void OnBoardChanged(BallAdviceFlow::Change change);
  void OnDeadEnd();
  void PulseUndo(bool pulse);
  void OnHintFound(const BallHint& hint);
  void ShowHint(BallMove move);
  void HideHint();
  void ShowNoWayOut();
  void ShowPar();
  // The options and daily-task buttons: on levels from FIRST_FREE_LEVEL, while input is free.
  bool SharedDialogsAllowed() const override;
  // Not on a finished level and not over a dialog: the options.
  void OnRealReturn() override;

  BallBoard board_{SortLevelInfo{}};
  std::vector<BottleSc*> bottles_;
  // The level's own bottle count (extra bottles come after these).
  int levelBottleCount_ = 0;
  bool skipShown_ = false;
  // Set by Next: the coin reward that follows builds the next level.
  bool nextLevelPending_ = false;
  // Level 1's guide: 0 points at bottle 1, 1 at bottle 0, 2 done.
  int guideStep_ = 0;
  std::unique_ptr<BallAdviceFlow> advice_;
  std::optional<int> par_;
  int stars_ = 0;
  // The hint on show (-1 when none), and the one a rewarded advert is paying for.
  int hintFrom_ = -1;
  int hintTo_ = -1;
  BallMove paidHint_;
  eng::ScheduleHandle levelDoneHandle_;
  eng::ScheduleHandle tubesReadyHandle_;
  eng::ScheduleHandle gameOverCheckHandle_;

  eng::Node* boardFit_ = nullptr;
  eng::Node* boardNode_ = nullptr;
  eng::Node* header_ = nullptr;
  eng::Text* levelText_ = nullptr;
  eng::Text* parText_ = nullptr;
  eng::Text* bannerPar_ = nullptr;
  eng::Node* bonusIcon_ = nullptr;
  eng::Node* banner_ = nullptr;
  eng::Text* bannerText_ = nullptr;
  eng::Text* bannerShadow_ = nullptr;
  ui::KitButton* undoButton_ = nullptr;
  ui::KitButton* hintButton_ = nullptr;
  ui::KitButton* addBottleButton_ = nullptr;
  eng::Node* addBottleCount_ = nullptr;
  eng::Text* addBottleCountText_ = nullptr;
  eng::Node* addBottleAdBadge_ = nullptr;
  ui::KitButton* skipButton_ = nullptr;
  eng::Node* noMoveHint_ = nullptr;
  eng::Node* hintHand_ = nullptr;
  eng::Node* noMoveLabel_ = nullptr;
  BallGuideSc* guide_ = nullptr;
  LevelDonePanelSc* levelDonePanel_ = nullptr;
  RewardedOffer offer_{{.rewardDelay = REWARD_DELAY, .clickWhenNotReady = false}};
};
