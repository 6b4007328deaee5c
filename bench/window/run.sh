#!/usr/bin/env bash
# Frame times and memory of the book in a window: the whole automatic story and every
# game, played by a script of real input events, on a virtual display of its own (Xvfb,
# Mesa's OpenGL, as a user's first run would draw). Prints the median, 99th percentile and
# worst frame, the worst frame at each screen change, and the peak resident memory against
# what the process held during the splash's first seconds. Takes about eight minutes.
#   bench/window/run.sh [BUILD_DIR] [SCRIPT] [picturebook options...]
# (`--decode-threads 0` measures decoding on the frame, for comparison.)
# With BENCH_KEEP=DIR the frame log, the memory samples and the book's log are kept there.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
script=${2:-bench/window/story-and-games.txt}
shift 2 || shift $# || true
cmake --build "$build" --target picturebook >/dev/null

work=$(mktemp -d)
trap 'kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
# Xvfb picks a free display itself and writes its number.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
display=":$(cat "$work/display")"

# The sound goes to SDL's dummy device: it is mixed as it would be, and heard by nobody.
# Mesa gets an empty shader cache of its own, so that every run draws as a user's first
# run does: each shader the driver needs is compiled then, none comes from an earlier run.
DISPLAY="$display" SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work" \
  MESA_SHADER_CACHE_DIR="$work/shader-cache" \
  "$build/picturebook" --script "$script" --frame-log "$work/frames.log" "$@" \
  2>"$work/stderr.log" &
book=$!
start=$(date +%s.%N)
# Resident memory four times a second: "seconds RSS_kB HWM_kB".
while kill -0 "$book" 2>/dev/null; do
  status=$(cat "/proc/$book/status" 2>/dev/null) || break
  rss=$(awk '/^VmRSS:/ {print $2}' <<<"$status")
  hwm=$(awk '/^VmHWM:/ {print $2}' <<<"$status")
  [ -n "$rss" ] && echo "$(echo "$(date +%s.%N) - $start" | bc) $rss $hwm" >>"$work/memory.log"
  sleep 0.25
done
wait "$book" || { echo "the book failed:"; cat "$work/stderr.log"; exit 1; }

if [ -n "${BENCH_KEEP:-}" ]; then
  mkdir -p "$BENCH_KEEP"
  cp "$work/frames.log" "$work/memory.log" "$work/stderr.log" "$BENCH_KEEP/"
fi
python3 bench/window/report.py "$work/frames.log" "$work/memory.log"
