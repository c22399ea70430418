#!/usr/bin/env bash
# bench/run.sh [pairs] [--runs N] [--seed S] [--memory-x10] [--only glostab,nodup,...]
# Builds the release preset, generates the dictionary into build/bench-data
# (once per size and seed) and times every built program against cat, its
# peer and the console floor.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
if ! { cmake --preset release && cmake --build --preset release -j4; } >build/bench-build.log 2>&1; then
  cat build/bench-build.log
  exit 1
fi
exec python3 bench/bench.py "$@"
