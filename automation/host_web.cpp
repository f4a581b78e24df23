// The browser's main loop: the page's animation frames drive the host, and the page's visibility
// is the app leaving and returning.
#ifdef __EMSCRIPTEN__

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "automation/host.h"
#include "automation/web_bridge.h"

namespace automation {

namespace {

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* host) {
  static_cast<Host*>(host)->Pause(event->hidden != 0);
  return EM_FALSE;
}

}  // namespace

int Host::RunWindowLoop() {
  web::Attach(*this);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
  lastFrameMs_ = emscripten_get_now();
  // Does not return: the page calls BrowserFrame once per animation frame from now on.
  emscripten_set_main_loop_arg([](void* host) { static_cast<Host*>(host)->BrowserFrame(); }, this,
                               0, 1);
  return 0;
}

void Host::BrowserFrame() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  if (quitRequested_) {
    emscripten_cancel_main_loop();
    Pause(true);  // the store writes what is pending
    web::Quit();
    return;
  }
  double now = emscripten_get_now();
  // A tab that was hidden gets no frames; its first frame back counts as one short frame.
  float dt = static_cast<float>(std::min((now - lastFrameMs_) / 1000.0, 0.1));
  lastFrameMs_ = now;
  uint64_t drawn = drawnRevision_;
  Step(dt);
  web::RecordFrame(emscripten_get_now() - now, drawnRevision_ != drawn);
}

}  // namespace automation

#endif
