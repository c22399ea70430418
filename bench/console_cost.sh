#!/usr/bin/env bash
# bench/console_cost.sh [pairs] [build folder]
# What showing the console on a terminal costs: callgrind's instruction count
# per record of every program with its console (standard output and error)
# on a pseudo-terminal, against the same run with the console on /dev/null,
# in the C.UTF-8 locale. Counts, not times, so the figures repeat exactly;
# the run of a one-pair dictionary is taken off each, so that starting and
# ending a run count for nothing.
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

# The dictionary of `pairs` pairs, and one of a single pair for the cost of
# starting and ending a run, which the figures per record leave out.
dictionary() {
  local folder=build/console-cost-data/$1
  if [[ ! -f $folder/pairs.txt ]]; then
    mkdir -p "$folder"
    "$(program gen_dictionary)" "$folder" "$1" >/dev/null 2>&1
  fi
  printf '\r' >"$folder/enter.key"
  realpath "$folder"
}
large=$(dictionary "$pairs")
small=$(dictionary 1)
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

# The words of a program's run over the dictionary in folder $1: its keys
# file, then its command line. UMLSWAP2's keyboard has ended: every
# question is answered "keep".
words() {
  local d=$1
  case $2 in
    glostab) echo /dev/null "$(program glostab)" "$d/pairs.txt" records.txt ;;
    umlswap3) echo "$d/enter.key" "$(program umlswap3)" "$d/pairs.txt" converted.txt ;;
    umlswap2) echo /dev/null "$(program umlswap2)" "$d/pairs.txt" converted.txt ;;
    nodup) echo /dev/null "$(program nodup)" "$d/records.txt" out.txt err.txt ;;
    pairup) echo /dev/null "$(program pairup)" "$d/headwords.txt" "$d/glosses.txt" pairs.txt ;;
    unpair) echo /dev/null "$(program unpair)" "$d/pairs.txt" odd.txt even.txt ;;
  esac
}
# NODUP's records are the lines of its input; the others' the pairs.
records() {
  if [[ $2 == nodup ]]; then wc -l <"$1/records.txt"; else wc -l <"$1/headwords.txt"; fi
}

echo "instructions per record, $pairs pairs, console on /dev/null and on a pseudo-terminal, C.UTF-8"
printf '%-9s %8s %12s %12s %7s\n' program records "/dev/null" terminal ratio
for name in glostab umlswap3 umlswap2 nodup pairup unpair; do
  # shellcheck disable=SC2046  # the words hold no blanks
  null=$(($(instructions null $(words "$large" $name)) - $(instructions null $(words "$small" $name))))
  # shellcheck disable=SC2046
  terminal=$(($(instructions terminal $(words "$large" $name)) - $(instructions terminal $(words "$small" $name))))
  count=$(($(records "$large" $name) - $(records "$small" $name)))
  awk -v n=$name -v c=$count -v a=$null -v b=$terminal \
    'BEGIN { printf "%-9s %8d %12.1f %12.1f %7.2f\n", n, c, a / c, b / c, b / a }'
done
