#!/usr/bin/env bash
# bench/run.sh [pairs] [--runs N] [--seed S] [--memory-x10] [--only glostab,nodup,...] [--cpu N]
# Builds the release preset, generates the dictionary into build/bench-data
# (once per size and seed; 1,000,000 pairs unless given) and times every
# built program against the mover, which moves the same bytes and does none
# of the work, in CPU time over 9 alternating rounds unless given; cat and a
# peer tool are timed as information, and so is each program's lean probe
# (the floor of its work) where its sources are at hand. Every run is pinned to a processor that
# is not 0 and serves no device interrupts, or to the one --cpu N names.
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
if ! { cmake --preset release && cmake --build --preset release -j4; } >build/bench-build.log 2>&1; then
  cat build/bench-build.log
  exit 1
fi
# The lean probes of the programs' work, the floor each is measured against,
# where their sources are at hand (DICTPREP_PROBES, or the shared folder
# beside the checkout).
probes=${DICTPREP_PROBES:-../shared/probes}
if [[ -f $probes/probe.h ]]; then
  mkdir -p build/probes
  flags=(-O2 -mavx2 -DEXACT -DOBLK="(256<<10)")
  build_probe() {  # name source extra flags...
    local name=$1 source=$2
    shift 2
    if [[ ! build/probes/$name-probe -nt $probes/$source ]]; then
      gcc "${flags[@]}" "$@" "$probes/$source" -o "build/probes/$name-probe"
    fi
  }
  build_probe unpair probe_unpair_idx.c -DHUGE -DPREFAULT -DIBLK="(256<<10)"
  build_probe nodup probe_nodup.c
  build_probe glostab probe_glostab.c
  build_probe umlswap3 probe_umlswap3.c
  build_probe pairup probe_pairup.c
fi
exec python3 bench/bench.py "$@"
