// The local platform's leaderboard screen: a dialog of the app's kit over everything, listing the
// boards and their best scores, with a close button. While it is open the app is paused behind it,
// as behind a platform screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace services {

class LeaderboardView {
 public:
  static constexpr const char* NODE_NAME = "LeaderboardScreen";
  static constexpr const char* CLOSE_HANDLER = "OnClickCloseLeaderboard";

  struct Row {
    std::string title;
    std::optional<int64_t> best;
  };

  // Opens the screen with these rows (or shows them on the open screen). Opening sends the app
  // the pause notification and stops game time, as leaving for a platform screen does.
  static void Open(const std::vector<Row>& rows);
  // Closes the screen (its close button and the back key do this): game time runs again and the
  // app receives the resume notification. Nothing when it is not open.
  static void Close();
  static bool IsOpen();
  // Open, or closed but still delivering the resume notification of the return from it.
  static bool IsCovering();

  // The text of a row's score, in the current language.
  static std::string ScoreText(const Row& row);
};

}  // namespace services
