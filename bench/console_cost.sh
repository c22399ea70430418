#!/usr/bin/env bash
# bench/console_cost.sh [pairs] [build folder]
# What showing the console on a terminal costs: callgrind's instruction count
# per record of every program with its console (standard output and error)
# on a pseudo-terminal, against the same run with the console on /dev/null,
# in the C.UTF-8 locale. Counts, not times, so the figures repeat exactly.
# Builds the release preset unless a build folder is given (one of an older
# tree, say, to compare with).
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=${1:-20000}
build=${2:-}
if [[ -z $build ]]; then
  build=build/release
  mkdir -p build
  if ! { cmake --preset release && cmake --build --preset release -j6; } >build/console-cost-build.log 2>&1; then
    cat build/console-cost-build.log
    exit 1
  fi
fi
build=$(realpath "$build")
for needed in valgrind script; do
  command -v $needed >/dev/null || { echo "console_cost: $needed is needed" >&2; exit 1; }
done
program() { find "$build" -name "$1" -type f -perm -u+x -print -quit; }

data=build/console-cost-data/$pairs
if [[ ! -f $data/pairs.txt ]]; then
  mkdir -p "$data"
  "$(program gen_dictionary)" "$data" "$pairs" >/dev/null
fi
printf '\r' >"$data/enter.key"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# instructions <console: null|terminal> <keys file> <program> <args...>
instructions() {
  local console=$1 keys=$2 out=$work/callgrind.out
  shift 2
  local run=(valgrind --tool=callgrind --callgrind-out-file="$out" --log-file="$work/valgrind.log" "$@")
  rm -f "$out"
  if [[ $console == null ]]; then
    (cd "$work" && "${run[@]}" <"$keys" >/dev/null 2>&1)
  else
    # script gives the command a pseudo-terminal as its console; what the
    # terminal shows is thrown away.
    (cd "$work" && script -qefc "$(printf '%q ' "${run[@]}") <$(printf '%q' "$keys")" /dev/null >/dev/null </dev/null)
  fi
  awk '/^(summary|totals):/ { print $2; exit }' "$out"
}

records() { wc -l <"$1"; }
n_pairs=$(records "$data/headwords.txt")
n_records=$(records "$data/records.txt")
abs() { realpath "$1"; }

printf '%-9s %8s %14s %14s %10s %10s %7s\n' program records "null" terminal "null/rec" "term/rec" ratio
row() {
  local name=$1 count=$2 keys=$3
  shift 3
  local null terminal
  null=$(instructions null "$keys" "$@")
  terminal=$(instructions terminal "$keys" "$@")
  awk -v n="$name" -v c="$count" -v a="$null" -v b="$terminal" \
    'BEGIN { printf "%-9s %8d %14d %14d %10.1f %10.1f %7.2f\n", n, c, a, b, a / c, b / c, b / a }'
}
row glostab "$n_pairs" /dev/null "$(program glostab)" "$(abs "$data/pairs.txt")" records.txt
row umlswap3 "$n_pairs" "$(abs "$data/enter.key")" "$(program umlswap3)" "$(abs "$data/pairs.txt")" converted.txt
# Every question answered "keep": the keyboard has ended.
row umlswap2 "$n_pairs" /dev/null "$(program umlswap2)" "$(abs "$data/pairs.txt")" converted.txt
row nodup "$n_records" /dev/null "$(program nodup)" "$(abs "$data/records.txt")" out.txt err.txt
row pairup "$n_pairs" /dev/null "$(program pairup)" "$(abs "$data/headwords.txt")" "$(abs "$data/glosses.txt")" pairs.txt
row unpair "$n_pairs" /dev/null "$(program unpair)" "$(abs "$data/pairs.txt")" odd.txt even.txt
