#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; does nothing when all are present.
set -euo pipefail

# python3 (with its sqlite3 module) runs the kill harness, and a C compiler builds its write layer.
PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache lld
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libsqlite3-dev libfontconfig-dev
  fonts-dejavu-core fonts-noto-cjk fonts-noto-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth imagemagick
  python3
)
# The sanitizer and fuzz build (SANITIZE=1, scripts/fuzz.sh) also needs clang and its sanitizer and
# libFuzzer runtimes.
if [ "${PUZZLE_FUZZ:-}" = "1" ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
