// The monkey's actions and its run.
#include "automation/monkey.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <ostream>

#include "app/scene_controller.h"
#include "automation/driver.h"
#include "automation/host.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/json.h"
#include "engine/node.h"
#include "engine/platform.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "services/ad_network.h"
#include "shell/game_list.h"

namespace automation {

using eng::Engine;
using eng::Node;
using eng::Vec2;

namespace {

const char* const kHub = "GameIndex";
// The touch areas of the game screens, besides their buttons.
const std::vector<std::string> kTouchAreas = {"Board", "Tray", "Shape_0", "Shape_1", "Shape_2"};

// Without a network, or with nothing showing, there is no such advert, and a banner does not
// count. Act uses this to choose its action and Frames to tell the checks whether the screen is
// quiet.
bool FullScreenAdvert() {
  auto* network = services::AdNetworkControl::Current();
  if (!network) return false;
  const std::string showing = network->Showing();
  return !showing.empty() && showing != "banner";
}

// Stops at an inactive or destroyed node, which hides its whole subtree. Children are added before
// their parent; the seeded pick indexes into this list, so a change of order changes what a seed
// plays.
void CollectButtons(Node* node, std::vector<Node*>& out) {
  if (!node->active() || node->destroyed()) return;
  for (const auto& child : node->children()) CollectButtons(child.get(), out);
  auto* button = dynamic_cast<eng::Button*>(node);
  if (button && button->Visible()) out.push_back(node);
}

// The live nodes whose names match, bottles included ("Bottle_3").
void CollectNamed(Node* node, const std::vector<std::string>& names, std::vector<Node*>& out) {
  if (!node->active() || node->destroyed()) return;
  for (const auto& child : node->children()) CollectNamed(child.get(), names, out);
  const std::string& name = node->name();
  if (name.starts_with("Bottle_") || std::find(names.begin(), names.end(), name) != names.end())
    out.push_back(node);
}

}  // namespace

// The generator is seeded from options_, not from the parameter, which has been moved from by
// then. This relies on options_ being declared before rng_.
Monkey::Monkey(Host& host, MonkeyOptions options, std::ostream& out, std::ostream& err)
    : host_(host), options_(std::move(options)), out_(out), err_(err), rng_(options_.seed) {
  // Sixty frames make a second: 2.5 seconds give 150 frames, and a negative time gives none.
  endFrame_ = static_cast<uint64_t>(std::llround(std::max(0.0, options_.seconds) * 60.0));
  // The draw comes from the generator that also drives the play, so a seed plays differently with
  // and without the kill. Without it killFrame_ stays 0, which no frame matches because Frames
  // counts up before it compares.
  if (options_.kill) killFrame_ = std::uniform_int_distribution<uint64_t>(1, endFrame_ + 1)(rng_);
}

int Monkey::Run() {
  while (frame_ < endFrame_ && !failed_ && !host_.quitRequested()) {
    if (!Act()) break;
  }
  if (failed_) return kFailed;
  // The time can run out, or the app quit, in the middle of a tap or drag, which then returns with
  // the pointer down.
  if (pointerHeld_) Engine::Get().input().PointerUp({0, 0});
  out_ << "monkey: seed " << options_.seed << ", " << frame_ << " frames, " << actions_
       << " actions" << (host_.quitRequested() ? ", quit by the app" : "") << "\n";
  out_.flush();
  if (!host_.quitRequested()) host_.NotifyQuit();
  return 0;
}

// The play's frames all pass through here, so the time limit, the checks and the kill are handled
// in one place. A quit during the last of the n frames still returns true; the next call or Run's
// loop notices it.
bool Monkey::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    if (frame_ >= endFrame_ || host_.quitRequested()) return false;
    // The step is fixed, not measured, so a replay does not depend on the machine's speed.
    host_.Step(Driver::kFrame);
    ++frame_;
    if (auto problem = checks_.AfterFrame(frame_, !pointerHeld_ && !FullScreenAdvert())) {
      err_ << "monkey: FAILED (seed " << options_.seed << ", frame " << frame_ << ", action "
           << actions_ << ", scene " << Engine::Get().scenes().currentName() << "): " << *problem
           << "\n";
      err_.flush();
      failed_ = true;
      return false;
    }
    // Comes after the checks, so a run is killed only on a frame that passed them.
    if (frame_ == killFrame_) Kill();
  }
  return true;
}

void Monkey::Kill() {
  out_ << "monkey: kill at frame " << frame_ << " after " << actions_ << " actions ";
  eng::JsonObject watched;
  for (const std::string& key : options_.watchKeys) {
    // A key that is not stored is printed as null.
    const auto value = Engine::Get().prefs().Get(key);
    watched.AddRaw(key, value ? PrefJson(*value) : "null");
  }
  out_ << watched.str() << "\n";
  // SIGKILL ends the process at once, with no destructors and no flushing of streams, so the line
  // must be out before it.
  out_.flush();
  std::raise(SIGKILL);
}

void Monkey::Trace(const std::string& action) {
  if (!options_.trace) return;
  err_ << "monkey: frame " << frame_ << ", action " << actions_ << ": " << action << " (on "
       << Engine::Get().scenes().currentName() << ")\n";
}

// Cuts the fractions off for the trace only (-12.7 shows as -12); the play uses the exact point.
std::string Monkey::Point(Vec2 at) {
  return std::to_string(static_cast<int>(at.x)) + " " + std::to_string(static_cast<int>(at.y));
}

void Monkey::Tap(Vec2 at) {
  Trace("tap " + Point(at));
  auto& input = Engine::Get().input();
  input.PointerDown(at);
  // Set before the frames run, because Frames reads it to tell the checks that the screen is not
  // quiet. If Frames stops the run, it stays set and Run lets the pointer go.
  pointerHeld_ = true;
  if (!Frames(Int(1, 3))) return;
  input.PointerUp(at);
  pointerHeld_ = false;
  Frames(1);
}

// Moves in equal parts, one frame each: 4 steps stop at 25, 50, 75 and 100 percent of the way.
// With the frame after the press and the one after the release that takes 6 frames.
bool Monkey::Drag(Vec2 from, Vec2 to, int steps) {
  Trace("drag " + Point(from) + " " + Point(to) + " in " + std::to_string(steps) + " steps");
  auto& input = Engine::Get().input();
  input.PointerDown(from);
  pointerHeld_ = true;
  if (!Frames(1)) return false;
  for (int i = 1; i <= steps; ++i) {
    input.PointerMove(from + (to - from) * (static_cast<float>(i) / steps));
    if (!Frames(1)) return false;
  }
  input.PointerUp(to);
  pointerHeld_ = false;
  return Frames(1);
}

Vec2 Monkey::TrayPoint() {
  Node* tray = Engine::Get().scenes().FindTopmost("Tray");
  std::vector<Node*> pieces;
  if (tray)
    for (const auto& child : tray->children())
      if (child->active() && !child->destroyed()) pieces.push_back(child.get());
  // A screen without a tray, or with an empty one, still gets its drag, from some other touch
  // area.
  if (pieces.empty()) return TargetPoint(kTouchAreas);
  Node* piece = pieces[static_cast<size_t>(Int(0, static_cast<int>(pieces.size()) - 1))];
  const Vec2 jitter{static_cast<float>(Real(-40, 40)), static_cast<float>(Real(-40, 40))};
  return piece->WorldPosition() + jitter;
}

Vec2 Monkey::BoardDropPoint() {
  Node* board = Engine::Get().scenes().FindTopmost("Board");
  if (!board) return RandomCanvasPoint();
  // A dragged piece rides above the finger: the finger ends over the board or just below it.
  const eng::Rect r = board->LocalRect();
  // With r.y = -300 and r.h = 600, y falls between -480 and 300.
  return board->LocalToWorldPoint(
      {static_cast<float>(r.x + r.w * Real(0, 1)), static_cast<float>(r.y + r.h * Real(-0.3, 1))});
}

// The canvas has its origin in the middle: a width of 1080 gives x from -540 to 540.
Vec2 Monkey::RandomCanvasPoint() {
  const Vec2 canvas = Engine::Get().scenes().canvasSize();
  return {static_cast<float>(Real(-canvas.x / 2, canvas.x / 2)),
          static_cast<float>(Real(-canvas.y / 2, canvas.y / 2))};
}

// An empty list of names means the visible buttons. Targets are gathered from all the roots and
// each is equally likely; with none, the point is random.
Vec2 Monkey::TargetPoint(const std::vector<std::string>& names) {
  std::vector<Node*> targets;
  for (Node* root : Engine::Get().scenes().Roots()) {
    if (names.empty())
      CollectButtons(root, targets);
    else
      CollectNamed(root, names, targets);
  }
  if (targets.empty()) return RandomCanvasPoint();
  Node* target = targets[static_cast<size_t>(Int(0, static_cast<int>(targets.size()) - 1))];
  const eng::Rect r = target->LocalRect();
  // A little beyond the edges too: near misses are touches as well.
  const Vec2 local{static_cast<float>(r.x + r.w * Real(-0.1, 1.1)),
                   static_cast<float>(r.y + r.h * Real(-0.1, 1.1))};
  return target->LocalToWorldPoint(local);
}

// With a focus scene the hub gets 25 percent, the focus scene 60 (0.75 * 0.8) and a random game,
// possibly the same one, the other 15. Without one the games share 75 percent evenly.
std::string Monkey::PickScene() {
  const auto& games = GameList::Games();
  if (Chance(0.25)) return kHub;
  if (!options_.focusScene.empty() && Chance(0.8)) return options_.focusScene;
  return std::string(games[static_cast<size_t>(Int(0, static_cast<int>(games.size()) - 1))].scene);
}

// One draw picks the action against rising limits, so each share is the difference from the limit
// before: 28 percent button taps, then 20 percent touch areas, and so on. Adding, removing or
// reordering draws changes what every seed plays.
bool Monkey::Act() {
  ++actions_;
  auto& engine = Engine::Get();
  auto* network = services::AdNetworkControl::Current();
  // A full-screen advert is mostly watched or closed; now and then the monkey plays under it.
  if (network && FullScreenAdvert() && Chance(0.8)) {
    if (!Frames(Int(1, 120))) return false;
    // With an advert up, about 56 percent of actions finish it (0.8 * 0.7), 24 percent skip it and
    // 20 percent are ordinary play.
    const bool watched = Chance(0.7);
    Trace(watched ? "ads finish" : "ads skip");
    if (watched)
      network->Finish();
    else
      network->Skip();
    return Frames(1);
  }
  const double r = Real(0, 1);
  if (r < 0.28) {
    Tap(TargetPoint({}));
  } else if (r < 0.48) {
    Tap(TargetPoint(kTouchAreas));
  } else if (r < 0.62) {
    // From a tray piece (or anything touchable) onto the board, as the games are played.
    const Vec2 from = Chance(0.7) ? TrayPoint() : TargetPoint(kTouchAreas);
    // One draw after the other: the order of a call's arguments is the compiler's to choose,
    // and a seed must replay the same play whatever built it.
    const Vec2 to = BoardDropPoint();
    Drag(from, to, Int(3, 25));
  } else if (r < 0.67) {
    const Vec2 from = RandomCanvasPoint();
    const Vec2 to = RandomCanvasPoint();
    Drag(from, to, Int(1, 30));
  } else if (r < 0.70) {
    Tap(RandomCanvasPoint());
  } else if (r < 0.75) {
    Trace("back");
    engine.input().BackKey();
    // Two backs within a second quit from the hub: mostly the second waits longer.
    Frames(Chance(0.9) ? Int(66, 90) : Int(1, 30));
  } else if (r < 0.82) {
    const std::string scene = PickScene();
    const bool restore = Chance(0.75);
    Trace("goto " + scene + (restore ? " restore" : " new"));
    SceneController::GotoScene(scene, restore);
    Frames(Int(1, 90));
  } else if (r < 0.86) {
    Trace("pause");
    host_.Pause(true);
    // Away for a while: frames may still run (a slow return) and the clock moves.
    if (Chance(0.5)) Frames(Int(1, 10));
    engine.clock().AdvanceSeconds(Real(0, 900));
    // Frames' result is ignored above, so the app is resumed even when the run has just stopped.
    host_.Pause(false);
    Frames(Int(1, 30));
  } else if (r < 0.88) {
    Trace("focus off");
    host_.Focus(false);
    Frames(Int(0, 20));
    host_.Focus(true);
    Frames(1);
  } else if (r < 0.90) {
    // The random jump, up to about 2.3 days, is drawn even when one of the fixed ones is picked,
    // so this action takes the same draws either way.
    const double jumps[] = {60, 3600, 86400, Real(0, 200000)};
    const double jump = jumps[Int(0, 3)];
    Trace("clock add " + std::to_string(jump));
    engine.clock().AdvanceSeconds(jump);
    Frames(1);
  } else if (r < 0.92) {
    const bool fill = Chance(0.8);
    Trace(fill ? "ads fill on" : "ads fill off");
    if (network) network->SetFill(fill);
    Frames(1);
  } else {
    // Up to 4 seconds without input, long enough to pass the 180 quiet frames after which the
    // checks call a screen settled.
    const int frames = Int(1, 240);
    Trace("frames " + std::to_string(frames));
    Frames(frames);
  }
  // Only a failed check gives false here; Run's own condition sees the end of the time and a quit.
  return !failed_;
}

}  // namespace automation
