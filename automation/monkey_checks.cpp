// The monkey's per-frame checks.
#include "automation/monkey_checks.h"

#include <cstdlib>
#include <set>

#include "app/user_data.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/inspect.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "shell/game_list.h"
#include "shell/game_screen.h"

namespace automation {

namespace {
// No screen of the app comes near this many nodes; more is a runaway.
constexpr size_t kNodeCeiling = 50000;
}  // namespace

// Reads the number after the first matching key in the text, without parsing the JSON:
// "currentScore":120 gives 120.
std::optional<int64_t> MonkeyChecks::ScoreOf(const std::string& stateJson) {
  constexpr std::string_view kKey = "\"currentScore\":";
  const size_t at = stateJson.find(kKey);
  if (at == std::string::npos) return std::nullopt;
  const char* from = stateJson.c_str() + at + kKey.size();
  char* end = nullptr;
  const long long value = std::strtoll(from, &end, 10);
  // strtoll leaves end at the start when it finds no digits, as with null, so that reads as no
  // score rather than 0.
  if (end == from) return std::nullopt;
  return value;
}

// Must be called once per frame, since its limits count calls. It returns the first problem found,
// and the checks after that one do not run.
std::optional<std::string> MonkeyChecks::AfterFrame(uint64_t frame, bool quiet) {
  auto& scenes = eng::Engine::Get().scenes();
  const std::string& scene = scenes.currentName();
  if (scene != scene_) {
    scene_ = scene;
    framesOnScene_ = 0;
  }
  eng::Node* controller = scenes.FindTopmost("GameController");
  auto* screen = controller ? controller->GetBehaviour<GameScreen>() : nullptr;
  // A screen without a GameScreen, such as one with no controller, counts as having no dialog.
  const bool noDialog = !screen || screen->OpenDialogCount() == 0;
  // One frame with a pressed pointer, an advert or a dialog starts the count again: after 179
  // quiet frames a tap puts it back to 0, and another 180 are needed.
  framesOnScene_ = quiet && noDialog ? framesOnScene_ + 1 : 0;

  if (UserData::GetCoinAmount() < 0)
    return "negative coins: " + std::to_string(UserData::GetCoinAmount());
  if (auto problem = CheckNodes(scene, framesOnScene_ >= rates_.settleFrames)) return problem;
  if (auto problem = CheckScore(controller)) return problem;
  if (auto problem = CheckDialogs(controller)) return problem;
  // With the default of 30 this reads the store on frames 30, 60, 90 and so on. The rate must not
  // be 0, as it is the divisor.
  if (frame % static_cast<uint64_t>(rates_.storedEvery) == 0) return CheckStored();
  return std::nullopt;
}

// The ceiling and the destroyed nodes are checked on each call; the comparison with the scene's
// earlier count waits until it has settled.
std::optional<std::string> MonkeyChecks::CheckNodes(const std::string& scene, bool settled) {
  const size_t live = eng::Node::LiveCount();
  if (live > kNodeCeiling) return std::to_string(live) + " live nodes on " + scene;
  // Counts frames in a row with at least one destroyed node alive, not necessarily the same one. A
  // single frame with none resets it.
  destroyedHeld_ = eng::Node::DestroyedLiveCount() > 0 ? destroyedHeld_ + 1 : 0;
  if (destroyedHeld_ >= rates_.destroyedHeldFrames)
    return std::to_string(eng::Node::DestroyedLiveCount()) + " destroyed nodes still held after " +
           std::to_string(destroyedHeld_) + " frames on " + scene;
  if (!settled) return std::nullopt;
  // try_emplace stores only the first settled count and leaves it alone on later visits, so slow
  // growth cannot raise its own limit. A first count of 400 gives a bound of 1100, and 1101 nodes
  // fail.
  auto [it, first] = baseline_.try_emplace(scene, live);
  if (!first && live > NodeBound(it->second))
    return std::to_string(live) + " live nodes on settled " + scene + ", bound " +
           std::to_string(NodeBound(it->second)) + " (first settled count " +
           std::to_string(it->second) + ")";
  return std::nullopt;
}

// Collects the state of the controller's inspectable behaviours and compares its score with the
// last frame's: 120 to 0 passes as a new game, 120 to 80 fails.
std::optional<std::string> MonkeyChecks::CheckScore(eng::Node* controller) {
  if (!controller) return std::nullopt;
  eng::JsonObject state;
  for (const auto& b : controller->behaviours())
    if (auto* inspectable = dynamic_cast<const eng::Inspectable*>(b.get()))
      inspectable->WriteState(state);
  const std::optional<int64_t> score = ScoreOf(state.str());
  // The weak pointer gives null once the old controller is gone, so a new one at the same address
  // is not taken for it.
  if (scoreScreen_.lock().get() != controller) {
    // Another screen: its game starts where the store left it.
    scoreScreen_ = controller->Weak();
    lastScore_ = score;
    return std::nullopt;
  }
  // A new game starts at 0; otherwise the score only grows within one game.
  if (score && lastScore_ && *score < *lastScore_ && *score != 0)
    return "the score went back within a game on " + scene_ + ": " + std::to_string(*lastScore_) +
           " -> " + std::to_string(*score);
  // A frame without a score clears the last one, so the next score has nothing to be compared
  // with.
  lastScore_ = score;
  return std::nullopt;
}

// Destroyed and inactive children are passed over, so a closed dialog still in the tree does not
// clash with a new one of the same name.
std::optional<std::string> MonkeyChecks::CheckDialogs(eng::Node* controller) {
  auto* screen = controller ? controller->GetBehaviour<GameScreen>() : nullptr;
  if (!screen || !screen->dialogLayer) return std::nullopt;
  std::set<std::string> open;
  for (const auto& child : screen->dialogLayer->children()) {
    if (child->destroyed() || !child->active()) continue;
    if (!open.insert(child->name()).second)
      return "two dialogs named " + child->name() + " open on " + scene_;
  }
  return std::nullopt;
}

// A stored game fails in two ways: its reader returns a problem, or the log's problem count rises
// while it reads. Games without a reader are skipped.
std::optional<std::string> MonkeyChecks::CheckStored() {
  for (const GameEntry& game : GameList::Games()) {
    if (!game.readStored) continue;
    // Taken anew for each game, so problems logged earlier are not blamed on this one.
    const uint64_t problemsBefore = eng::log::ProblemCount();
    const std::string problem = game.readStored();
    if (!problem.empty()) return "the stored game of " + std::string(game.scene) + ": " + problem;
    if (eng::log::ProblemCount() != problemsBefore)
      return "the stored game of " + std::string(game.scene) +
             " reads as damaged (see the log above)";
  }
  return std::nullopt;
}

}  // namespace automation
