#!/usr/bin/env bash
# Runs the browser test on a built page (./web.sh --test): puppeteer-core at its locked version,
# kept in the web cache, drives Debian's chromium. Screenshots and figures go to OUT.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
site="${1:?usage: run.sh SITE_DIR [OUT_DIR]}"
out="${2:-$(dirname "$site")/test}"
cache="${PUZZLE_WEB_CACHE:-$HOME/.cache/puzzle-games-web}"
modules="$cache/npm"

if ! cmp -s "$here/package-lock.json" "$modules/package-lock.json" || [ ! -d "$modules/node_modules" ]; then
  mkdir -p "$modules"
  cp "$here/package.json" "$here/package-lock.json" "$modules/"
  (cd "$modules" && npm ci --no-audit --no-fund --ignore-scripts >&2)
fi
rm -rf "$out"
mkdir -p "$out"
NODE_PATH="$modules/node_modules" exec node "$here/browser_test.cjs" "$site" "$out"
