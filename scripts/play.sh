#!/usr/bin/env bash
# Installs what is missing, builds the book and opens it in a window. Without a
# display it takes a headless tour of the screens instead and says where it went.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Only the program is built; the folder keeps the options test.sh set.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target picturebook
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: taking a headless tour of the book instead."
  exec ./build/picturebook --tour "$PWD/tour"
fi
exec ./build/picturebook "$@"
