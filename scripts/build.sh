#!/usr/bin/env bash
# Configures and builds the project into build/ (set BUILD_DIR to change it). SANITIZE=1 builds with
# AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/, with clang, so that the same
# tree also holds the libFuzzer targets of fuzz/. Arguments name targets to build (default: all).
#   UNITY=0   one compile per source file (a unity build is the default)
#   JOBS=N    parallel compiles (default: every core)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
sanitize=OFF
if [ "${SANITIZE:-}" = "1" ]; then
  sanitize=ON
  build="${BUILD_DIR:-$here/build-asan}"
  PUZZLE_FUZZ=1 bash "$here/scripts/setup.sh"
else
  build="${BUILD_DIR:-$here/build}"
  bash "$here/scripts/setup.sh"
fi
werror=OFF
flags="-O2 -g -DNDEBUG"
# CI treats warnings as errors and builds without debug information, which compiles much faster.
# (At -O1 GCC 12 takes std::optional members for uninitialised: -O2 it stays.)
if [ "${CI:-}" = "true" ]; then
  werror=ON
  flags="-O2 -DNDEBUG"
fi
extra=()
# Sanitizer reports need line numbers, and line tables alone are far cheaper than full debug
# information; -O1 keeps the instrumented build quick enough to test. The coverage hooks of the
# fuzz targets go into every library, so one build serves the sanitized suite and the fuzzers.
if [ "$sanitize" = "ON" ]; then
  flags="-O1 -gline-tables-only"
  extra=(-DCMAKE_CXX_COMPILER=clang++ -DPUZZLE_FUZZ=ON)
fi
unity=ON
[ "${UNITY:-1}" = "0" ] && unity=OFF
# ccache can reuse compiles that include a precompiled header only with these.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" -DPUZZLE_WERROR="$werror" \
  -DPUZZLE_SANITIZE="$sanitize" -DPUZZLE_UNITY="$unity" "${extra[@]}" >/dev/null
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build "$build" "${targets[@]}" -- -j"${JOBS:-$(nproc)}"
