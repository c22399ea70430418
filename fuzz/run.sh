#!/usr/bin/env bash
# Builds the fuzz targets (preset `fuzz`) and runs each on a copy of its
# seed corpus for a bounded time; fails on any finding and keeps the input
# that shows it in build/<preset>/findings. Says which target starts when, and
# prints the executions per target.
#
#   fuzz/run.sh [-t seconds per target] [-j targets at once] [-p preset] [target...]
#
# The preset `fuzz-portable` builds the line reader's target over the plain
# scans of bytes16.h.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
jobs=1
preset=fuzz
while getopts "t:j:p:" option; do
  case $option in
    t) seconds=$OPTARG ;;
    j) jobs=$OPTARG ;;
    p) preset=$OPTARG ;;
    *) echo "usage: fuzz/run.sh [-t seconds per target] [-j targets at once] [-p preset] [target...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
# Every target has a seed corpus of its name.
known=()
for dir in fuzz/corpus/*/; do known+=("$(basename "$dir")"); done
if (($#)); then
  targets=("$@")
  for target in "${targets[@]}"; do
    if [[ ! -d fuzz/corpus/$target ]]; then
      echo "fuzz/run.sh: no fuzz target '$target'; the targets are: ${known[*]}" >&2
      exit 2
    fi
  done
else
  targets=("${known[@]}")
fi

echo "fuzz: building the targets (preset $preset, build/$preset)"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j4

findings=build/$preset/findings
mkdir -p "$findings"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

run_target() {
  local target=$1 corpus=$scratch/$1
  mkdir -p "$corpus"
  cp fuzz/corpus/"$target"/* "$corpus"/
  build/"$preset"/fuzz/"$target"_fuzz "$corpus" -dict=fuzz/tokens.dict -max_total_time="$seconds" \
    -max_len=8192 -entropic_scale_per_exec_time=1 -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/$target-" >"$scratch/$target.log" 2>&1
}

started=0
for target in "${targets[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  started=$((started + 1))
  printf 'fuzz: %s %s for %s s (target %d of %d)\n' "$(date -u +%H:%M:%S)" "$target" "$seconds" "$started" "${#targets[@]}"
  (if run_target "$target"; then echo 0; else echo 1; fi >"$scratch/$target.status") &
done
wait

failed=0
for target in "${targets[@]}"; do
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$target.log")
  if [[ $(cat "$scratch/$target.status") == 0 ]]; then
    printf '%-16s %12s executions  ok\n' "$target" "${executions:-?}"
  else
    failed=1
    printf '%-16s %12s executions  FINDING\n' "$target" "${executions:-?}"
    grep -E '^(broken:|==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' "$scratch/$target.log" || true
    tail -n 40 "$scratch/$target.log"
  fi
done
exit "$failed"
