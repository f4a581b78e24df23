#!/usr/bin/env bash
# Configures and builds the project into build/ (set BUILD_DIR to change it).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
bash "$here/scripts/setup.sh"
werror=OFF
type=RelWithDebInfo
# CI builds without debug information, which halves the compile time, and treats warnings as errors.
if [ "${CI:-}" = "true" ]; then
  werror=ON
  type=Release
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DPUZZLE_WERROR="$werror" >/dev/null
cmake --build "$build" -- -j"$(nproc)"
