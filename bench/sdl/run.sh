#!/usr/bin/env bash
# Frame-time benchmark of the SDL backend: the composed scene in a window on a virtual
# display (Xvfb, Mesa's OpenGL, vsync off) and with SDL's software renderer, each beside
# its baseline of the same SDL calls issued directly.
#   bench/sdl/run.sh [BUILD_DIR] [extra bench_sdl_scene arguments]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
shift || true
cmake --build "$build" --target bench_sdl_scene >/dev/null
bench="$build/bench_sdl_scene"

# A display number that nobody uses.
display=99
while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do
  display=$((display + 1))
done
Xvfb ":${display}" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display}" ] && break
  sleep 0.1
done

echo "== window on Xvfb :${display} (Mesa OpenGL, vsync off)"
DISPLAY=":${display}" SDL_AUDIODRIVER=dummy "$bench" --window "$@" 2>&1 | grep -v '^ALSA'
echo
echo "== software renderer, offscreen (the screenshot path)"
SDL_VIDEODRIVER=dummy "$bench" --software --frames 30 --rounds 4 "$@"
