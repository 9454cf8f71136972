#!/usr/bin/env bash
# Runs every fuzz harness of a ZENDRILO_FUZZ build for the given number of seconds, all at
# once, each from its committed seeds plus what earlier runs found (kept in the build tree).
#   tests/fuzz/run_fuzzers.sh BUILD_DIR SECONDS
set -uo pipefail
build=$1
seconds=$2
here="$(cd "$(dirname "$0")" && pwd)"

# name, longest input tried
harnesses=(
  "picture 20000"
  "preferences 1024"
  "script 4096"
  "saved_game 4096"
  "high_score 1100"
  "player_bundle 16384"
  "help 8192"
)

mkdir -p "$build/fuzz-corpus" "$build/fuzz-logs" "$build/fuzz-artifacts"
pids=()
names=()
for h in "${harnesses[@]}"; do
  read -r name maxlen <<<"$h"
  work="$build/fuzz-corpus/$name"
  mkdir -p "$work"
  # The picture and help files the build made are their readers' real seeds.
  if [ "$name" = picture ]; then cp -f "$build/assets/ZENDRILO.PIC" "$work/built.pic"; fi
  if [ "$name" = help ]; then cp -f "$build/assets/ZENDRILO.HLX" "$work/built.hlx"; fi
  dict=()
  [ -f "$here/$name.dict" ] && dict=(-dict="$here/$name.dict")
  "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len="$maxlen" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/$name-" \
    "${dict[@]}" "$work" "$here/corpus/$name" >"$build/fuzz-logs/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done

passed=0
failed=0
for i in "${!pids[@]}"; do
  name=${names[$i]}
  log="$build/fuzz-logs/$name.log"
  if wait "${pids[$i]}"; then
    passed=$((passed + 1))
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $name: ${runs:-?} inputs in ${seconds} s, no promise broken"
  else
    failed=$((failed + 1))
    echo "fuzz $name: FAILED (input kept under $build/fuzz-artifacts/)"
    tail -n 40 "$log"
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
