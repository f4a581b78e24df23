// MonkeyChecks: what must hold after every frame of random play: no node leak, coins never
// negative, a game's score never going back within one game, the stored games readable, at most
// one dialog of each name.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class Node;
}

namespace automation {

struct MonkeyCheckRates {
  // The stored games are read back every this many frames (each read goes to the store).
  int storedEvery = 30;
  // A screen counts as settled (its node count comparable) after this many frames on it with no
  // dialog, advert or pressed pointer.
  int settleFrames = 180;
  // Destroyed nodes still held this many frames running are a leak.
  int destroyedHeldFrames = 600;
};

class MonkeyChecks {
 public:
  explicit MonkeyChecks(MonkeyCheckRates rates = {}) : rates_(rates) {}

  // Checks the app after a frame; returns what is wrong, or nothing. `quiet` tells that no
  // pointer is held and no full-screen advert is up.
  std::optional<std::string> AfterFrame(uint64_t frame, bool quiet);

  // The node bound of a settled screen: its first settled count (per process), doubled, plus room
  // for a fuller board.
  static size_t NodeBound(size_t baseline) { return baseline * 2 + 300; }

  // The score seen on the current screen, when it shows one.
  static std::optional<int64_t> ScoreOf(const std::string& stateJson);

 private:
  std::optional<std::string> CheckNodes(const std::string& scene, bool settled);
  std::optional<std::string> CheckScore(eng::Node* controller);
  std::optional<std::string> CheckDialogs(eng::Node* controller);
  std::optional<std::string> CheckStored();

  MonkeyCheckRates rates_;
  std::string scene_;
  int framesOnScene_ = 0;
  std::map<std::string, size_t> baseline_;
  int destroyedHeld_ = 0;
  std::weak_ptr<eng::Node> scoreScreen_;
  std::optional<int64_t> lastScore_;
};

}  // namespace automation
