// The installed game-services client and the local client with its stored leaderboards.
#include "services/game_services.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "app/settings.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "services/language_manager.h"
#include "services/leaderboard_view.h"
#include "services/sdk_callbacks.h"
#include "services/text_keys.h"

namespace services {
namespace {

// A function-local static is built on first use, so it does not depend on the order in which files
// are initialised. Returning the reference to the pointer lets Install and the reset hook replace
// or empty it.
std::unique_ptr<GameServicesClient>& Installed() {
  static std::unique_ptr<GameServicesClient> client;
  return client;
}

[[maybe_unused]] const bool kGameServicesResetRegistered = [] {
  eng::Engine::Get().AddResetHook([] { Installed().reset(); });
  return true;
}();

std::string BoardKey(std::string_view id) {
  return std::string(LocalGameServices::KEY_BOARD_PREFIX) + std::string(id);
}

// Defers even an already known result to the next frame, so a caller is never called back from
// inside its own request. The posted task holds only the callback and the result, not the client,
// so it needs no alive_ check. An empty callback posts nothing.
void Answer(std::function<void(bool)> onDone, bool success) {
  if (onDone) PostToNextFrame([onDone = std::move(onDone), success] { onDone(success); });
}

}  // namespace

GameServicesClient& GameServicesClient::Current() {
  auto& client = Installed();
  // The local client is created on first use, and its board ids are read from the settings at that
  // moment. The returned reference lasts only until the next Install or reset, which destroys the
  // client, so fetch it again instead of keeping it.
  if (!client)
    client = std::make_unique<LocalGameServices>(LocalGameServices::BoardsFromSettings());
  return *client;
}

void GameServicesClient::Install(std::unique_ptr<GameServicesClient> client) {
  // The previous client is destroyed here. Installing a null pointer makes the next Current create
  // a local client.
  Installed() = std::move(client);
}

LocalGameServices::LocalGameServices(std::vector<LocalLeaderboard> boards)
    : boards_(std::move(boards)) {}

std::vector<LocalLeaderboard> LocalGameServices::BoardsFromSettings() {
  // In the hub's order of the games.
  return {
      {Settings::Get(Settings::RANK_1010), TextKeys::GAME_BLOCK_PUZZLE},
      {Settings::Get(Settings::RANK_MERGE_NUMBER), TextKeys::GAME_DROP_NUMBERS},
      {Settings::Get(Settings::RANK_SLIDE), TextKeys::GAME_SLIDING_PUZZLE},
      {Settings::Get(Settings::RANK_BALLSORT), TextKeys::LEADERBOARD_BALL_SORT_LEVEL},
  };
}

void LocalGameServices::Configure(bool debugLogging) {
  configured_ = true;
  debugLogging_ = debugLogging;
}

void LocalGameServices::Activate() {
  // Activation without a configuration falls back to the default one without debug logging; an
  // earlier Configure keeps its choice.
  if (!configured_) Configure(false);
  active_ = true;
}

void LocalGameServices::Authenticate(std::function<void(bool success)> onDone) {
  if (!active_) {
    eng::log::WarnOnce("game-services:inactive", "game services: sign-in before activation");
    Answer(std::move(onDone), false);
    return;
  }
  // The weak pointer expires with the client, so the task can tell that this is gone before
  // touching any member. In that case onDone is dropped without an answer.
  PostToNextFrame([this, alive = std::weak_ptr<int>(alive_), onDone = std::move(onDone)] {
    if (alive.expired()) return;
    // Read when the answer is delivered, not when sign-in was asked for. A failure leaves
    // authenticated_ as it was, so an earlier successful sign-in still counts.
    bool success = Settings::Get(SIGN_IN_SETTING) != SIGN_IN_FAILS;
    if (success) authenticated_ = true;
    DebugLog(success ? "signed in" : "sign-in failed");
    if (onDone) onDone(success);
  });
}

void LocalGameServices::ReportScore(int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool success)> onDone) {
  // Checked before the sign-in state, so a wrong id is logged even while signed out.
  if (!Known(leaderboardId)) {
    eng::log::WarnOnce("game-services:board:" + leaderboardId,
                       "game services: unknown leaderboard " + leaderboardId);
    Answer(std::move(onDone), false);
    return;
  }
  if (!authenticated_) {
    Answer(std::move(onDone), false);
    return;
  }
  // The store holds 32-bit values; a board keeps its highest score.
  auto value = static_cast<int32_t>(std::clamp<int64_t>(score, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
  auto best = Best(leaderboardId);
  // The first report is stored whatever its value, since Best is empty then. With 500 stored, a
  // report of 450 or 500 writes nothing but is still answered with success. A score of 3000000000
  // has been clamped to 2147483647 by now.
  if (!best || value > *best) eng::Engine::Get().prefs().SetInt(BoardKey(leaderboardId), value);
  DebugLog("score " + std::to_string(value) + " reported to " + leaderboardId);
  Answer(std::move(onDone), true);
}

void LocalGameServices::ShowLeaderboardUI() {
  // The pointers refer to elements of boards_, which is filled only by the constructor, so they
  // stay valid while Show uses them.
  std::vector<const LocalLeaderboard*> all;
  for (const auto& board : boards_) all.push_back(&board);
  Show(all);
}

void LocalGameServices::ShowLeaderboardUI(const std::string& leaderboardId) {
  // An id the platform does not know opens the list of every board.
  for (const auto& board : boards_)
    if (board.id == leaderboardId) return Show({&board});
  ShowLeaderboardUI();
}

bool LocalGameServices::IsShowingLeaderboardUI() const {
  return LeaderboardView::IsCovering();
}

std::optional<int64_t> LocalGameServices::Best(std::string_view leaderboardId) const {
  // An unknown id is turned away before the store is read, so a value left under the key of a
  // board that is no longer listed is not returned.
  if (!Known(leaderboardId)) return std::nullopt;
  auto stored = eng::Engine::Get().prefs().Get(BoardKey(leaderboardId));
  // A value of another type is damage: the board reads as empty.
  if (!stored || !std::holds_alternative<int32_t>(*stored)) return std::nullopt;
  return std::get<int32_t>(*stored);
}

bool LocalGameServices::Known(std::string_view leaderboardId) const {
  return std::any_of(boards_.begin(), boards_.end(),
                     [&](const LocalLeaderboard& b) { return b.id == leaderboardId; });
}

void LocalGameServices::Show(const std::vector<const LocalLeaderboard*>& boards) {
  if (!authenticated_) {
    DebugLog("leaderboard screen refused: not signed in");
    return;
  }
  std::vector<LeaderboardView::Row> rows;
  // Titles and scores are looked up at each opening, so a new language or score appears the next
  // time the screen opens. A board without a score still gets a row, with an empty value.
  for (const auto* board : boards)
    rows.push_back({GetLocaleString(board->titleKey), Best(board->id)});
  LeaderboardView::Open(rows);
}

void LocalGameServices::DebugLog(std::string_view msg) const {
  if (debugLogging_) eng::log::Info("game services: " + std::string(msg));
}

}  // namespace services
