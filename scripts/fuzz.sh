#!/usr/bin/env bash
# Fuzzes every reader of outside input: builds the targets of fuzz/ with clang into
# build-fuzz/ and runs each for SECONDS (default 600), all in parallel, then prints per
# target the runs, runs per second, edges covered, crashes and where each crashing input
# was saved.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     (targets: fuzz/flags.sh; default all)
#
# Each target starts from its seed corpus (fuzz/corpus/NAME) and what its earlier runs
# learnt (build-fuzz/runs/NAME/corpus). A crash, leak, timeout or excess of memory stops
# the target's run; the input is copied into fuzz/crashes/NAME/, where the test command
# replays it from then on, and the target starts again until its time is up (at most 5
# crashes a target).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds=${1:-600}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: scripts/fuzz.sh [SECONDS] [TARGET...]" >&2
  exit 2
fi
shift $(($# > 0 ? 1 : 0))

source fuzz/flags.sh
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=("${fuzz_targets[@]}")
fi
for t in "${targets[@]}"; do
  if ! printf '%s\n' "${fuzz_targets[@]}" | grep -qx "$t"; then
    echo "fuzz: no target '$t' (targets: ${fuzz_targets[*]})" >&2
    exit 2
  fi
done

bash scripts/install-deps.sh
cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(nproc)"

# Runs one target until its time is up; writes its figures to runs/NAME/summary.
fuzz_one() {
  local name=$1
  local dir="$root/build-fuzz/runs/$name"
  local flags
  fuzz_flags "$name"
  mkdir -p "$dir/corpus" "$dir/artifacts" "$root/fuzz/crashes/$name"
  rm -f "$dir"/log-*.txt
  local start end now runs=0 edges=0 crashes=0 saved=() round=0
  start=$(date +%s)
  end=$((start + seconds))
  while now=$(date +%s) && [ "$now" -lt "$end" ] && [ "$crashes" -lt 5 ]; do
    local log="$dir/log-$round.txt"
    local rc=0
    "$root/build-fuzz/fuzz_$name" "${flags[@]}" -max_total_time=$((end - now)) \
      -print_final_stats=1 -artifact_prefix="$dir/artifacts/" \
      "$dir/corpus" "$root/fuzz/corpus/$name" >"$log" 2>&1 || rc=$?
    local n cov
    n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1 || true)
    runs=$((runs + ${n:-0}))
    cov=$(grep -o 'cov: [0-9]*' "$log" | awk '{print $2}' | sort -n | tail -1 || true)
    if [ -n "$cov" ] && [ "$cov" -gt "$edges" ]; then edges=$cov; fi
    if [ "$rc" -ne 0 ]; then
      crashes=$((crashes + 1))
      local unit
      unit=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)
      if [ -n "$unit" ] && [ -f "$unit" ]; then
        local kept
        kept="$root/fuzz/crashes/$name/$(basename "$unit")"
        cp "$unit" "$kept"
        saved+=("${kept#"$root"/} (log: ${log#"$root"/})")
      else
        saved+=("no input saved (log: ${log#"$root"/})")
      fi
    fi
    round=$((round + 1))
  done
  local elapsed=$(($(date +%s) - start))
  [ "$elapsed" -gt 0 ] || elapsed=1
  {
    echo "$name $runs $((runs / elapsed)) $edges $crashes"
    printf '%s\n' "${saved[@]}"
  } >"$dir/summary"
}

echo "fuzz: ${#targets[@]} targets for ${seconds} s each, in parallel"
pids=()
for t in "${targets[@]}"; do
  fuzz_one "$t" &
  pids+=($!)
done
for p in "${pids[@]}"; do
  wait "$p"
done

total_crashes=0
printf '\n%-14s %12s %10s %8s %8s  %s\n' target runs runs/s edges crashes "crashing input"
for t in "${targets[@]}"; do
  summary="build-fuzz/runs/$t/summary"
  read -r name runs rate edges crashes <"$summary"
  first=$(sed -n 2p "$summary")
  printf '%-14s %12s %10s %8s %8s  %s\n' "$name" "$runs" "$rate" "$edges" "$crashes" "${first:--}"
  sed -n '3,$p' "$summary" | sed 's/^/                                                         /'
  total_crashes=$((total_crashes + crashes))
done
if [ "$total_crashes" -gt 0 ]; then
  echo "fuzz: $total_crashes crashing inputs, kept in fuzz/crashes/ (scripts/test.sh replays them)"
  exit 1
fi
echo "fuzz: no crash"
