#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, with the address and undefined-behaviour sanitizers)
# and runs all six at once for SECONDS each (default 60). Seeds: the shipped level files,
# fuzz/corpus/prefs (for the store, and for the stored values in a replay's header),
# fuzz/corpus/replay and the catalogs the build compiled; what the runs find is kept in
# build/fuzz/corpus for the next run, and each run's log in build/fuzz/logs. Exits non-zero when a target finds a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-8}"

declare -A seeds=(
  [prefs_fuzz]=fuzz/corpus/prefs
  [level_parse_fuzz]=data/levels
  [level_validate_fuzz]=data/levels
  [replay_fuzz]=fuzz/corpus/replay
  [replay_header_fuzz]=fuzz/corpus/prefs
  [catalog_fuzz]=build/fuzz/share/locale
)
mkdir -p build/fuzz/logs
pids=()
targets=(prefs_fuzz level_parse_fuzz level_validate_fuzz replay_fuzz replay_header_fuzz catalog_fuzz)
for target in "${targets[@]}"; do
  corpus="build/fuzz/corpus/$target"
  mkdir -p "$corpus"
  # The memory limit also catches a small input that makes a parser take gigabytes.
  ./build/fuzz/fuzz/"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/logs/$target-" "$corpus" "${seeds[$target]}" \
    >"build/fuzz/logs/$target.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!pids[@]}"; do
  target="${targets[$i]}"
  if wait "${pids[$i]}"; then
    runs=$(grep -ao 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/logs/$target.log" | grep -o '[0-9]*$' || true)
    echo "$target: ${runs:-?} runs in ${seconds} s, no fault"
  else
    status=1
    echo "$target: FAULT FOUND (build/fuzz/logs/$target.log):"
    tail -n 40 "build/fuzz/logs/$target.log"
  fi
done
exit "$status"
