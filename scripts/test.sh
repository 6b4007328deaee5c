#!/usr/bin/env bash
# Builds the book and its web edition and runs the whole test suite (the web edition's
# in headless Chromium), builds the optimised configuration with its tests, then runs the
# suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then replays every fuzz target over its seed corpus and every input that ever crashed it
# (built with clang; scripts/fuzz.sh fuzzes).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
# The options are given every time: the same build folder may hold a play.sh build.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPB_BUILD_TESTS=ON \
  -DPB_BUILD_BENCH=ON -DPB_BUILD_ASSETS=ON
cmake --build build -j "$jobs"
# The web edition, for the browser tests (web_browser_*) among the rest.
bash scripts/web.sh --build
ctest --test-dir build --output-on-failure --no-tests=error -j "$jobs"

# The optimised configuration that the benchmarks use, with the tests, built only, so that
# every configuration the README names keeps building (GCC warns differently at -O3).
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPB_BUILD_TESTS=ON \
  -DPB_BUILD_BENCH=ON -DPB_BUILD_ASSETS=OFF -DPB_ASSET_DIR="$PWD/build/assets"
cmake --build build-release -j "$jobs"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPB_SANITIZE=ON -DPB_BUILD_TESTS=ON \
  -DPB_BUILD_BENCH=OFF -DPB_BUILD_ASSETS=OFF -DPB_ASSET_DIR="$PWD/build/assets"
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure --no-tests=error -j "$jobs"

# The fuzz targets (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in their own
# build folder: each runs once over fuzz/corpus/NAME and fuzz/crashes/NAME.
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j "$jobs"
ctest --test-dir build-fuzz --output-on-failure --no-tests=error -j "$jobs"
