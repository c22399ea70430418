#!/usr/bin/env bash
# bench/run.sh [pairs] [--runs N] [--seed S] [--memory-x10] [--only glostab,nodup,...] [--cpu N]
# Builds the release preset, generates the dictionary into build/bench-data
# (once per size and seed; 1,000,000 pairs unless given) and times every
# built program against the mover, which moves the same bytes and does none
# of the work, in CPU time over 9 alternating rounds unless given; cat and a
# peer tool are timed as information. Every run is pinned to a processor that
# is not 0 and serves no device interrupts, or to the one --cpu N names.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
if ! { cmake --preset release && cmake --build --preset release -j4; } >build/bench-build.log 2>&1; then
  cat build/bench-build.log
  exit 1
fi
exec python3 bench/bench.py "$@"
