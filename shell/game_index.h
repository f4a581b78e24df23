// GameIndex: the hub. It lists the four games with their best results, shows the coin balance,
// the online gift and the daily-task badge, opens the shared dialogs, and on its first appearance
// after a launch may open the rate or daily-task dialog by itself.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shell/game_screen.h"

class OnlineGift;

namespace eng {
class Node;
class Text;
}  // namespace eng

class GameIndex : public GameScreen {
 public:
  GameIndex() : GameScreen({.vibrateOnCoin = false}) {}

  // The hub with no dialog open is the one place back quits: the double press.
  void OnBackKey() override;

  // After the hub opens: the launch-time dialogs, and the interstitial of a return.
  static constexpr float LAUNCH_DIALOG_DELAY = 0.4f;
  static constexpr float RETURN_INTERSTITIAL_DELAY = 0.1f;
  // Ball sort's level before its store exists or has saved one.
  static constexpr int BALL_SORT_FIRST_LEVEL = 1;

  // The game stores tell the hub their best results (ball sort: its current level) and whether
  // their tutorial is done, each under its game id. Registrations are program wiring and survive
  // the engine's test reset; a later one for the same id replaces the earlier, an empty getter
  // removes it.
  using BestResultGetter = std::function<int()>;
  using GuideCompleteGetter = std::function<bool()>;
  static void RegisterBestResult(std::string_view gameId, BestResultGetter getter);
  static void RegisterGuideComplete(std::string_view gameId, GuideCompleteGetter getter);
  // The registered value; without a getter 0 (never played), and BALL_SORT_FIRST_LEVEL for ball
  // sort.
  static int BestResult(std::string_view gameId);
  // The registered flag; false without a getter.
  static bool IsGuideComplete(std::string_view gameId);

  // The scene builder of "GameIndex": the layout, then this behaviour on "GameController".
  static void Build(eng::Node& root);

  // The hub's own parts, found by name when the hub is created.
  OnlineGift* onlineSec = nullptr;
  eng::Text* bestOfSlide = nullptr;
  eng::Text* bestOf1010 = nullptr;
  eng::Text* bestOfDrop2048 = nullptr;
  eng::Text* bestOfBallSort = nullptr;
  eng::Text* bestOfDice = nullptr;

  // Created: time scale 1, every store loaded, 60 frames a second, the day's login when the
  // loading screen did not record it, the canvas fitted, the music.
  void Awake() override;
  // Started: balance, the launch-time dialog or the return's interstitial, best results, banner,
  // badge.
  void Start() override;

  // ---- buttons ----
  void OnPlaySlidePuzzle();
  void OnClickDrop2048();
  void OnClick1010();
  void OnPlayBallSort();
  void OnPlayDiceMerge();
  void OnClickOnlineGift();
  void OnClickDaily();
  void OnClickVote();
  // Click sound; the options without their in-game section and without a callback.
  void OnClickOptions() override;
  void OnClickRank();
  void OnClickSound();
  void OnClickVibrate();

  // ---- IGameCallback ----
  // The position is ignored and no advert follows a reward paid on the hub.
  void GiveCoinBonus(eng::Vec2 worldPos, int amount, bool showAdsOnComplete) override;
  void OnCollectOnlineGift() override;

  // The rate dialog ("VoteDialog") and the daily-task dialog ("DailyDialog") after delay seconds;
  // at once for 0.
  void OpenVoteDialog(float delay);
  void OpenDailyDialog(float delay);

  void WriteScreenState(eng::JsonObject& out) const override;

 private:
  void ShowBestResults();
  void ShowSwitches();
};
