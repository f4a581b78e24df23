#!/usr/bin/env bash
# Builds everything and runs the whole test suite headless. SANITIZE=1 runs it built with
# AddressSanitizer (leak detection on) and UndefinedBehaviorSanitizer, from build-asan/.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/scripts/build.sh"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
timeout=300
build="${BUILD_DIR:-$here/build}"
if [ "${SANITIZE:-}" = "1" ]; then
  build="${BUILD_DIR:-$here/build-asan}"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  timeout=900
fi
# Test files go under the build folder: runs in other folders of the same machine keep apart.
export TMPDIR="$build/tmp"
mkdir -p "$TMPDIR"
cd "$build"
ctest --output-on-failure -j"${JOBS:-$(nproc)}" --timeout "$timeout"
