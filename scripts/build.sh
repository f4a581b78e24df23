#!/usr/bin/env bash
# Configures and builds the project into build/ (set BUILD_DIR to change it). SANITIZE=1 builds with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
sanitize=OFF
if [ "${SANITIZE:-}" = "1" ]; then
  sanitize=ON
  build="${BUILD_DIR:-$here/build-asan}"
else
  build="${BUILD_DIR:-$here/build}"
fi
bash "$here/scripts/setup.sh"
werror=OFF
flags="-O2 -g -DNDEBUG"
# CI treats warnings as errors and builds without debug information, which compiles much faster.
if [ "${CI:-}" = "true" ]; then
  werror=ON
  flags="-O2 -DNDEBUG"
fi
# Sanitizer reports need line numbers; -O1 keeps the instrumented build quick enough to test.
if [ "$sanitize" = "ON" ]; then
  flags="-O1 -g"
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" -DPUZZLE_WERROR="$werror" \
  -DPUZZLE_SANITIZE="$sanitize" >/dev/null
cmake --build "$build" -- -j"${JOBS:-$(nproc)}"
