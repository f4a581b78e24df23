// The game-services platform as the leaderboard service uses it (sign-in, score reports, the
// leaderboard screen), and the local client that implements it with leaderboards in the profile.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

class GameServicesClient {
 public:
  virtual ~GameServicesClient() = default;

  // The client's configuration (the default one, with or without debug logging) and making it
  // the platform's social provider.
  virtual void Configure(bool debugLogging) = 0;
  virtual void Activate() = 0;

  virtual bool IsAuthenticated() const = 0;
  // Asks the platform to sign the local player in; the answer arrives on a later frame.
  virtual void Authenticate(std::function<void(bool success)> onDone) = 0;
  // Reports a score to a leaderboard; the answer arrives on a later frame.
  virtual void ReportScore(int64_t score, const std::string& leaderboardId,
                           std::function<void(bool success)> onDone) = 0;
  // The platform's leaderboard screen with every board, or with one board.
  virtual void ShowLeaderboardUI() = 0;
  virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;
  // The leaderboard screen covers the app: from its opening until the resume notification of the
  // return from it has been delivered.
  virtual bool IsShowingLeaderboardUI() const = 0;

  // The client in use; the local client until another is installed. The engine's test reset
  // drops the installed client, so the next use starts a fresh local one.
  static GameServicesClient& Current();
  static void Install(std::unique_ptr<GameServicesClient> client);
};

// One board of the local platform: its id and the text key of the title its screen shows.
struct LocalLeaderboard {
  std::string id;
  std::string titleKey;
};

// Sign-in succeeds one frame after it is asked for, unless the settings file holds
// game_services_sign_in=fail. Each board keeps the highest score reported to it in the
// preference store; the leaderboard screen is the overlay of LeaderboardView.
class LocalGameServices : public GameServicesClient {
 public:
  static constexpr std::string_view SIGN_IN_SETTING = "game_services_sign_in";
  static constexpr std::string_view SIGN_IN_FAILS = "fail";
  // Stored key of a board's best score: the prefix and the board id.
  static constexpr std::string_view KEY_BOARD_PREFIX = "LOCAL_LEADERBOARD_";

  explicit LocalGameServices(std::vector<LocalLeaderboard> boards);
  // The four boards whose ids the settings file gives.
  static std::vector<LocalLeaderboard> BoardsFromSettings();

  void Configure(bool debugLogging) override;
  void Activate() override;
  bool IsAuthenticated() const override { return authenticated_; }
  void Authenticate(std::function<void(bool success)> onDone) override;
  void ReportScore(int64_t score, const std::string& leaderboardId,
                   std::function<void(bool success)> onDone) override;
  void ShowLeaderboardUI() override;
  void ShowLeaderboardUI(const std::string& leaderboardId) override;
  bool IsShowingLeaderboardUI() const override;

  const std::vector<LocalLeaderboard>& boards() const { return boards_; }
  // The board's best score, or nothing before its first report (or for an unknown board).
  std::optional<int64_t> Best(std::string_view leaderboardId) const;

 private:
  bool Known(std::string_view leaderboardId) const;
  void Show(const std::vector<const LocalLeaderboard*>& boards);
  void DebugLog(std::string_view msg) const;

  std::vector<LocalLeaderboard> boards_;
  // Answers still on their way check it, so a client replaced meanwhile is never called.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool configured_ = false;
  bool debugLogging_ = false;
  bool active_ = false;
  bool authenticated_ = false;
};

}  // namespace services
