#!/usr/bin/env bash
# bench/run.sh [pairs] [--runs N] [--seed S] [--memory-x10] [--only glostab,nodup,...]
# Builds the release preset, generates the dictionary into build/bench-data
# (once per size and seed; 1,000,000 pairs unless given) and times every
# built program against the mover, which moves the same bytes and does none
# of the work, in CPU time over 9 alternating rounds unless given; cat and a
# peer tool are timed as information.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
if ! { cmake --preset release && cmake --build --preset release -j4; } >build/bench-build.log 2>&1; then
  cat build/bench-build.log
  exit 1
fi
exec python3 bench/bench.py "$@"
