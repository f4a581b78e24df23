// Sign-in, score uploads and the leaderboard screen over the game-services client.
#include "services/play_service_rank.h"

#include <exception>
#include <map>

#include "app/game_config.h"
#include "app/global_manager.h"
#include "app/settings.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "services/game_services.h"

namespace {

// Signs the player in and sends best results to the leaderboards. Games register getters in this
// map, and an upload calls them to read the values of that moment. Start leads through SignIn to
// the client's answer in OnSignedIn, which uploads every score once and stores that fact in the
// prefs. The leaderboard calls check for a signed-in player first and fall back to SignIn.
std::map<std::string, PlayServiceRank::ValueGetter, std::less<>>& ValueGetters() {
  static std::map<std::string, PlayServiceRank::ValueGetter, std::less<>> getters;
  return getters;
}

// Fetched again for each call, so no reference to a replaced client is kept here.
services::GameServicesClient& Client() {
  return services::GameServicesClient::Current();
}

// The constant exists for its initialiser, which registers the reset hook during static
// initialisation without anyone having to call it.
[[maybe_unused]] const bool kPlayServiceRankResetRegistered = [] {
  eng::Engine::Get().AddResetHook([] { PlayServiceRank::ResetStatics(); });
  return true;
}();

}  // namespace

const std::string& PlayServiceRank::RANK_SLIDE() {
  return Settings::Get(Settings::RANK_SLIDE);
}
const std::string& PlayServiceRank::RANK_1010() {
  return Settings::Get(Settings::RANK_1010);
}
const std::string& PlayServiceRank::RANK_BALLSORT() {
  return Settings::Get(Settings::RANK_BALLSORT);
}
const std::string& PlayServiceRank::RANK_MERGE_NUMBER() {
  return Settings::Get(Settings::RANK_MERGE_NUMBER);
}

void PlayServiceRank::RegisterWithApp() {
  // ResetStatics leaves this flag alone, so a repeated call cannot add a second factory.
  static bool registered = false;
  if (registered) return;
  registered = true;
  eng::Engine::Get().scenes().AddPersistentFactory(
      [](eng::Node& root) { eng::CreatePersistent<PlayServiceRank>(root, "PlayServiceRank"); });
}

void PlayServiceRank::RegisterLeaderboardValue(std::string_view gameId, ValueGetter getter) {
  auto& getters = ValueGetters();
  // The old entry has to go first because emplace does not overwrite an existing key. An empty
  // getter therefore just removes the registration.
  if (auto it = getters.find(gameId); it != getters.end()) getters.erase(it);
  if (getter) getters.emplace(std::string(gameId), std::move(getter));
}

int PlayServiceRank::LeaderboardValue(std::string_view gameId) {
  const auto& getters = ValueGetters();
  auto it = getters.find(gameId);
  return it == getters.end() ? 0 : it->second();
}

std::string PlayServiceRank::LeaderboardId(std::string_view gameId) {
  if (gameId == GameConfig::GAME_SLIDE_PUZZLE) return RANK_SLIDE();
  if (gameId == GameConfig::GAME_1010) return RANK_1010();
  if (gameId == GameConfig::GAME_BALL_SORT) return RANK_BALLSORT();
  if (gameId == GameConfig::GAME_DROP2048) return RANK_MERGE_NUMBER();
  // The empty id tells AddScoreToLeaderBoard to report nothing.
  return {};
}

void PlayServiceRank::InitPlatform() {
  if (PLATFORM_INITED) return;
  Client().Configure(true);
  Client().Activate();
  // Set last, so if Configure or Activate throws, the next SignIn runs both again.
  PLATFORM_INITED = true;
}

void PlayServiceRank::SignIn() {
  try {
    InitPlatform();
    Client().Authenticate(OnSignedIn);
  } catch (const std::exception& e) {
    eng::log::Info(std::string("sign-in: ") + e.what());
  }
}

void PlayServiceRank::OnSignedIn(bool success) {
  // A failed sign-in changes nothing; the next tap on the rank button tries again.
  if (!success || IsScoreInited()) return;
  // The answer arrives later, outside SignIn's guard, and is part of the sign-in all the same.
  try {
    UploadAllScores();
    // Marked after the upload: if that throws, the mark stays unset and the next successful
    // sign-in uploads again.
    SetScoreInited(true);
  } catch (const std::exception& e) {
    eng::log::Info(std::string("sign-in: ") + e.what());
  }
}

bool PlayServiceRank::IsSignedIn() {
  return Client().IsAuthenticated();
}

bool PlayServiceRank::IsScoreInited() {
  // A missing pref reads as 0, so a fresh install counts as not yet uploaded.
  return eng::Engine::Get().prefs().GetInt(KEY_INIT_SCORE, 0) == 1;
}

void PlayServiceRank::SetScoreInited(bool inited) {
  eng::Engine::Get().prefs().SetInt(KEY_INIT_SCORE, inited ? 1 : 0);
}

void PlayServiceRank::Report(const std::string& leaderboardId, int64_t score) {
  // No callback is passed, so the outcome of a report is not followed up.
  Client().ReportScore(score, leaderboardId, nullptr);
}

void PlayServiceRank::AddScoreToLeaderBoard(std::string_view gameName, int64_t score) {
  if (!IsSignedIn()) return;
  std::string id = LeaderboardId(gameName);
  if (!id.empty()) Report(id, score);
}

void PlayServiceRank::UploadAllScores() {
  if (!IsSignedIn()) return;
  for (std::string_view game : {GameConfig::GAME_BALL_SORT, GameConfig::GAME_SLIDE_PUZZLE,
                                GameConfig::GAME_1010, GameConfig::GAME_DROP2048}) {
    int value = LeaderboardValue(game);
    // A game without a getter yields 0 and is skipped here, as is one with no result yet.
    if (value > 0) Report(LeaderboardId(game), value);
  }
}

void PlayServiceRank::ShowLeaderBoard() {
  if (!IsSignedIn()) {
    SignIn();
    return;
  }
  UploadAllScores();
  // Cleared before the screen opens, because coming back from it reaches the app as a resume.
  GlobalManager::SetShowAdOnResume(false);
  Client().ShowLeaderboardUI();
}

void PlayServiceRank::ShowLeaderBoard(std::string_view gameName) {
  if (!IsSignedIn()) {
    SignIn();
    return;
  }
  UploadAllScores();
  GlobalManager::SetShowAdOnResume(false);
  Client().ShowLeaderboardUI(LeaderboardId(gameName));
}

bool PlayServiceRank::IsLeaderboardShowing() {
  return Client().IsShowingLeaderboardUI();
}

void PlayServiceRank::Awake() {
  eng::ClaimPersistent(this, instance_);
}

void PlayServiceRank::Start() {
  SignIn();
}

void PlayServiceRank::OnDestroy() {
  // A duplicate that destroys itself must not clear the pointer to the surviving object.
  if (instance_ == this) instance_ = nullptr;
}

// Forgets the state of the run only: the stored upload mark and the registered getters stay.
void PlayServiceRank::ResetStatics() {
  instance_ = nullptr;
  PLATFORM_INITED = false;
}
