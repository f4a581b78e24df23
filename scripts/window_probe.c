// A measuring aid preloaded into the game by scripts/window_figures.sh: prints when the first frame
// reaches the screen, counted from LAUNCH_NS (CLOCK_REALTIME nanoseconds taken just before the
// launch); with PROBE_EXIT set it ends the process there, with PROBE_COUNT it prints how many
// frames were presented in all.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static int presents;

static void Presented(void) {
  ++presents;
  if (presents != 1) return;
  const char* launch = getenv("LAUNCH_NS");
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  long long ns = (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
  if (launch) fprintf(stderr, "first-present-ms %.1f\n", (ns - atoll(launch)) / 1e6);
  if (getenv("PROBE_EXIT")) _exit(0);
}

static void* Next(const char* name) { return dlsym(RTLD_NEXT, name); }

void SDL_RenderPresent(void* renderer) {
  static void (*real)(void*);
  if (!real) real = (void (*)(void*))Next("SDL_RenderPresent");
  real(renderer);
  Presented();
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int n) {
  static int (*real)(void*, const void*, int);
  if (!real) real = (int (*)(void*, const void*, int))Next("SDL_UpdateWindowSurfaceRects");
  int rc = real(window, rects, n);
  Presented();
  return rc;
}

__attribute__((destructor)) static void Report(void) {
  if (getenv("PROBE_COUNT")) fprintf(stderr, "presents %d\n", presents);
}
