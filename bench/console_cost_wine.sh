#!/usr/bin/env bash
# bench/console_cost_wine.sh [pairs] [rounds] [another glostab.exe]
# What a print costs on Wine's console: GLOSTAB.EXE over a dictionary of
# `pairs` pairs (20,000 unless given) on a pseudo-terminal, less the same run
# with its console redirected to a file, per print, beside the probe that
# makes one WriteConsoleW per print of the same text (write_console_probe,
# fed GLOSTAB's own console bytes), measured the same way. Wall time, the
# best of `rounds` alternating rounds (3 unless given); another GLOSTAB.EXE
# (of an older tree, say) is timed beside them. Needs the release and the
# windows builds; builds what is missing of them.
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=${1:-20000}
rounds=${2:-3}
other_exe=${3:+$(realpath "$3")}
mkdir -p build
if ! { cmake --preset release && cmake --build build/release -j4 --target gen_dictionary glostab &&
       cmake --preset windows && cmake --build build/windows -j4 --target glostab write_console_probe; } \
     >build/console-cost-wine-build.log 2>&1; then
  cat build/console-cost-wine-build.log
  exit 1
fi
command -v script >/dev/null || { echo "console_cost_wine: script (util-linux) is needed" >&2; exit 1; }
windows=$(realpath build/windows)
wine_run=(sh "$(realpath cmake/wine-run)" "$windows/wine")

data=build/console-cost-data/$pairs
if [[ ! -f $data/pairs.txt ]]; then
  mkdir -p "$data"
  build/release/bench/gen_dictionary "$data" "$pairs" >/dev/null 2>&1
fi
data=$(realpath "$data")
work=$(mktemp -d)
trap 'rm -rf "$work"; "${wine_run[@]}" --stop' EXIT
# GLOSTAB's console as it writes it redirected: the probe's text.
build/release/glostab/glostab "$data/pairs.txt" "$work/records.txt" >"$work/console.txt"
prints=$(($(grep -c $'\x1bM' "$work/console.txt") + 1))
"${wine_run[@]}" --start

# seconds <console: file|terminal> <command...>: the wall time of one run.
seconds() {
  local console=$1 start end
  shift
  start=$(date +%s.%N)
  if [[ $console == file ]]; then
    (cd "$work" && "$@" >"$work/redirected.txt" 2>&1 </dev/null)
  else
    # script gives the command a pseudo-terminal and reads what Wine's
    # console host draws there; the drawing is thrown away.
    (cd "$work" && script -qefc "$(printf '%q ' "$@")" /dev/null >/dev/null </dev/null)
  fi
  end=$(date +%s.%N)
  echo "$start $end" | awk '{ printf "%.6f\n", $2 - $1 }'
}
best() { sort -g | head -1; }

glostab=("${wine_run[@]}" "$windows/glostab/glostab.exe" "$data/pairs.txt" records.txt)
probe=("${wine_run[@]}" "$windows/bench/windows/write_console_probe.exe" "$work/console.txt")
other=("${wine_run[@]}" "$other_exe" "$data/pairs.txt" records.txt)
names=(glostab probe)
[[ -n ${3:-} ]] && names+=(other)
: >"$work/times"
for ((round = 0; round < rounds; ++round)); do
  for name in "${names[@]}"; do
    declare -n command=$name
    for console in terminal file; do
      echo "$name $console $(seconds $console "${command[@]}")" >>"$work/times"
    done
  done
done

echo "wall time per print on Wine's console, less the run redirected: $pairs pairs, $prints prints, best of $rounds"
printf '%-26s %10s %12s %14s\n' program "terminal s" "redirected s" "us per print"
for name in "${names[@]}"; do
  terminal=$(awk -v n=$name '$1 == n && $2 == "terminal" { print $3 }' "$work/times" | best)
  file=$(awk -v n=$name '$1 == n && $2 == "file" { print $3 }' "$work/times" | best)
  label=$name
  [[ $name == probe ]] && label="probe (one WriteConsoleW)"
  [[ $name == other ]] && label="given glostab.exe"
  awk -v n="$label" -v t="$terminal" -v f="$file" -v p="$prints" \
    'BEGIN { printf "%-26s %10.3f %12.3f %14.1f\n", n, t, f, (t - f) / p * 1e6 }' | tee -a "$work/table"
done
awk 'NR == 1 { g = $NF } NR == 2 { printf "GLOSTAB / probe: %.2f\n", g / $NF }' "$work/table"
