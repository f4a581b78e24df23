#!/usr/bin/env bash
# Builds the game and starts it in a window. Extra arguments go to the game (see README).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/scripts/build.sh"
exec "${BUILD_DIR:-$here/build}/puzzle-games" "$@"
