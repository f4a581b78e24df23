#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer) with
# scripts/build.sh's sanitized build into build-fuzz/ (FUZZ_BUILD_DIR) and runs each on a working
# copy of its corpus in fuzz/corpus/<target>/.
#   scripts/fuzz.sh            every target for FUZZ_RUNS executions (default 10,000,000)
#   scripts/fuzz.sh --short    every target for FUZZ_SECONDS seconds (default 15): the CI form
#   scripts/fuzz.sh --merge    as the default, then folds new coverage back into fuzz/corpus/
# FUZZ_TARGETS picks targets ("fuzz_locale fuzz_settings"); FUZZ_JOBS runs that many at once.
# A crash stops the run; its input is kept in build-fuzz/crashes/.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${FUZZ_BUILD_DIR:-$here/build-fuzz}"
mode="${1:-long}"

targets=(${FUZZ_TARGETS:-$(cd "$here/fuzz" && ls *.cpp | sed 's/\.cpp$//')})
# The sanitized build makes them; FUZZ_BUILD_DIR=build-asan shares the sanitized suite's objects.
SANITIZE=1 BUILD_DIR="$build" JOBS="${BUILD_JOBS:-${JOBS:-8}}" bash "$here/scripts/build.sh" \
  "${targets[@]}"

case "$mode" in
  --short) limit=(-max_total_time="${FUZZ_SECONDS:-15}") ;;
  long | --merge) limit=(-runs="${FUZZ_RUNS:-10000000}") ;;
  *) echo "usage: scripts/fuzz.sh [--short|--merge]" >&2; exit 2 ;;
esac

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p "$build/crashes" "$build/logs"
run_one() {
  local t="$1" seeds="$here/fuzz/corpus/$1" work="$build/corpus/$1"
  mkdir -p "$work" "$seeds"
  cp -n "$seeds"/* "$work"/ 2>/dev/null || true
  local log="$build/logs/$t.log"
  if ! "$build/$t" "${limit[@]}" -close_fd_mask=2 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/crashes/$t-" "$work" >"$log" 2>&1; then
    echo "$t: FAILED (see $log)"
    tail -40 "$log"
    return 1
  fi
  local runs
  runs=$(grep -oE 'Done [0-9]+ runs|#[0-9]+' "$log" | tail -1 | grep -oE '[0-9]+')
  echo "$t: ${runs:-?} executions, no failure"
  if [ "$mode" = "--merge" ]; then
    "$build/$t" -merge=1 -close_fd_mask=2 "$seeds" "$work" >/dev/null 2>&1
  fi
}
export -f run_one
export build here mode
export limit_str="${limit[*]}"
status=0
if [ "${FUZZ_JOBS:-1}" -gt 1 ]; then
  printf '%s\n' "${targets[@]}" |
    xargs -P "$FUZZ_JOBS" -I{} bash -c 'limit=($limit_str); run_one {}' || status=1
else
  for t in "${targets[@]}"; do run_one "$t" || status=1; done
fi
exit $status
