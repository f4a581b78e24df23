// The leaderboard service: signs the player in to the game-services platform, uploads the best
// results of four games to their leaderboards and opens the platform's leaderboard screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/behaviour.h"

// One persistent object (a second copy destroys itself) that signs in when it starts. The
// operations are static: they act on the installed game-services client and report nothing.
class PlayServiceRank : public eng::Behaviour {
 public:
  // Stored: 1 once every score was uploaded after the first successful sign-in.
  static constexpr const char* KEY_INIT_SCORE = "KEY_LEADERBOARD_INITED";

  // Leaderboard ids, settings of the build.
  static const std::string& RANK_SLIDE();
  static const std::string& RANK_1010();
  static const std::string& RANK_BALLSORT();
  static const std::string& RANK_MERGE_NUMBER();

  static PlayServiceRank* Instance() { return instance_; }
  // The game-services client was set up in this run.
  static inline bool PLATFORM_INITED = false;

  // Program wiring: every loading screen creates the service object. Call once at start.
  static void RegisterWithApp();

  // The value a game uploads (best score, or the ball sort level) comes from that game's store,
  // which registers a getter under its game id. Registrations are program wiring and survive the
  // engine's test reset; a later one for the same id replaces the earlier.
  using ValueGetter = std::function<int()>;
  static void RegisterLeaderboardValue(std::string_view gameId, ValueGetter getter);
  // The registered value, or 0 (never uploaded) when the game has no getter.
  static int LeaderboardValue(std::string_view gameId);
  // The game's leaderboard id; empty for a game without one (dice merge).
  static std::string LeaderboardId(std::string_view gameId);

  // Once per run: sets the client up with its default configuration and debug logging, and makes
  // it the platform's social provider.
  static void InitPlatform();
  // Asks the platform to sign the player in; the first success uploads every score once.
  static void SignIn();
  static bool IsSignedIn();
  static bool IsScoreInited();
  static void SetScoreInited(bool inited);
  // Signed in: reports the score to the game's leaderboard (none for dice merge).
  static void AddScoreToLeaderBoard(std::string_view gameName, int64_t score);
  // Signed in: reports each value above 0 of ball sort, sliding puzzle, block puzzle and drop
  // numbers, in that order.
  static void UploadAllScores();
  // Not signed in: a sign-in only (the next tap shows the screen). Signed in: uploads every score,
  // clears the app-open resume flag and opens the screen with all boards, or with the game's own.
  static void ShowLeaderBoard();
  static void ShowLeaderBoard(std::string_view gameName);
  // The leaderboard screen covers the app; still true while the app receives the resume
  // notification of the return from it, so screens can tell that return from a real one.
  static bool IsLeaderboardShowing();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Process-start values (tests; registered with the engine's reset).
  static void ResetStatics();

 private:
  static inline PlayServiceRank* instance_ = nullptr;
  static void OnSignedIn(bool success);
  static void Report(const std::string& leaderboardId, int64_t score);
};
