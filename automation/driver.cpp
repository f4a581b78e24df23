// The headless driver's commands.
#include "automation/driver.h"

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <sstream>

#include "app/scene_controller.h"
#include "automation/frame_profile.h"
#include "automation/heap_count.h"
#include "automation/host.h"
#include "engine/behaviour.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/inspect.h"
#include "engine/journal.h"
#include "engine/json.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "services/ad_network.h"

namespace automation {

using eng::Engine;
using eng::Node;
using eng::Vec2;

namespace {

// Runs text commands against the headless app, one line at a time. Run feeds each line to Execute,
// which splits it into words, checks the arguments and either acts itself or calls a Cmd method.
// Pointer commands turn node-local coordinates into world points, pass them to the engine's input
// and step frames so the app can react; queries print their answer as a line. The last pointer
// position, the current line and the exit status are kept in members between these steps. A
// Failure thrown by a command is caught in Execute, which reports it and ends the run with status
// 2.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// The first word of the line, and the rest of it as written (for echo and text values).
std::string RestAfter(const std::string& line, size_t words) {
  // Each round skips blanks, then one word. For "echo a  b" and one word, pos goes 0, 4, then 5,
  // and the result is "a  b" with both inner spaces kept. A line with too few words gives an empty
  // string.
  size_t pos = 0;
  for (size_t i = 0; i < words; ++i) {
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) return {};
    pos = line.find_first_of(" \t", pos);
    if (pos == std::string::npos) return {};
  }
  pos = line.find_first_not_of(" \t", pos);
  return pos == std::string::npos ? std::string{} : line.substr(pos);
}

// The topmost visible, active button bound to the handler, optionally within a subtree.
eng::Button* FindButton(Node* node, const std::string& handler, bool needVisible) {
  // An inactive or destroyed node rules out its whole subtree, even when needVisible is false.
  if (!node->active() || node->destroyed()) return nullptr;
  const auto& kids = node->children();
  // Later children are tried first, and a node only after all its children, so with several
  // matches the one furthest along in the tree wins.
  for (size_t i = kids.size(); i-- > 0;)
    if (auto* b = FindButton(kids[i].get(), handler, needVisible)) return b;
  auto* button = dynamic_cast<eng::Button*>(node);
  if (button && button->handler() == handler && (!needVisible || button->Visible())) return button;
  return nullptr;
}

std::string TextOf(Node* node) {
  if (auto* t = dynamic_cast<eng::Text*>(node)) return t->text();
  return {};
}

}  // namespace

// A given subtree is the only place searched, with no fallback to the rest. Otherwise the roots
// are tried last to first, in line with the order used among children.
eng::Button* FindButtonAnywhere(const std::string& handler, Node* within, bool needVisible) {
  if (within) return FindButton(within, handler, needVisible);
  auto roots = Engine::Get().scenes().Roots();
  for (size_t i = roots.size(); i-- > 0;)
    if (auto* b = FindButton(roots[i], handler, needVisible)) return b;
  return nullptr;
}

// The last line takes whatever is neither int nor float to be a string. A further type in
// PrefValue would need its own branch, or std::get would throw.
std::string PrefJson(const eng::PrefValue& v) {
  if (auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&v)) return eng::JsonNumber(*f);
  return eng::JsonQuote(std::get<std::string>(v));
}

// The whole word must be a finite number: "1e3" gives 1000, while "12px", "nan" and "inf" fail.
// The returned value means something only when ok is true.
double ParseNumber(const std::string& word, bool& ok) {
  char* end = nullptr;
  double v = std::strtod(word.c_str(), &end);
  ok = !word.empty() && end && *end == '\0' && std::isfinite(v);
  return v;
}

Driver::Driver(Host& host, std::ostream& out, std::ostream& err)
    : host_(host), out_(out), err_(err) {}

// Never returns, so callers can use what they have just checked without an else branch.
void Driver::Fail(const std::string& message) {
  throw Failure{message};
}

// Flushed after each line so that a program reading the output gets the answer without waiting for
// a buffer to fill.
void Driver::Print(const std::string& line) {
  out_ << line << '\n';
  out_.flush();
}

// Stops early once the app asks to quit, so fewer than n frames may run.
void Driver::Frames(int n) {
  for (int i = 0; i < n && !host_.quitRequested(); ++i) host_.Step(kFrame);
}

int Driver::Run(std::istream& in) {
  std::string line;
  while (std::getline(in, line)) {
    if (!Execute(line)) return exitStatus_;
  }
  return exitStatus_;
}

namespace {
// Bounds that keep every conversion of an argument defined: frame counts fit an int, coordinates
// and stored floats a float.
constexpr double kMaxWaitSeconds = 1e6;
// Well inside an int, whose limit is about 2.1e9. The longest wait, 1e6 seconds at 60 frames a
// second, comes to 6e7 frames.
constexpr double kMaxFrames = 1e8;
// A profile keeps one sample per frame: an hour of them at most.
constexpr double kMaxProfileSeconds = 3600;
constexpr double kMaxCoordinate = 1e6;
constexpr double kMaxFloat = std::numeric_limits<float>::max();

// Reports trouble as std::invalid_argument, which Execute turns into a Failure, so call it only
// from within a command. The limit applies to the size of the value, not its sign: callers that
// need a positive number check that themselves.
double Number(const std::vector<std::string>& a, size_t i, const char* what,
              double limit = std::numeric_limits<double>::infinity()) {
  if (i >= a.size()) throw std::invalid_argument(std::string("missing ") + what);
  bool ok = false;
  double v = ParseNumber(a[i], ok);
  if (!ok) throw std::invalid_argument(std::string("bad ") + what + ": " + a[i]);
  if (std::fabs(v) > limit)
    throw std::invalid_argument(std::string(what) + " out of range: " + a[i]);
  return v;
}
float Coordinate(const std::vector<std::string>& a, size_t i, const char* what) {
  return static_cast<float>(Number(a, i, what, kMaxCoordinate));
}
}  // namespace

Node* Driver::NodeOrFail(const std::string& name) {
  Node* node = Engine::Get().scenes().FindTopmost(name);
  if (!node) Fail("no active node named " + name);
  return node;
}

// With no coordinates the point is the centre of the node's rectangle, whose corner need not be at
// 0, hence r.x and r.y in the sum. An x without a y fails as a missing y.
Vec2 Driver::PointIn(Node* node, const std::vector<std::string>& a, size_t at) {
  if (a.size() > at) {
    Vec2 local{Coordinate(a, at, "x"), Coordinate(a, at + 1, "y")};
    return node->LocalToWorldPoint(local);
  }
  eng::Rect r = node->LocalRect();
  return node->LocalToWorldPoint({r.x + r.w / 2, r.y + r.h / 2});
}

// The frame between down and up lets the app see the button held; the one after lets it act on the
// release before the next command runs.
void Driver::Tap(Vec2 canvas) {
  lastPointer_ = canvas;
  Engine::Get().input().PointerDown(canvas);
  Frames(1);
  Engine::Get().input().PointerUp(canvas);
  Frames(1);
}

// Returns true to go on with the next line and false to end the run, be it through quit, a failure
// or the app's own wish to quit. Blank lines and lines starting with # do nothing.
bool Driver::Execute(const std::string& rawLine) {
  std::string line = rawLine;
  // std::getline strips only the newline, so a script with Windows line endings would otherwise
  // leave a carriage return on its last word.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // Kept for CmdPref, which needs the text as written; the split words have lost their spacing.
  currentLine_ = line;
  auto a = Split(line);
  if (a.empty() || a[0][0] == '#') return true;
  const std::string& cmd = a[0];
  auto& engine = Engine::Get();
  try {
    // Two levels are needed: a Failure thrown in the inner catch is not seen by other handlers of
    // the same try, only by the outer one, which does the reporting.
    try {
      if (cmd == "wait") {
        double s = Number(a, 1, "seconds", kMaxWaitSeconds);
        if (s < 0) Fail("negative wait");
        // Rounded to the nearest frame: 0.5 seconds gives 30 frames, 0.01 gives 1 and 0.005 gives
        // none.
        Frames(static_cast<int>(std::lround(s * 60.0)));
      } else if (cmd == "frames") {
        double n = Number(a, 1, "frame count", kMaxFrames);
        if (n < 0) Fail("negative frame count");
        // A fraction is cut off, so 2.9 runs 2 frames.
        Frames(static_cast<int>(n));
      } else if (cmd == "profile") {
        double s = Number(a, 1, "profile time", kMaxProfileSeconds);
        if (s <= 0) Fail("profile needs a positive time");
        // At least one frame is measured, however short the time given.
        CmdProfile(static_cast<int>(std::max(1L, std::lround(s * 60.0))));
      } else if (cmd == "clock") {
        if (a.size() < 3 || (a[1] != "set" && a[1] != "add"))
          Fail("usage: clock set T | clock add S");
        const bool set = a[1] == "set";
        const double value = Number(a, 2, set ? "time" : "seconds");
        const double target =
            set ? value : static_cast<double>(engine.clock().NowMilliseconds()) / 1000.0 + value;
        // Checked before the clock is touched, so a refused command leaves it unchanged and the
        // cast to whole seconds stays in range. With the clock at 100, adding -40 aims at 60 and
        // is accepted, while adding -200 aims at -100 and fails.
        if (!eng::Clock::IsInRange(target))
          Fail("clock out of range: the clock runs from 0 to " +
               std::to_string(eng::Clock::kMaxSeconds) + " clock seconds");
        if (set)
          engine.clock().SetVirtualSeconds(static_cast<int64_t>(value));
        else
          engine.clock().AdvanceSeconds(value);
      } else if (cmd == "goto") {
        CmdGoto(a);
      } else if (cmd == "tap") {
        if (a.size() != 2 && a.size() != 4) Fail("usage: tap NODE [X Y]");
        Tap(PointIn(NodeOrFail(a[1]), a, 2));
      } else if (cmd == "down" || cmd == "move") {
        if (a.size() != 4) Fail("usage: " + cmd + " NODE X Y");
        // Remembered because "up" takes no coordinates and releases wherever the pointer was last
        // put.
        lastPointer_ = PointIn(NodeOrFail(a[1]), a, 2);
        if (cmd == "down")
          engine.input().PointerDown(lastPointer_);
        else
          engine.input().PointerMove(lastPointer_);
        Frames(1);
      } else if (cmd == "up") {
        engine.input().PointerUp(lastPointer_);
        Frames(1);
      } else if (cmd == "drag") {
        CmdDrag(a);
      } else if (cmd == "press") {
        CmdPress(a);
      } else if (cmd == "button") {
        CmdButton(a);
      } else if (cmd == "back") {
        engine.input().BackKey();
        Frames(1);
      } else if (cmd == "pause" || cmd == "resume") {
        host_.Pause(cmd == "pause");
      } else if (cmd == "focus") {
        if (a.size() != 2 || (a[1] != "on" && a[1] != "off")) Fail("usage: focus on|off");
        host_.Focus(a[1] == "on");
      } else if (cmd == "quit") {
        host_.NotifyQuit();
        return false;
      } else if (cmd == "kill") {
        // std::_Exit runs no destructors or exit handlers and does not flush streams, so the
        // output is flushed by hand first. Unlike quit, the host is not told, which lets a script
        // end the process abruptly.
        out_.flush();
        std::_Exit(0);
      } else if (cmd == "ads") {
        CmdAds(a);
      } else if (cmd == "scene") {
        Print(engine.scenes().currentName());
      } else if (cmd == "exists") {
        if (a.size() != 2) Fail("usage: exists NODE");
        Print(engine.scenes().FindTopmost(a[1]) ? "true" : "false");
      } else if (cmd == "text") {
        if (a.size() != 2) Fail("usage: text NODE");
        Print(eng::JsonQuote(TextOf(NodeOrFail(a[1]))));
      } else if (cmd == "node") {
        CmdNode(a);
      } else if (cmd == "state") {
        CmdState();
      } else if (cmd == "pref") {
        CmdPref(a);
      } else if (cmd == "sounds" || cmd == "toasts" || cmd == "vibrations" || cmd == "events") {
        CmdDrain(cmd);
      } else if (cmd == "screenshot") {
        if (a.size() != 2) Fail("usage: screenshot FILE");
        if (!host_.SaveScreenshot(RestAfter(line, 1))) Fail("cannot write " + a[1]);
      } else if (cmd == "echo") {
        Print(RestAfter(line, 1));
      } else {
        Fail("unknown command: " + cmd);
      }
    } catch (const std::invalid_argument& e) {
      Fail(e.what());
    }
  } catch (const Failure& f) {
    err_ << "error: " << f.message << " (line: " << line << ")\n";
    err_.flush();
    exitStatus_ = 2;
    return false;
  }
  // The app itself may have asked to quit during the frames just run. That ends the run but is no
  // error, so the exit status stays as it was.
  if (host_.quitRequested()) return false;
  return true;
}

// Calls the engine's frame and the host's drawing separately, where other commands use the host's
// Step, so that each part can be timed and its heap allocations counted on its own.
void Driver::CmdProfile(int frames) {
  auto& engine = Engine::Get();
  std::vector<FrameSample> samples;
  // Room for all samples is taken up front, so the vector does not grow and copy itself between
  // measured frames.
  samples.reserve(static_cast<size_t>(frames));
  engine.SetProfileClock(&ThreadCpuSeconds);
  for (int i = 0; i < frames && !host_.quitRequested(); ++i) {
    const uint64_t allocsFrom = HeapAllocations();
    const double from = ThreadCpuSeconds();
    engine.Frame(kFrame);
    const double updated = ThreadCpuSeconds();
    const uint64_t allocsUpdated = HeapAllocations();
    // Every frame is drawn in full, as a window draws it when anything moved.
    host_.Draw();
    const double drawn = ThreadCpuSeconds();
    const uint64_t allocsDrawn = HeapAllocations();
    const double tweens = engine.lastTweenSeconds();
    // The engine reports tween time as part of the frame, so it is subtracted from the logic time.
    // An update of 5 ms with 2 ms of tweens is recorded as 3 ms logic and 2 ms tweens.
    samples.push_back({.logicMs = (updated - from - tweens) * 1e3,
                       .tweensMs = tweens * 1e3,
                       .drawMs = (drawn - updated) * 1e3,
                       .updateAllocations = allocsUpdated - allocsFrom,
                       .drawAllocations = allocsDrawn - allocsUpdated});
  }
  // Taken out again so that frames after the profile run without the timing clock.
  engine.SetProfileClock(nullptr);
  Print(ProfileJson(samples));
}

void Driver::CmdGoto(const std::vector<std::string>& a) {
  if (a.size() < 2 || a.size() > 3) Fail("usage: goto SCENE [restore|new]");
  bool restore = true;
  if (a.size() == 3) {
    if (a[2] == "restore")
      restore = true;
    else if (a[2] == "new")
      restore = false;
    else
      Fail("usage: goto SCENE [restore|new]");
  }
  // Checked first so that a misspelt scene gets a different message from an existing one that
  // GotoScene declines. The command steps no frames itself; a script follows it with wait or
  // frames to let the app run on.
  if (!Engine::Get().scenes().Has(a[1])) Fail("unknown scene: " + a[1]);
  if (!SceneController::GotoScene(a[1], restore)) Fail("no navigation to " + a[1]);
}

void Driver::CmdDrag(const std::vector<std::string>& a) {
  if (a.size() != 6 && a.size() != 7) Fail("usage: drag NODE X1 Y1 X2 Y2 [S]");
  Node* node = NodeOrFail(a[1]);
  // Both ends are converted before the pointer goes down, so the path stays fixed even if the node
  // moves while being dragged.
  Vec2 from = node->LocalToWorldPoint({Coordinate(a, 2, "x1"), Coordinate(a, 3, "y1")});
  Vec2 to = node->LocalToWorldPoint({Coordinate(a, 4, "x2"), Coordinate(a, 5, "y2")});
  double seconds = a.size() == 7 ? Number(a, 6, "seconds", kMaxWaitSeconds) : 0.2;
  if (seconds < 0) Fail("negative drag time");
  // The default 0.2 seconds makes 12 steps; a time of 0 still makes one, so there is a move
  // between down and up.
  int steps = std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
  auto& input = Engine::Get().input();
  input.PointerDown(from);
  Frames(1);
  // Starting at 1 makes the last step land on the end point, where the release follows. From x 100
  // to 220 in 12 steps, the moves go to 110, 120 and so on up to 220.
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / steps;
    lastPointer_ = from + (to - from) * t;
    input.PointerMove(lastPointer_);
    Frames(1);
  }
  input.PointerUp(to);
  Frames(1);
}

void Driver::CmdPress(const std::vector<std::string>& a) {
  if (a.size() != 2 && a.size() != 3) Fail("usage: press HANDLER [NODE]");
  Node* within = a.size() == 3 ? NodeOrFail(a[2]) : nullptr;
  // Hidden buttons are passed over here, unlike in CmdButton. The press then goes through the
  // pointer input at the button's centre rather than calling the handler directly.
  eng::Button* button = FindButtonAnywhere(a[1], within, true);
  if (!button) Fail("no visible button bound to " + a[1]);
  eng::Rect r = button->LocalRect();
  Tap(button->LocalToWorldPoint({r.x + r.w / 2, r.y + r.h / 2}));
}

// Finding nothing is an answer here, printed as null, so a script can test for a button without
// ending its run. A NODE that does not exist still fails.
void Driver::CmdButton(const std::vector<std::string>& a) {
  if (a.size() != 2 && a.size() != 3) Fail("usage: button HANDLER [NODE]");
  Node* within = a.size() == 3 ? NodeOrFail(a[2]) : nullptr;
  eng::Button* button = FindButtonAnywhere(a[1], within, false);
  if (!button) {
    Print("null");
    return;
  }
  eng::JsonObject o;
  o.Add("visible", button->Visible()).Add("interactable", button->interactable());
  Print(o.str());
}

// The x and y printed are the node's own position, worldX and worldY the resolved one. Only the
// horizontal scale is given, and the children are the direct ones alone.
void Driver::CmdNode(const std::vector<std::string>& a) {
  if (a.size() != 2) Fail("usage: node NODE");
  Node* node = NodeOrFail(a[1]);
  Vec2 world = node->WorldPosition();
  std::vector<std::string> kids;
  for (const auto& child : node->children()) kids.push_back(child->name());
  eng::JsonObject o;
  o.Add("name", node->name())
      .Add("active", node->ActiveInHierarchy())
      .Add("x", node->position().x)
      .Add("y", node->position().y)
      .Add("worldX", world.x)
      .Add("worldY", world.y)
      .Add("scale", node->scale().x)
      .Add("rotation", node->rotation())
      .Add("alpha", node->DrawnAlpha())
      .Add("text", TextOf(node))
      .AddRaw("children", eng::JsonStringArray(kids));
  Print(o.str());
}

void Driver::CmdState() {
  auto& scenes = Engine::Get().scenes();
  eng::JsonObject o;
  o.Add("scene", scenes.currentName());
  // Whether the store holds writes the disk refused, how many wait, and how many were refused.
  const eng::PreferenceStore& prefs = Engine::Get().prefs();
  o.Add("savingFailed", prefs.SavingFailed());
  o.Add("pendingWrites", static_cast<int64_t>(prefs.PendingWrites()));
  o.Add("refusedWrites", static_cast<int64_t>(prefs.RefusedWrites()));
  // Scenes without such a node print just the fields above. Its inspectable behaviours all write
  // into the same object, so their field names must not clash with each other or with those above.
  if (Node* controller = scenes.FindTopmost("GameController")) {
    for (const auto& b : controller->behaviours())
      if (auto* inspectable = dynamic_cast<const eng::Inspectable*>(b.get()))
        inspectable->WriteState(o);
  }
  Print(o.str());
}

void Driver::CmdPref(const std::vector<std::string>& a) {
  auto& prefs = Engine::Get().prefs();
  if (a.size() == 3 && a[1] == "get") {
    auto v = prefs.Get(a[2]);
    // A missing key prints null without quotes, which keeps it apart from a stored string "null",
    // printed with them.
    Print(v ? PrefJson(*v) : "null");
  } else if (a.size() == 3 && a[1] == "del") {
    prefs.DeleteKey(a[2]);
  } else if (a.size() >= 4 && a[1] == "set") {
    const std::string& type = a[3];
    if (type == "int") {
      double v = Number(a, 4, "int value");
      // A double holds every 32-bit integer exactly, so the test loses nothing: 2.5 and 2147483648
      // are both refused before the cast.
      if (v != std::floor(v) || v < INT32_MIN || v > INT32_MAX) Fail("not a 32-bit int: " + a[4]);
      prefs.SetInt(a[2], static_cast<int32_t>(v));
    } else if (type == "float") {
      prefs.SetFloat(a[2], static_cast<float>(Number(a, 4, "float value", kMaxFloat)));
    } else if (type == "string") {
      // The value is the rest of the line as written, so texts with spaces survive.
      std::string value = RestAfter(currentLine_, 4);
      // With nothing after the type this stores an empty string, whereas int and float fail on a
      // missing value.
      prefs.SetString(a[2], value);
    } else {
      Fail("pref type must be int, float or string");
    }
  } else {
    Fail("usage: pref get KEY | pref set KEY int|float|string VALUE | pref del KEY");
  }
}

void Driver::CmdAds(const std::vector<std::string>& a) {
  auto* network = services::AdNetworkControl::Current();
  // The bare query works even without a network, giving zero counts and a null "showing"; the
  // commands below need one.
  if (a.size() == 1) {
    eng::JsonObject shown;
    std::string showing;
    for (const char* format : {"interstitial", "rewarded", "appopen"})
      shown.Add(format, network ? network->ShownCount(format) : 0);
    if (network) showing = network->Showing();
    eng::JsonObject o;
    if (showing.empty())
      o.AddNull("showing");
    else
      o.Add("showing", showing);
    o.AddRaw("shown", shown.str());
    Print(o.str());
    return;
  }
  if (!network) Fail("no advert network is installed");
  if (a.size() == 3 && a[1] == "fill" && (a[2] == "on" || a[2] == "off")) {
    network->SetFill(a[2] == "on");
  } else if (a.size() == 2 && a[1] == "finish") {
    // Finish, like Skip below, returns false when there is nothing to close, and the script then
    // stops instead of running on out of step with the app.
    if (!network->Finish()) Fail("no full-screen advert on screen");
  } else if (a.size() == 2 && a[1] == "skip") {
    if (!network->Skip()) Fail("no full-screen advert on screen");
  } else {
    Fail("usage: ads | ads fill on|off | ads finish | ads skip");
  }
}

// Reading also empties the record, so each call reports only what has happened since the previous
// one.
void Driver::CmdDrain(const std::string& what) {
  auto& engine = Engine::Get();
  if (what == "toasts") {
    Print(eng::JsonStringArray(eng::journal::TakeToasts()));
  } else if (what == "events") {
    Print(eng::JsonArray(eng::journal::TakeEvents()));
  } else if (what == "sounds") {
    // Only the null audio device keeps a list of played sounds; with another device the cast gives
    // null and an empty list is printed. Vibrations work the same way with the recording device.
    auto* audio = dynamic_cast<eng::NullAudioDevice*>(&engine.audio());
    std::vector<std::string> names;
    if (audio) {
      for (const auto& path : audio->played) {
        size_t slash = path.rfind('/');
        // Only the part after the last slash is kept, so "a/b/click" is printed as "click".
        names.push_back(slash == std::string::npos ? path : path.substr(slash + 1));
      }
      audio->played.clear();
    }
    Print(eng::JsonStringArray(names));
  } else {
    auto* device = dynamic_cast<eng::RecordingDeviceServices*>(&engine.device());
    std::vector<std::string> ms;
    if (device) {
      for (long v : device->vibrations) ms.push_back(std::to_string(v));
      device->vibrations.clear();
    }
    Print(eng::JsonArray(ms));
  }
}

}  // namespace automation
