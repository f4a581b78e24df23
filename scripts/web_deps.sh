#!/usr/bin/env bash
# Builds the browser build's libraries (SDL2, FreeType, HarfBuzz, SDL2_ttf, SDL2_image, SDL2_mixer,
# SQLite) for WebAssembly from Debian's own source packages, once, into a cache outside the work tree
# ($PUZZLE_WEB_CACHE, default ~/.cache/puzzle-games-web). Installs emscripten and the other Debian
# tools the web build and its browser test need. Prints the install prefix on its last line.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
cache="${PUZZLE_WEB_CACHE:-$HOME/.cache/puzzle-games-web}"
prefix="$cache/prefix"
src="$cache/src"
jobs="${WEB_JOBS:-$(nproc)}"
# The results of the libraries' CMake checks under emcc, one file per library: each check is a
# compile and link through emcc, over a second apiece, and SDL2 alone runs some three hundred.
# WEB_RECORD_SEEDS=1 writes the file of each library that has none from a full configure (delete
# them all after an emscripten upgrade).
seeds="$here/scripts/web_seeds"

PACKAGES=(emscripten node-acorn dpkg-dev tcl chromium fonttools fontconfig ninja-build cmake)
SOURCES=(libsdl2 freetype harfbuzz libsdl2-ttf libsdl2-image libsdl2-mixer sqlite3)

# The browser test installs puppeteer-core with npm; a Node.js from elsewhere may bring its own.
command -v npm >/dev/null || PACKAGES+=(npm)

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
updated=0
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  $SUDO apt-get update -qq
  updated=1
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

# Debian's node-acorn lives where the emscripten tools look only with this.
export NODE_PATH=/usr/share/nodejs

# The libraries are rebuilt whenever this script, a seed file or emscripten changes.
recipe=$( (cat "$0" "$seeds"/*.cmake 2>/dev/null; dpkg-query -W emscripten) | sha256sum | cut -c1-16)
stamp="$prefix/.built-$recipe"
if [ -f "$stamp" ]; then
  echo "$prefix"
  exit 0
fi

# Source packages come from the same archive as the binary ones, through a deb-src entry.
if ! apt-get indextargets --format '$(IDENTIFIER)' 2>/dev/null | grep -qx Sources; then
  list=/etc/apt/sources.list.d/puzzle-games-web-src.sources
  echo "Adding a deb-src entry: $list" >&2
  suites=$(. /etc/os-release && echo "$VERSION_CODENAME $VERSION_CODENAME-updates")
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\n%s\n' \
    "$suites" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" | $SUDO tee "$list" >/dev/null
  updated=0
fi
[ "$updated" -eq 1 ] || $SUDO apt-get update -qq

mkdir -p "$src"
cd "$src"
for pkg in "${SOURCES[@]}"; do
  if ! compgen -G "${pkg}_*.dsc" >/dev/null; then
    echo "Fetching the source of $pkg" >&2
    apt-get source -qq --download-only "$pkg" >&2
  fi
done
# A fresh unpack each time keeps a half-built tree from an interrupted run out of the way.
unpack() {
  local pkg=$1 dsc dir
  dsc=$(ls "${pkg}"_*.dsc | sort | tail -1)
  dir="$src/unpacked/$pkg"
  rm -rf "$dir"
  mkdir -p "$src/unpacked"
  dpkg-source --no-check -x "$dsc" "$dir" >/dev/null
  echo "$dir"
}

rm -rf "$prefix"
mkdir -p "$prefix"
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_C_FLAGS="-O2" -DCMAKE_CXX_FLAGS="-O2")

# Check results are the cache's internal entries without a path in them; the rest (compiler,
# packages found, the project's own) is worked out afresh each time.
record_seeds() {
  local name=$1 dir=$2 found
  found=$(grep -E '^[A-Za-z][A-Za-z0-9_]*:INTERNAL=[^/]*$' "$dir/_web/CMakeCache.txt" |
    grep -vE '^(CMAKE_|FIND_PACKAGE_MESSAGE_|PC_|pkgcfg_|SDL2_|harfbuzz_|freetype_)' || true)
  [ -n "$found" ] || return 0
  mkdir -p "$seeds"
  {
    echo "# The results of $name's CMake checks under Debian's emscripten (scripts/web_deps.sh)."
    sed -E 's/^([^:]+):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/' <<<"$found"
  } >"$seeds/$name.cmake"
}

cmake_build() {
  local name=$1 dir=$2 seed=()
  shift 2
  echo "Building $name for WebAssembly" >&2
  local record=0
  if [ -f "$seeds/$name.cmake" ]; then
    seed=(-C "$seeds/$name.cmake")
  elif [ "${WEB_RECORD_SEEDS:-}" = "1" ]; then
    record=1
  fi
  emcmake cmake "${seed[@]}" -S "$dir" -B "$dir/_web" "${common[@]}" "$@" >"$dir/_web.log" 2>&1 ||
    { tail -30 "$dir/_web.log" >&2; exit 1; }
  if [ "$record" = 1 ]; then record_seeds "$name" "$dir"; fi
  cmake --build "$dir/_web" -j"$jobs" >>"$dir/_web.log" 2>&1 || { tail -30 "$dir/_web.log" >&2; exit 1; }
  cmake --install "$dir/_web" >>"$dir/_web.log" 2>&1 || { tail -30 "$dir/_web.log" >&2; exit 1; }
}

cmake_build SDL2 "$(unpack libsdl2)" -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF

cmake_build FreeType "$(unpack freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

cmake_build HarfBuzz "$(unpack harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
  -DHB_BUILD_TESTS=OFF

cmake_build SDL2_ttf "$(unpack libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
  -DSDL2TTF_SAMPLES=OFF

# Pictures: SVG (nanosvg) and PNG (stb_image; saving through the bundled miniz).
image_off=()
for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV; do
  image_off+=("-DSDL2IMAGE_$f=OFF")
done
cmake_build SDL2_image "$(unpack libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_SAMPLES=OFF \
  "${image_off[@]}"

# Its CMake build installs no pkg-config file for a static library; the project asks pkg-config.
cat >"$prefix/lib/pkgconfig/SDL2_image.pc" <<PC
prefix=$prefix
Name: SDL2_image
Description: image loading library for SDL2 (SVG and PNG)
Version: $(ls "$src"/libsdl2-image_*.dsc | sed 's/.*_\([0-9.]*\).*/\1/' | tail -1)
Requires: sdl2
Libs: -L\${prefix}/lib -lSDL2_image
Cflags: -I\${prefix}/include/SDL2
PC

# Sound: WAV and Ogg Vorbis (stb_vorbis), nothing that needs another library.
cmake_build SDL2_mixer "$(unpack libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB \
  -DSDL2MIXER_WAVE=ON

# SDL2's config names its static library SDL2::SDL2 too; SDL2_ttf's and SDL2_mixer's do not yet.
for lib in SDL2_ttf SDL2_mixer; do
  cat >>"$prefix/lib/cmake/$lib/${lib}Config.cmake" <<CM

# Added by the project's web_deps.sh: the usual name for the static-only build.
if(TARGET $lib::$lib-static AND NOT TARGET $lib::$lib)
  add_library($lib::$lib INTERFACE IMPORTED)
  set_target_properties($lib::$lib PROPERTIES INTERFACE_LINK_LIBRARIES $lib::$lib-static)
endif()
CM
done

# HarfBuzz's config links Threads::Threads without looking for it.
printf '\n# Added by the project'"'"'s web_deps.sh.\nfind_package(Threads REQUIRED)\n' \
  >>"$prefix/lib/cmake/harfbuzz/harfbuzzConfig.cmake"

# SQLite: the amalgamation is made from the source tree with the host's tools, then compiled.
echo "Building SQLite for WebAssembly" >&2
sq="$(unpack sqlite3)"
(cd "$sq" && ./configure --disable-tcl >"$sq/_web.log" 2>&1 && make sqlite3.c >>"$sq/_web.log" 2>&1) ||
  { tail -30 "$sq/_web.log" >&2; exit 1; }
mkdir -p "$prefix/include" "$prefix/lib"
emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DQS=0 \
  -c "$sq/sqlite3.c" -o "$sq/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$sq/sqlite3.o"
cp "$sq/sqlite3.h" "$sq/sqlite3ext.h" "$prefix/include/"

# Licences of what the page ships, beside the libraries.
mkdir -p "$prefix/licenses"
for pkg in "${SOURCES[@]}"; do
  cp "$src/unpacked/$pkg/debian/copyright" "$prefix/licenses/$pkg.copyright"
done
rm -rf "$src/unpacked"
touch "$stamp"
echo "$prefix"
