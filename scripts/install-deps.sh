#!/usr/bin/env bash
# Installs every Debian package the build, the asset generator and the tests need.
#   scripts/install-deps.sh                 the Debian packages
#   scripts/install-deps.sh --lighthouse    and the web audit's npm packages, as pinned in
#                                           bench/web/lighthouse/package-lock.json
set -euo pipefail
cd "$(dirname "$0")/.."

lighthouse=0
[ "${1:-}" = "--lighthouse" ] && lighthouse=1

install_lighthouse() {
  if [ "$lighthouse" -eq 1 ] && [ ! -x bench/web/lighthouse/node_modules/.bin/lighthouse ]; then
    npm ci --prefix bench/web/lighthouse --no-audit --no-fund
  fi
}

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libvorbis-dev libogg-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  openjdk-17-jdk-headless
  python3 python3-cairo python3-pil python3-numpy python3-brotli
  espeak-ng sox libsox-fmt-all vorbis-tools ffmpeg
  fonts-liberation fonts-comic-neue
  xvfb xauth mesa-utils libgl1-mesa-dri
  nlohmann-json3-dev
  clang libclang-rt-14-dev
  emscripten libstb-dev nodejs node-acorn
  chromium chromium-driver python3-selenium
  libwebkit2gtk-4.1-dev libgtk-3-dev libx11-dev libxtst-dev
  desktop-file-utils appstream lintian dpkg-dev file fakeroot man-db
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  install_lighthouse
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
install_lighthouse
