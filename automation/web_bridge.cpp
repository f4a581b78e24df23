// The functions the page calls (exported from the WebAssembly module) and the page's own hooks.
#ifdef __EMSCRIPTEN__

#include "automation/web_bridge.h"

#include <SDL.h>
#include <emscripten.h>

#include <sstream>
#include <string>
#include <vector>

#include "automation/driver.h"
#include "automation/host.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/json.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/window.h"

namespace automation::web {

namespace {

struct Bridge {
  Host* host = nullptr;
  std::ostringstream out, err;
  std::unique_ptr<Driver> driver;
  std::vector<double> workMs;  // since the last "frames" query
  int drawn = 0;
  std::string answer;
};

Bridge& B() {
  static Bridge bridge;
  return bridge;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A canvas point as CSS pixels of the page, where pointer events are given.
std::string PagePoint(eng::Vec2 canvas) {
  eng::Window& window = B().host->window();
  eng::Vec2 px = window.CanvasToPixel(canvas);
  int w = 0, h = 0;
  SDL_GetWindowSize(window.sdlWindow(), &w, &h);
  float sx = window.width() > 0 ? static_cast<float>(w) / window.width() : 1.f;
  float sy = window.height() > 0 ? static_cast<float>(h) / window.height() : 1.f;
  return "{\"x\": " + eng::JsonNumber(px.x * sx) + ", \"y\": " + eng::JsonNumber(px.y * sy) + "}";
}

eng::Vec2 Centre(const eng::Node& node) {
  eng::Rect r = node.LocalRect();
  return node.LocalToWorldPoint({r.x + r.w / 2, r.y + r.h / 2});
}

// The page's own queries; false when the line is a driver command.
bool PageQuery(const std::vector<std::string>& a, std::string& answer) {
  auto& scenes = eng::Engine::Get().scenes();
  if (a[0] == "where" && (a.size() == 2 || a.size() == 4)) {
    eng::Node* node = scenes.FindTopmost(a[1]);
    if (!node) {
      answer = "null";
    } else if (a.size() == 4) {
      eng::Vec2 local{std::stof(a[2]), std::stof(a[3])};
      answer = PagePoint(node->LocalToWorldPoint(local));
    } else {
      answer = PagePoint(Centre(*node));
    }
    return true;
  }
  if (a[0] == "where-button" && a.size() == 2) {
    eng::Button* button = FindButtonAnywhere(a[1], nullptr, true);
    answer = button ? PagePoint(Centre(*button)) : "null";
    return true;
  }
  if (a[0] == "frames" && a.size() == 1) {
    std::string list;
    for (double ms : B().workMs) list += (list.empty() ? "" : ", ") + eng::JsonNumber(ms);
    answer = "{\"drawn\": " + std::to_string(B().drawn) + ", \"workMs\": [" + list + "]}";
    B().workMs.clear();
    B().drawn = 0;
    return true;
  }
  return false;
}

}  // namespace

void Attach(Host& host) {
  B().host = &host;
  B().driver = std::make_unique<Driver>(host, B().out, B().err);
}

void RecordFrame(double workMs, bool drew) {
  static bool firstDrawn = false;
  if (drew && !firstDrawn) {
    firstDrawn = true;
    // Navigation to the first picture, on the page's clock.
    EM_ASM({ Module.puzzleFirstFrameMs = performance.now(); });
  }
  // A test reads these a few seconds at a time; an unread list stops growing at a minute's worth.
  if (B().workMs.size() < 3600) B().workMs.push_back(workMs);
  if (drew) ++B().drawn;
}

void Quit() {
  EM_ASM({
    if (Module.onGameQuit) Module.onGameQuit();
  });
}

}  // namespace automation::web

using automation::web::B;

extern "C" {

// The browser's back button.
EMSCRIPTEN_KEEPALIVE void puzzle_back() {
  if (B().host) eng::Engine::Get().input().BackKey();
}

// One query line; the answer stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* puzzle_query(const char* line) {
  auto& b = B();
  b.answer.clear();
  if (!b.host || !line) return "error: not running";
  std::vector<std::string> words = automation::web::Words(line);
  if (words.empty()) return "";
  try {
    if (automation::web::PageQuery(words, b.answer)) return b.answer.c_str();
  } catch (const std::exception& e) {
    b.answer = std::string("error: ") + e.what();
    return b.answer.c_str();
  }
  b.out.str("");
  b.err.str("");
  b.driver->Execute(line);
  b.answer = b.err.str().empty() ? b.out.str() : b.err.str();
  while (!b.answer.empty() && b.answer.back() == '\n') b.answer.pop_back();
  return b.answer.c_str();
}
}

#endif
