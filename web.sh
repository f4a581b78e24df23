#!/usr/bin/env bash
# The game in a web browser.
#   ./web.sh           builds the page into build-web/site (a folder of static files)
#   ./web.sh --serve   builds it and serves it on http://localhost:8080 (PORT to change)
#   ./web.sh --test    builds it and runs the browser test in headless chromium
# The WebAssembly libraries are built once into $PUZZLE_WEB_CACHE (~/.cache/puzzle-games-web).
# WEB_OPT sets the game's optimisation level (-O2; -Os gave a 6% smaller module and no faster start).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="${WEB_BUILD_DIR:-$here/build-web}"
jobs="${WEB_JOBS:-8}"
mode="${1:-build}"
case "$mode" in build | --serve | --test) ;; *) echo "usage: ./web.sh [--serve|--test]" >&2; exit 2 ;; esac

prefix="$(bash "$here/scripts/web_deps.sh" | tail -1)"
export NODE_PATH=/usr/share/nodejs

# The sound clips are made by a host tool; the page carries what it wrote into assets/.
bash "$here/scripts/setup.sh"
cmake -S "$here" -B "$out/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPUZZLE_TESTS=OFF >/dev/null
cmake --build "$out/host" --target sounds -- -j"$jobs" >/dev/null

flags="${WEB_OPT:--O2} -DNDEBUG -fexceptions"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" emcmake cmake -S "$here" -B "$out/wasm" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="$flags" -DCMAKE_EXE_LINKER_FLAGS="${WEB_OPT:--O2} -fexceptions" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DPUZZLE_TESTS=OFF \
  -DPUZZLE_WERROR="$werror" >/dev/null
cmake --build "$out/wasm" -- -j"$jobs"
rm -rf "$out/site"
cp -r "$out/wasm/site" "$out/site"
# The licences of the libraries and fonts the page carries.
mkdir -p "$out/site/licenses"
cp "$prefix"/licenses/* "$out"/wasm/fonts/LICENSE-*.txt "$out/site/licenses/"
echo "The page is in $out/site"

case "$mode" in
  --serve)
    port="${PORT:-8080}"
    echo "Serving on http://localhost:$port/ (Ctrl-C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out/site"
    ;;
  --test)
    exec bash "$here/web/test/run.sh" "$out/site"
    ;;
esac
