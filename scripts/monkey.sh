#!/usr/bin/env bash
# The long random-input run: at least a million random input events over every screen,
# against the AddressSanitizer and UndefinedBehaviorSanitizer build, several runs at once.
# Prints the events driven, the screens reached, and the crashes, sanitizer reports, hangs
# (a run killed after its time limit) and frozen screens (a screen that answers none of
# the touches it gets for 30 s of virtual time) it found; exits 1 when it found any.
# Not part of the test command (scripts/test.sh runs a few seconds of the same kind).
#
#   scripts/monkey.sh [EVENTS] [JOBS]      # 1000000 events, 4 runs at once by default
#
# The scripts of the runs that show a fault are left in build-sanitize/monkey/, to be
# run again with `build-sanitize/picturebook --headless --script FILE --trace -`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

events=${1:-1000000}
jobs=${2:-4}

# The assets come from the optimised build, as in scripts/test.sh.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPB_BUILD_TESTS=ON \
  -DPB_BUILD_BENCH=ON -DPB_BUILD_ASSETS=ON
cmake --build build -j "$jobs" --target assets
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPB_SANITIZE=ON -DPB_BUILD_TESTS=ON \
  -DPB_BUILD_BENCH=OFF -DPB_BUILD_ASSETS=OFF -DPB_ASSET_DIR="$PWD/build/assets"
cmake --build build-sanitize -j "$jobs" --target picturebook robustness_monkey

rm -rf build-sanitize/monkey
mkdir -p build-sanitize/monkey
cd build-sanitize/monkey
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ../robustness_monkey --events "$events" --jobs "$jobs"
