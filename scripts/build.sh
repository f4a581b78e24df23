#!/usr/bin/env bash
# Configures and builds the project into build/ (set BUILD_DIR to change it).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
bash "$here/scripts/setup.sh"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S "$here" -B "$build" -G Ninja -DPUZZLE_WERROR="$werror" >/dev/null
cmake --build "$build" -- -j"$(nproc)"
