"""Times each program against the mover, which moves the same bytes and does
none of the work, on a generated dictionary. Run through bench/run.sh.

The headline figures are CPU times (user + system of the child, from the
kernel's accounting of the finished process): on a shared machine they move
far less between sessions than wall times, which are shown as information.
Every variant of one program runs once per round, in turn (the order turned
round every other round), so that the load of the machine falls on all of
them alike; the ratios are taken within a round and their median over the
rounds is reported. `cat` and the tool a user would write instead (the peer)
are timed as information; every program's output files are compared byte for
byte with its peer's. Every run is pinned to one processor that is not 0 and
serves no device interrupts (choose_processor), unless --cpu names one.
"""

import argparse
import array
import filecmp
import hashlib
import json
import os
import shutil
import statistics
import subprocess
import sys
from dataclasses import dataclass, field
from pathlib import Path

BENCH = Path(__file__).resolve().parent
PEERS = BENCH / "peers"
MIN_REPORT_ROUNDS = 9
MEMORY_LIMIT_MIB = 8.0
ERROR_STREAM_BIT = 1 << 31
CANNOT_RECORD = 125

# Faster in mawk than splitting fields with -F'[\t ]'.
NODUP_AWK = ("{ k = $0; if (match(k, /[\t ]/)) k = substr(k, 1, RSTART - 1) }"
             " k != key || NR == 1 { print > out; key = k; line = $0; dup = 0; next }"
             " { if (!dup) print line > err; print > err; dup = 1 }")


class BenchError(Exception):
    pass


@dataclass
class Measurement:
    wall: float
    cpu: float
    peak_kib: int
    write_calls: int       # -1 where the system does not count them
    written_bytes: int


@dataclass
class Variant:
    label: str
    argv: list
    outputs: list = field(default_factory=list)  # file names in the variant's folder
    stdout_to: str = None                        # an output that the variant writes to stdout
    stdin: str = os.devnull
    console: str = "file"                        # "file" or "null"
    rounds: list = field(default_factory=list)   # Measurement per timed round
    peak_kib: int = 0

    def median(self, attribute):
        return statistics.median(getattr(m, attribute) for m in self.rounds)


@dataclass
class Peer:
    label: str
    argv: list
    outputs: list
    target: float            # the most the program may take, as a share of the peer's CPU time
    stdout_to: str = None


@dataclass
class Program:
    name: str
    inputs: list
    argv: list
    outputs: list
    peers: list
    goal_file: float         # the most CPU time the program may take, in movers, console to a file
    goal_null: float         # the same with the console on /dev/null
    stdin: str = os.devnull
    probe: list = None       # the argv of a lean probe of the same work, where one is built


@dataclass
class Measured:
    program: Program
    variants: dict
    ratios: dict             # name -> list of per-round ratios
    beyond: dict             # console -> per-round CPU seconds beyond the mover's
    console_writes: int      # on /dev/null
    console_bytes: int


def run(variant, folder, env):
    """Runs one variant in `folder`, its outputs overwritten in place."""
    folder.mkdir(parents=True, exist_ok=True)
    if variant.console == "file":
        out_path, err_path = folder / "console.out", folder / "console.err"
    else:
        out_path = err_path = Path(os.devnull)
    if variant.stdout_to:
        out_path = folder / variant.stdout_to
    result = folder.parent / f"{folder.name}.measured"
    with open(variant.stdin, "rb") as stdin, open(out_path, "wb") as out, open(err_path, "wb") as err:
        subprocess.run([env["RUN_MEASURED"], str(result), *variant.argv], stdin=stdin, stdout=out, stderr=err,
                       cwd=folder, env=env, check=True)
    wall, peak_kib, status, user, system, calls, written = result.read_text().split()
    if status != "0":
        detail = (folder / "console.err").read_bytes()[-300:] if variant.console == "file" else b""
        raise BenchError(f"{variant.label} exited with status {status}: "
                         f"{' '.join(map(str, variant.argv))}\n{detail.decode('latin-1')}")
    variant.peak_kib = max(variant.peak_kib, int(peak_kib))
    return Measurement(float(wall), float(user) + float(system), int(peak_kib), int(calls), int(written))


def first_difference(a, b):
    with open(a, "rb") as left, open(b, "rb") as right:
        offset = 0
        while True:
            x, y = left.read(1 << 20), right.read(1 << 20)
            if x != y:
                n = next((i for i in range(min(len(x), len(y))) if x[i] != y[i]), min(len(x), len(y)))
                at = offset + n
                lo = max(0, n - 40)
                return at, x[lo:n + 40], y[lo:n + 40]
            if not x:
                return None
            offset += len(x)


def check_same(program_variant, program_folder, peer_variant, peer_folder):
    for name in peer_variant.outputs:
        mine, theirs = program_folder / name, peer_folder / name
        if not filecmp.cmp(mine, theirs, shallow=False):
            at, x, y = first_difference(mine, theirs)
            raise BenchError(
                f"OUTPUT DIFFERS: {program_variant.label} and {peer_variant.label} disagree on {name} "
                f"at byte {at}\n  {program_variant.label}: {x!r}\n  {peer_variant.label}: {y!r}")


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        while chunk := f.read(1 << 20):
            digest.update(chunk)
    return digest.hexdigest()


def console_recording(program, tools, data, work, env, progress):
    """The lengths of the program's console writes on /dev/null, recorded
    once for each build of the program and each data set."""
    binary = Path(program.argv[0])
    path = data / "console-writes" / f"{program.name}-{sha256(binary)[:16]}.bin"
    if path.exists():
        return path
    progress(f"  {program.name}: recording its console writes on /dev/null")
    path.parent.mkdir(exist_ok=True)
    # A few builds kept (the tree and a candidate build timed in turn).
    older = sorted(path.parent.glob(f"{program.name}-*.bin"), key=lambda p: p.stat().st_mtime)
    for old in older[:-3]:
        old.unlink()
    folder = work / program.name / "recording"
    folder.mkdir(parents=True, exist_ok=True)
    partial = path.with_suffix(".partial")
    with open(program.stdin, "rb") as stdin, open(os.devnull, "wb") as null:
        status = subprocess.run([str(tools["record_console"]), str(partial), *program.argv], stdin=stdin,
                                stdout=null, stderr=null, cwd=folder, env=env).returncode
    if status == CANNOT_RECORD:
        raise BenchError(f"{program.name}: its console writes cannot be recorded or replayed "
                         "(a call other than write(), or no seccomp and ptrace here)")
    if status != 0:
        raise BenchError(f"{program.name} exited with status {status} while its console writes were recorded")
    partial.rename(path)
    return path


def console_totals(recording):
    """Writes and bytes per stream (1 and 2) of a recording."""
    lengths = array.array("I")
    lengths.frombytes(recording.read_bytes())
    out = [n for n in lengths if not n & ERROR_STREAM_BIT]
    err = [n & ~ERROR_STREAM_BIT for n in lengths if n & ERROR_STREAM_BIT]
    return {1: (len(out), sum(out)), 2: (len(err), sum(err))}


def check_mover(program, mover_variant, mover_folder, program_folder, measured, mover_measured):
    """The mover wrote what the program wrote: every output as long, and on
    /dev/null as many write calls and bytes as the kernel counts."""
    for name in program.outputs:
        mine, theirs = (mover_folder / name).stat().st_size, (program_folder / name).stat().st_size
        if mine != theirs:
            raise BenchError(f"{mover_variant.label} wrote {mine} bytes to {name}, {program.name} {theirs}")
    if mover_variant.console == "file":
        for name in ("console.out", "console.err"):
            mine, theirs = (mover_folder / name).stat().st_size, (program_folder / name).stat().st_size
            if mine != theirs:
                raise BenchError(f"{mover_variant.label} wrote {mine} bytes to {name}, {program.name} {theirs}")
    # A writer flushes a block early when the next line does not fit, so the
    # writes to a file may number one or two more than the mover's.
    slack = 2 * len(program.outputs) + (2 if mover_variant.console == "file" else 0)
    if measured.write_calls >= 0 and (
            measured.written_bytes != mover_measured.written_bytes
            or abs(measured.write_calls - mover_measured.write_calls) > slack):
        raise BenchError(f"{mover_variant.label} made {mover_measured.write_calls} writes of "
                         f"{mover_measured.written_bytes} bytes, {program.name} {measured.write_calls} of "
                         f"{measured.written_bytes} (console {mover_variant.console})")


def quotient(a, b):
    # A run shorter than the clock's step reads as 0 s: too short to judge, not a division by zero.
    return a / max(b, 1e-6)


def mover_argv(program, tools, folder, recording, console):
    argv = [str(tools["mover"])]
    for path in program.inputs:
        argv += ["--input", str(path)]
    for name in program.outputs:
        argv += ["--output", name, str((folder / name).stat().st_size)]
    if console == "file":
        argv += ["--stdout", str((folder / "console.out").stat().st_size),
                 "--stderr", str((folder / "console.err").stat().st_size)]
    else:
        argv += ["--console-writes", str(recording)]
    return argv


def measure(program, tools, data, work, runs, env, progress):
    inputs = [str(p) for p in program.inputs]
    variants = {
        "program>file": Variant(f"{program.name} >file", program.argv, program.outputs, stdin=program.stdin),
        "program>null": Variant(f"{program.name} >/dev/null", program.argv, program.outputs,
                                stdin=program.stdin, console="null"),
        "cat": Variant("cat", ["cat", *inputs], ["cat.out"], stdout_to="cat.out"),
    }
    peer_names = [peer.label for peer in program.peers]
    for peer in program.peers:
        variants[peer.label] = Variant(peer.label, peer.argv, peer.outputs, stdout_to=peer.stdout_to)
    if program.probe:
        variants["probe"] = Variant(f"{program.name} probe", program.probe, program.outputs, stdin=program.stdin)
    folders = {key: work / program.name / key.replace(">", "-") for key in
               [*variants, "mover>file", "mover>null"]}

    # Round 0 warms the page cache, checks every output against the peers and
    # takes the sizes and console writes the mover is to repeat.
    first = {key: run(variant, folders[key], env) for key, variant in variants.items()}
    for key in ("program>file", "program>null"):
        for peer in peer_names:
            check_same(variants[key], folders[key], variants[peer], folders[peer])
    if program.probe:
        check_same(variants["program>file"], folders["program>file"], variants["probe"], folders["probe"])
    recording = console_recording(program, tools, data, work, env, progress)
    totals = console_totals(recording)
    for stream, name in ((1, "console.out"), (2, "console.err")):
        on_file = (folders["program>file"] / name).stat().st_size
        if totals[stream][1] != on_file:
            raise BenchError(f"{program.name}: {totals[stream][1]} bytes on stream {stream} on /dev/null, "
                             f"{on_file} to a file")
    for console in ("file", "null"):
        key = f"mover>{console}"
        variants[key] = Variant(f"mover >{'file' if console == 'file' else '/dev/null'}",
                                mover_argv(program, tools, folders["program>file"], recording, console),
                                program.outputs, console=console)
        measured = run(variants[key], folders[key], env)
        check_mover(program, variants[key], folders[key], folders[f"program>{console}"],
                    first[f"program>{console}"], measured)

    ratios = {name: [] for name in ("file", "null", "wall file", "wall null", "cat", "mover cat")}
    ratios.update({f"peer:{p}": [] for p in peer_names})
    beyond = {"file": [], "null": []}  # CPU seconds the program takes beyond its mover
    # Each program run next to its mover, so that a pair shares the state of the machine.
    order = ["program>file", "mover>file", "program>null", "mover>null", "cat", *peer_names]
    if program.probe:
        order.insert(2, "probe")
        ratios["probe"], ratios["probe mover"] = [], []
    for round_number in range(1, runs + 1):
        progress(f"  {program.name}: round {round_number} of {runs}")
        keys = order if round_number % 2 else order[::-1]
        t = {key: run(variants[key], folders[key], env) for key in keys}
        for key, measurement in t.items():
            variants[key].rounds.append(measurement)
        for console in ("file", "null"):
            beyond[console].append(t[f"program>{console}"].cpu - t[f"mover>{console}"].cpu)
            ratios[console].append(quotient(t[f"program>{console}"].cpu, t[f"mover>{console}"].cpu))
            ratios[f"wall {console}"].append(quotient(t[f"program>{console}"].wall, t[f"mover>{console}"].wall))
        ratios["cat"].append(quotient(t["program>file"].cpu, t["cat"].cpu))
        ratios["mover cat"].append(quotient(t["mover>file"].cpu, t["cat"].cpu))
        for peer in peer_names:
            ratios[f"peer:{peer}"].append(quotient(t["program>file"].cpu, t[peer].cpu))
        if program.probe:
            ratios["probe"].append(quotient(t["program>file"].cpu, t["probe"].cpu))
            ratios["probe mover"].append(quotient(t["probe"].cpu, t["mover>file"].cpu))
    shutil.rmtree(work / program.name, ignore_errors=True)
    return Measured(program, variants, ratios, beyond, sum(n for n, _ in totals.values()),
                    sum(b for _, b in totals.values()))


def device_interrupts(text):
    """Processor -> the device interrupt lines of /proc/interrupts (`text`)
    it has served. A device line is numbered; the per-processor lines (LOC,
    RES, CAL, TLB, ...) and the totals (ERR, MIS) are named."""
    lines = text.splitlines()
    processors = [int(name[len("CPU"):]) for name in lines[0].split()]  # an offline one has no column
    served = {}
    for line in lines[1:]:
        fields = line.split()
        if not fields or not fields[0].rstrip(":").isdigit():
            continue
        counts, description = fields[1:1 + len(processors)], fields[1 + len(processors):]
        device = f"{fields[0].rstrip(':')} {description[-1] if description else ''}".rstrip()
        for processor, count in zip(processors, counts):
            if count.isdigit() and int(count) > 0:
                served.setdefault(processor, []).append(device)
    return served


def choose_processor(interrupts, allowed, requested=None):
    """The processor to pin every timed run to, or None, and why. Processor 0
    and those that serve device interrupts are left out: pinned there, the
    same build measured about a quarter more movers. `interrupts` is the text
    of /proc/interrupts or None, `allowed` the processors this process may
    use, `requested` the one --cpu names."""
    served = device_interrupts(interrupts) if interrupts is not None else {}

    def busy(processor):
        reasons = (["always"] if processor == 0 else []) + [f"IRQ {line}" for line in served.get(processor, [])]
        return f"{processor} ({'; '.join(reasons)})"

    if requested is not None:
        if requested not in allowed:
            raise BenchError(f"--cpu {requested}: this process may run on processors {sorted(allowed)} only")
        if requested == 0 or requested in served:
            return requested, (f"as --cpu asked, though it is left out by default: {busy(requested)}; "
                               "the figures may be higher than on a quiet processor")
        return requested, "as --cpu asked"
    if interrupts is None:
        return None, "not pinned: no /proc/interrupts to tell which processors serve devices; --cpu N pins"
    left_out = [p for p in sorted(allowed) if p == 0 or p in served]
    free = [p for p in sorted(allowed) if p not in left_out]
    listed = ", ".join(busy(p) for p in left_out)
    if not free:
        return None, (f"not pinned: every processor this process may use is 0 or has served device interrupts "
                      f"({listed}); --cpu N pins")
    return free[0], f"the first that is not 0 and has served no device interrupt; left out: {listed}"


def verdict(value, limit):
    return f"{value:5.3f} (<= {limit:.2f}) {'met ' if value <= limit else 'MISS'}"


def spread(values):
    return f"{min(values):.2f}-{max(values):.2f}"


def mib(kib):
    return kib / 1024


def report(results, memory_x10, pairs):
    missed = []
    header = (f"{'program':<10}{'console':<9}{'x mover, CPU':<23}{'rounds':<11}{'CPU s':>7}{'wall s':>8}"
              f"{'x mover, wall':>15}  {'x cat, CPU':<12}peak MiB")
    print()
    print(header)
    print("-" * len(header))
    for m in results:
        p, v = m.program, m.variants
        ratio = {k: statistics.median(r) for k, r in m.ratios.items()}
        peak = mib(max(v["program>file"].peak_kib, v["program>null"].peak_kib))
        memory = f"{peak:4.1f} (<= {MEMORY_LIMIT_MIB:.0f}) {'met' if peak <= MEMORY_LIMIT_MIB else 'MISS'}"
        if peak > MEMORY_LIMIT_MIB:
            missed.append(f"{p.name}: peak memory {peak:.1f} MiB (at most {MEMORY_LIMIT_MIB:.0f})")
        if p.name in memory_x10:
            big = mib(memory_x10[p.name])
            ok = big <= MEMORY_LIMIT_MIB and abs(big - peak) <= 1.0
            memory += f"; x10 {big:.1f} {'met' if ok else 'MISS'}"
            if not ok:
                missed.append(f"{p.name}: peak memory at ten times the size {big:.1f} MiB")
        for console, goal in (("file", p.goal_file), ("null", p.goal_null)):
            if ratio[console] > goal:
                missed.append(f"{p.name}: {ratio[console]:.2f} x the mover, console to "
                              f"{'a file' if console == 'file' else '/dev/null'} (goal {goal:.2f})")
        for peer in p.peers:
            if ratio[f"peer:{peer.label}"] > peer.target:
                missed.append(f"{p.name}: {ratio[f'peer:{peer.label}']:.2f} x {peer.label} "
                              f"(at most {peer.target:.2f})")

        def row(name, console, key, mover_ratio="", rounds="", wall_ratio="", cat="", tail=""):
            print(f"{name:<10}{console:<9}{mover_ratio:<23}{rounds:<11}{v[key].median('cpu'):7.3f}"
                  f"{v[key].median('wall'):8.3f}{wall_ratio:>15}  {cat:<12}{tail}")

        row(p.name, "file", "program>file", verdict(ratio["file"], p.goal_file), spread(m.ratios["file"]),
            f"{ratio['wall file']:.2f}", f"{ratio['cat']:.2f}", memory)
        row("", "null", "program>null", verdict(ratio["null"], p.goal_null), spread(m.ratios["null"]),
            f"{ratio['wall null']:.2f}", tail=f"{mib(v['program>null'].peak_kib):4.1f}")
        def own_work(console):
            return f"the program's own work {statistics.median(m.beyond[console]) / pairs * 1e9:.0f} ns per pair"

        row("  mover", "file", "mover>file", cat=f"{ratio['mover cat']:.2f}", tail=own_work("file"))
        row("  mover", "null", "mover>null",
            tail=f"{own_work('null')}; replays {m.console_writes} console writes of {m.console_bytes} bytes")
        row("  cat", "", "cat")
        if p.probe:
            row("  probe", "file", "probe", f"{ratio['probe mover']:.3f}", spread(m.ratios["probe mover"]),
                tail=f"{p.name} takes {ratio['probe']:.2f} x the probe's CPU time "
                     f"({spread(m.ratios['probe'])})")
        for peer in p.peers:
            share = ratio[f"peer:{peer.label}"]
            row(f"  {peer.label}", "", peer.label,
                tail=f"{p.name} takes {share:.2f} of its CPU time (at most {peer.target:.2f})"
                     f"{'' if share <= peer.target else ' MISS'}")
        print()
    return missed


def write_rounds(results, path):
    """Every round's figures, for a closer look at the spread."""
    rounds = {m.program.name: {"ratios": m.ratios,
                               "variants": {key: [vars(r) for r in v.rounds] for key, v in m.variants.items()}}
              for m in results}
    path.write_text(json.dumps(rounds, indent=1) + "\n")


def programs(tools, data, probes=None):
    pairs, heads, glosses, records = (data / name for name in
                                      ("pairs.txt", "headwords.txt", "glosses.txt", "records.txt"))

    def tool(name):
        return str(tools.get(name, name))

    def probe(name, argv):
        path = probes / f"{name}-probe" if probes else None
        return [str(path), *argv[1:]] if path and os.access(path, os.X_OK) else None

    listed = [
        Program("glostab", [pairs], [tool("glostab"), str(pairs), "records.txt"], ["records.txt"],
                [Peer("mawk", ["mawk", "-f", str(PEERS / "glostab.awk"), str(pairs)], ["records.txt"], 1 / 6,
                      stdout_to="records.txt")],
                goal_file=1.40, goal_null=1.10),
        Program("umlswap3", [pairs], [tool("umlswap3"), str(pairs), "converted.txt"], ["converted.txt"],
                [Peer("sed", ["sed", "-f", str(PEERS / "umlswap3.sed"), str(pairs)], ["converted.txt"], 1 / 4,
                      stdout_to="converted.txt"),
                 Peer("python", [sys.executable, str(PEERS / "umlswap3_chunks.py"), str(pairs), "converted.txt"],
                      ["converted.txt"], 2 / 3)],
                goal_file=1.45, goal_null=1.10, stdin=str(data / "enter.key")),
        Program("nodup", [records], [tool("nodup"), str(records), "out.txt", "err.txt"], ["out.txt", "err.txt"],
                [Peer("mawk", ["mawk", "-v", "out=out.txt", "-v", "err=err.txt", NODUP_AWK,
                               str(records)], ["out.txt", "err.txt"], 0.4)],
                goal_file=1.25, goal_null=1.10),
        Program("pairup", [heads, glosses], [tool("pairup"), str(heads), str(glosses), "pairs.txt"], ["pairs.txt"],
                [Peer("paste", ["paste", "-d", "\n", str(heads), str(glosses)], ["pairs.txt"], 2 / 3,
                      stdout_to="pairs.txt")],
                goal_file=1.20, goal_null=1.10),
        Program("unpair", [pairs], [tool("unpair"), str(pairs), "odd.txt", "even.txt"], ["odd.txt", "even.txt"],
                [Peer("sed", ["sed", "-n", "-e", "w odd.txt", "-e", "n;w even.txt", str(pairs)],
                      ["odd.txt", "even.txt"], 1 / 2)],
                goal_file=1.20, goal_null=1.10),
    ]
    for program in listed:
        program.probe = probe(program.name, program.argv)
    return listed


def find_tools(build):
    tools = {}
    for name in ("gen_dictionary", "mover", "record_console", "run_measured",
                 "glostab", "umlswap3", "nodup", "pairup", "unpair"):
        found = [p for p in build.rglob(name) if p.is_file() and os.access(p, os.X_OK)]
        if found:
            tools[name] = found[0]
    return tools


def generate(tools, data, pairs, seed, progress):
    """Generates the data once for each size, seed and generator."""
    stamp_text = f"{pairs} {seed} {sha256(tools['gen_dictionary'])}\n"
    stamp = data / "stamp"
    if stamp.exists() and stamp.read_text() == stamp_text:
        return
    progress(f"generating {pairs} pairs in {data}")
    shutil.rmtree(data, ignore_errors=True)
    subprocess.run([str(tools["gen_dictionary"]), str(data), str(pairs), str(seed)], check=True)
    (data / "enter.key").write_bytes(b"\r")
    stamp.write_text(stamp_text)


def peak_at(program, env, work):
    variant = Variant(program.name, program.argv, program.outputs, stdin=program.stdin)
    run(variant, work / program.name, env)
    shutil.rmtree(work / program.name, ignore_errors=True)
    return variant.peak_kib


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("pairs", nargs="?", type=int, default=1_000_000)
    parser.add_argument("--runs", type=int, default=MIN_REPORT_ROUNDS,
                        help=f"timed rounds (at least {MIN_REPORT_ROUNDS} for a report)")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--memory-x10", action="store_true",
                        help="also measure peak memory at ten times the size")
    parser.add_argument("--only", help="comma-separated programs to run")
    parser.add_argument("--binary", action="append", default=[], metavar="NAME=PATH",
                        help="time PATH in place of the built program NAME (a candidate build)")
    parser.add_argument("--build", type=Path, default=BENCH.parent / "build" / "release")
    parser.add_argument("--data", type=Path, default=BENCH.parent / "build" / "bench-data")
    parser.add_argument("--probes", type=Path, default=BENCH.parent / "build" / "probes",
                        help="where the lean probes NAME-probe are built (bench/run.sh builds them)")
    parser.add_argument("--cpu", type=int, metavar="N",
                        help="pin every run to processor N (by default one that is not 0 and serves no device "
                             "interrupts)")
    args = parser.parse_args()

    def progress(text):
        print(text, file=sys.stderr, flush=True)

    if args.runs < 1:
        sys.exit("at least one round")
    if args.runs < MIN_REPORT_ROUNDS:
        progress(f"only {args.runs} rounds: fine for a try, too few for a report")
    tools = find_tools(args.build)
    for override in args.binary:
        name, _, path = override.partition("=")
        if not path or not os.access(path, os.X_OK):
            sys.exit(f"--binary {override}: not NAME=PATH of an executable")
        tools[name] = Path(path).resolve()
    for needed in ("gen_dictionary", "mover", "record_console", "run_measured"):
        if needed not in tools:
            sys.exit(f"{needed} is not built in {args.build}")
    for peer in ("mawk", "sed", "paste", "cat"):
        if shutil.which(peer) is None:
            sys.exit(f"the peer {peer} is not installed")
    env = dict(os.environ, LC_ALL="C", RUN_MEASURED=str(tools["run_measured"]))
    try:
        interrupts = Path("/proc/interrupts").read_text()
    except OSError:
        interrupts = None
    try:
        processor, why = choose_processor(interrupts, os.sched_getaffinity(0), args.cpu)
    except BenchError as error:
        sys.exit(str(error))
    pinning = f"pinned to processor {processor}: {why}" if processor is not None else why
    progress(pinning)
    if processor is not None:
        os.sched_setaffinity(0, {processor})  # every run inherits it

    data = args.data / f"{args.pairs}-{args.seed}"
    work = args.data / "work"
    generate(tools, data, args.pairs, args.seed, progress)
    chosen = set(args.only.split(",")) if args.only else None
    failures, results, memory_x10 = [], [], {}
    selected = []
    for program in programs(tools, data, args.probes):
        if chosen is not None and program.name not in chosen:
            continue
        if program.name not in tools:
            progress(f"{program.name} is not built yet: skipped")
            continue
        selected.append(program)
    for program in selected:
        try:
            results.append(measure(program, tools, data, work, args.runs, env, progress))
        except BenchError as error:
            failures.append(str(error))
            progress(str(error))
    if args.memory_x10:
        big = args.data / f"{10 * args.pairs}-{args.seed}"
        generate(tools, big, 10 * args.pairs, args.seed, progress)
        for program in programs(tools, big):
            if program.name in {p.name for p in selected}:
                progress(f"  {program.name}: peak memory at {10 * args.pairs} pairs")
                memory_x10[program.name] = peak_at(program, env, work)

    pair_bytes = (data / "pairs.txt").stat().st_size
    print(f"\n{args.pairs} pairs ({pair_bytes / 1e6:.0f} MB pair file), median of {args.runs} rounds; "
          f"times and ratios of CPU time (user + system) unless marked wall, rounds the lowest and highest "
          f"round; x mover 1.00 would be a program that costs no more than moving its bytes")
    print(pinning)
    missed = report(results, memory_x10, args.pairs)
    write_rounds(results, args.data / "rounds.json")
    print(f"every round's figures: {args.data / 'rounds.json'}")
    if missed:
        print("goals missed:\n  " + "\n  ".join(missed))
    elif results:
        print("every goal met")
    if failures:
        print("\nFAILED:\n" + "\n".join(failures))
        sys.exit(1)


if __name__ == "__main__":
    main()
