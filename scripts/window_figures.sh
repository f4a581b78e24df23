#!/usr/bin/env bash
# The window's figures in a 540 x 960 window under Xvfb: milliseconds from launch to the first
# presented frame (wall and CPU), CPU of the idle hub with the ready gift's turning shine over 10 s,
# and peak resident memory after opening each hub entry. Needs Xvfb, xdotool and imagemagick.
# usage: scripts/window_figures.sh [BINARY] [RUNS]   (DISPLAY_NUM=N picks the Xvfb display, 47)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$here/build/puzzle-games}"
runs="${2:-7}"
num="${DISPLAY_NUM:-47}"
work="$(mktemp -d)"
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb ":$num" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=":$num" SDL_AUDIODRIVER=dummy
gcc -O2 -shared -fPIC -o "$work/probe.so" "$here/scripts/window_probe.c" -ldl

# An install that has been opened before, its gift ready (the value goes in while the game is
# killed, so no flush of the running count overwrites it).
ready() { printf 'wait 3\npref set KEY_ONLINE_TIME_FOR_GIFT float 700\nkill\n' |
  "$bin" --headless --data-dir "$1" >/dev/null; }
ready "$work/data"

echo "first presented frame (ms after launch: wall, CPU):"
for _ in $(seq "$runs"); do
  LAUNCH_NS=$(date +%s%N) PROBE_EXIT=1 LD_PRELOAD="$work/probe.so" \
    /usr/bin/time -f "cpu %U %S" "$bin" --data-dir "$work/data" --size 540x960 2>&1 |
    awk '/first-present-ms/ {w=$2} /^cpu/ {printf "  %s %.0f\n", w, ($2+$3)*1000}'
done

echo "idle hub, gift ready (% of one core over 10 s):"
for _ in $(seq 3); do
  ready "$work/data"
  "$bin" --data-dir "$work/data" --size 540x960 >/dev/null 2>&1 &
  pid=$!
  sleep 5
  t0=$(awk '{print $14+$15}' "/proc/$pid/stat")
  sleep 10
  t1=$(awk '{print $14+$15}' "/proc/$pid/stat")
  echo "  $(( (t1 - t0) * 100 / ($(getconf CLK_TCK) * 10) ))"
  kill "$pid"; wait "$pid" 2>/dev/null || true
done

echo "peak resident memory (MB) after opening each hub entry (window points):"
for entry in "hub 0 0" "block 145 302" "drop 394 302" "slide 145 496" "ballsort 394 496" \
  "dice 269 689"; do
  set -- $entry
  dir="$work/mem-$1"
  printf 'wait 3\nkill\n' | "$bin" --headless --data-dir "$dir" >/dev/null
  "$bin" --data-dir "$dir" --size 540x960 >/dev/null 2>&1 &
  pid=$!
  sleep 5
  if [ "$2" != 0 ]; then
    xdotool mousemove --window "$(xdotool search --pid "$pid" | tail -1)" "$2" "$3" click 1
    sleep 6
  fi
  echo "  $1 $(awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status")"
  kill "$pid"; wait "$pid" 2>/dev/null || true
done
