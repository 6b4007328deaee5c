#!/usr/bin/env bash
# The web edition's benchmark: the drawing benchmark's scene in headless Chromium beside
# the desktop window's (bench_sdl_scene on Xvfb, Mesa's OpenGL, vsync off) in one run,
# the site's download size and the time from the play button to the first frame.
#   bench/web/run.sh [BUILD_DIR] [BUILD_WEB_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
web=${2:-build-web}
cmake --build "$build" --target bench_sdl_scene >/dev/null
PATH="/usr/bin:$PATH" NODE_PATH="${NODE_PATH:-/usr/share/nodejs}" \
  cmake --build "$web" --target site bench_web_scene >/dev/null

# A display of its own for the desktop window: Xvfb picks a free one and names it.
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$displayfile"' EXIT
for _ in $(seq 100); do
  [ -s "$displayfile" ] && break
  sleep 0.1
done
display=$(head -n 1 "$displayfile")

echo "== desktop window on Xvfb :${display} (Mesa OpenGL, vsync off)"
desktop=$(DISPLAY=":${display}" SDL_AUDIODRIVER=dummy "$build/bench_sdl_scene" --window 2>&1 |
          grep -v '^ALSA')
echo "$desktop"
echo
echo "== web edition in headless Chromium"
figures=$(mktemp)
/usr/bin/python3 bench/web/measure.py --build-web "$web" --json "$figures"
desktop_ms=$(echo "$desktop" | sed -n 's/^engine   frame: \([0-9.]*\) ms.*/\1/p')
web_ms=$(/usr/bin/python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['webFrameMs'])" "$figures")
rm -f "$figures"
echo
/usr/bin/python3 -c "import sys; d, w = map(float, sys.argv[1:]); print(f'ratio web / desktop window frame: {w / d:.2f}x ({w:.3f} ms / {d:.3f} ms)')" "$desktop_ms" "$web_ms"
