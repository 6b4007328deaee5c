#!/usr/bin/env bash
# Runs a fuzz target once over every file of the folders given (its seed corpus and the
# inputs that ever crashed it): the regression suite that ctest runs.
#   fuzz/replay.sh build-fuzz/fuzz_NAME DIR...
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/flags.sh"
target=$1
shift
name=$(basename "$target")
name=${name#fuzz_}
fuzz_flags "$name"

inputs=()
for dir in "$@"; do
  [ -d "$dir" ] || continue
  while IFS= read -r -d '' f; do
    inputs+=("$f")
  done < <(find "$dir" -type f ! -name 'README*' ! -name '.gitkeep' -print0 | sort -z)
done
if [ ${#inputs[@]} -eq 0 ]; then
  echo "replay $name: no inputs in $*"
  exit 0
fi
# Files (not folders) as arguments: libFuzzer runs each once and does not fuzz.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! "$target" "${flags[@]}" "${inputs[@]}" >"$log" 2>&1; then
  cat "$log"
  echo "replay $name: FAILED (${#inputs[@]} inputs)"
  exit 1
fi
echo "replay $name: ${#inputs[@]} inputs passed"
