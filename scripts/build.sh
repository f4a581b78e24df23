#!/usr/bin/env bash
# Configures and builds the project into build/ (set BUILD_DIR to change it).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
bash "$here/scripts/setup.sh"
werror=OFF
flags="-O2 -g -DNDEBUG"
# CI treats warnings as errors and builds without debug information, which compiles much faster.
if [ "${CI:-}" = "true" ]; then
  werror=ON
  flags="-O2 -DNDEBUG"
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" -DPUZZLE_WERROR="$werror" >/dev/null
cmake --build "$build" -- -j"$(nproc)"
