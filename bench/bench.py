"""Times each program against cat, the tool a user would reach for, and the
console floor, on a generated dictionary. Run through bench/run.sh.

Every variant of one program runs once per round, in turn, so that the load
of a shared machine falls on all of them alike; the ratios are taken within
a round and their median over the rounds is reported.
"""

import argparse
import filecmp
import hashlib
import os
import shutil
import statistics
import subprocess
import sys
from dataclasses import dataclass, field
from pathlib import Path

BENCH = Path(__file__).resolve().parent
PEERS = BENCH / "peers"

# Faster in mawk than splitting fields with -F'[\t ]'.
NODUP_AWK = ("{ k = $0; if (match(k, /[\t ]/)) k = substr(k, 1, RSTART - 1) }"
             " k != key || NR == 1 { print > out; key = k; line = $0; dup = 0; next }"
             " { if (!dup) print line > err; print > err; dup = 1 }")


class BenchError(Exception):
    pass


@dataclass
class Variant:
    label: str
    argv: list
    outputs: list = field(default_factory=list)  # file names in the variant's folder
    stdout_to: str = None                        # an output that the variant writes to stdout
    stdin: str = os.devnull
    console: str = "file"                        # "file" or "null"
    times: list = field(default_factory=list)
    peak_kib: int = 0


@dataclass
class Peer:
    label: str
    argv: list
    outputs: list
    target: float            # the most the program may take, as a share of the peer's time
    stdout_to: str = None


@dataclass
class Program:
    name: str
    inputs: list
    argv: list
    outputs: list
    peers: list
    floor_lines: object      # peer's folder -> number of console writes the program makes
    stdin: str = os.devnull
    cat_target: float = 4.0
    floor_target: float = 1.3


@dataclass
class Measured:
    program: Program
    variants: dict
    ratios: dict             # name -> list of per-round ratios
    floor_lines: int


def run(variant, folder, env):
    """Runs one variant in `folder`; returns its wall time in seconds."""
    launcher = env["RUN_MEASURED"]
    folder.mkdir(parents=True, exist_ok=True)
    for name in variant.outputs:
        (folder / name).unlink(missing_ok=True)
    if variant.console == "file":
        out_path, err_path = folder / "console.out", folder / "console.err"
    else:
        out_path = err_path = Path(os.devnull)
    if variant.stdout_to:
        out_path = folder / variant.stdout_to
    result = folder.parent / f"{folder.name}.measured"
    with open(variant.stdin, "rb") as stdin, open(out_path, "wb") as out, open(err_path, "wb") as err:
        subprocess.run([str(launcher), str(result), *variant.argv], stdin=stdin, stdout=out, stderr=err,
                       cwd=folder, env=env, check=True)
    seconds, peak_kib, status = result.read_text().split()
    if status != "0":
        detail = (folder / "console.err").read_bytes()[-300:] if variant.console == "file" else b""
        raise BenchError(f"{variant.label} exited with status {status}: "
                         f"{' '.join(map(str, variant.argv))}\n{detail.decode('latin-1')}")
    variant.peak_kib = max(variant.peak_kib, int(peak_kib))
    return float(seconds)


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


def count_lines(path):
    lines = 0
    with open(path, "rb") as f:
        while chunk := f.read(1 << 20):
            lines += chunk.count(b"\n")
    return lines


def measure(program, tools, work, runs, env, progress):
    inputs = [str(p) for p in program.inputs]
    variants = {
        "program>file": Variant(f"{program.name} >file", program.argv, program.outputs,
                                stdin=program.stdin),
        "cat": Variant("cat", ["cat", *inputs], ["cat.out"], stdout_to="cat.out"),
    }
    peer_names = [peer.label for peer in program.peers]
    for peer in program.peers:
        variants[peer.label] = Variant(peer.label, peer.argv, peer.outputs, stdout_to=peer.stdout_to)
    variants["program>null"] = Variant(f"{program.name} >/dev/null", program.argv, program.outputs,
                                       stdin=program.stdin, console="null")
    folders = {key: work / program.name / key.replace(">", "-") for key in variants}

    # Round 0 warms the page cache and checks every output against the peers.
    for key, variant in variants.items():
        run(variant, folders[key], env)
    for key in ("program>file", "program>null"):
        for peer in peer_names:
            check_same(variants[key], folders[key], variants[peer], folders[peer])
    floor_lines = program.floor_lines(folders[peer_names[0]])
    variants["floor"] = Variant("floor", [str(tools["console_floor"]), str(floor_lines)], console="null")
    folders["floor"] = work / program.name / "floor"

    ratios = {f"peer:{p}": [] for p in peer_names}
    ratios.update({"cat": [], "floor": []})
    for round_number in range(1, runs + 1):
        progress(f"  {program.name}: round {round_number} of {runs}")
        t = {key: run(variant, folders[key], env) for key, variant in variants.items()}
        for key, seconds in t.items():
            variants[key].times.append(seconds)
        for peer in peer_names:
            ratios[f"peer:{peer}"].append(t["program>file"] / t[peer])
        ratios["cat"].append(t["program>file"] / t["cat"])
        ratios["floor"].append(t["program>null"] / t["floor"])
    shutil.rmtree(work / program.name, ignore_errors=True)
    return Measured(program, variants, ratios, floor_lines)


def mark(value, limit):
    return f"{value:6.3f} (<={limit:.3f}) {'pass' if value <= limit else 'MISS'}"


def mib(kib):
    return kib / 1024


def report(results, memory_x10, memory_limit_mib=8.0):
    missed = []
    header = f"{'program':<10}{'run':<13}{'seconds':>8}  {'ratio to peer':<34}{'ratio to cat':<25}" \
             f"{'ratio to floor':<25}peak memory MiB"
    print()
    print(header)
    print("-" * len(header))
    for m in results:
        p, v = m.program, m.variants
        median_ratio = {k: statistics.median(r) for k, r in m.ratios.items()}
        peer_texts = []
        for peer in p.peers:
            ratio = median_ratio[f"peer:{peer.label}"]
            peer_texts.append(f"{peer.label} {mark(ratio, peer.target)}")
            if ratio > peer.target:
                missed.append(f"{p.name}: {ratio:.2f} x {peer.label} (target {peer.target:.2f})")
        cat_ratio, floor_ratio = median_ratio["cat"], median_ratio["floor"]
        if cat_ratio > p.cat_target:
            missed.append(f"{p.name}: {cat_ratio:.2f} x cat (target {p.cat_target:.2f})")
        if floor_ratio > p.floor_target:
            missed.append(f"{p.name}: {floor_ratio:.2f} x the console floor (target {p.floor_target:.2f})")
        peak = mib(max(v["program>file"].peak_kib, v["program>null"].peak_kib))
        memory = f"{peak:5.1f} (<={memory_limit_mib:.0f}) {'pass' if peak <= memory_limit_mib else 'MISS'}"
        if peak > memory_limit_mib:
            missed.append(f"{p.name}: peak memory {peak:.1f} MiB (target {memory_limit_mib:.0f})")
        if p.name in memory_x10:
            big = mib(memory_x10[p.name])
            ok = big <= memory_limit_mib and abs(big - peak) <= 1.0
            memory += f"; x10 {big:.1f} {'pass' if ok else 'MISS'}"
            if not ok:
                missed.append(f"{p.name}: peak memory at ten times the size {big:.1f} MiB")

        def seconds(key):
            return statistics.median(v[key].times)

        print(f"{p.name:<10}{'console>file':<13}{seconds('program>file'):8.3f}  "
              f"{peer_texts[0]:<34}{mark(cat_ratio, p.cat_target):<25}{'':<25}{memory}")
        for text in peer_texts[1:]:
            print(f"{'':<10}{'':<13}{'':>8}  {text}")
        print(f"{'':<10}{'console>null':<13}{seconds('program>null'):8.3f}  {'':<34}{'':<25}"
              f"{mark(floor_ratio, p.floor_target):<25}{mib(v['program>null'].peak_kib):5.1f}")
        for key in [peer.label for peer in p.peers] + ["cat", "floor"]:
            note = f"{m.floor_lines} writes of 40 bytes" if key == "floor" else ""
            print(f"{'':<10}{key:<13}{seconds(key):8.3f}  {note:<34}{'':<25}{'':<25}"
                  f"{mib(v[key].peak_kib):5.1f}")
        print()
    return missed


def programs(tools, data):
    pairs, heads, glosses, records = (str(data / name) for name in
                                      ("pairs.txt", "headwords.txt", "glosses.txt", "records.txt"))
    n_pairs = count_lines(heads)

    def tool(name):
        return str(tools.get(name, name))

    return [
        Program("glostab", [pairs], [tool("glostab"), pairs, "records.txt"], ["records.txt"],
                [Peer("mawk", ["mawk", "-f", str(PEERS / "glostab.awk"), pairs], ["records.txt"], 1 / 6,
                      stdout_to="records.txt")],
                floor_lines=lambda _: n_pairs),
        Program("umlswap3", [pairs], [tool("umlswap3"), pairs, "converted.txt"], ["converted.txt"],
                [Peer("sed", ["sed", "-f", str(PEERS / "umlswap3.sed"), pairs], ["converted.txt"], 1 / 4,
                      stdout_to="converted.txt"),
                 Peer("python", [sys.executable, str(PEERS / "umlswap3_chunks.py"), pairs, "converted.txt"],
                      ["converted.txt"], 2 / 3)],
                floor_lines=lambda _: 2 * n_pairs, stdin=str(data / "enter.key")),
        Program("nodup", [records], [tool("nodup"), records, "out.txt", "err.txt"], ["out.txt", "err.txt"],
                [Peer("mawk", ["mawk", "-v", "out=out.txt", "-v", "err=err.txt", NODUP_AWK,
                               records], ["out.txt", "err.txt"], 0.4)],
                # a progress line per line, and a message per duplicate on the other stream
                floor_lines=lambda folder: count_lines(records) + count_lines(folder / "err.txt")),
        Program("pairup", [heads, glosses], [tool("pairup"), heads, glosses, "pairs.txt"], ["pairs.txt"],
                [Peer("paste", ["paste", "-d", "\n", heads, glosses], ["pairs.txt"], 2 / 3,
                      stdout_to="pairs.txt")],
                floor_lines=lambda _: n_pairs),
        Program("unpair", [pairs], [tool("unpair"), pairs, "odd.txt", "even.txt"], ["odd.txt", "even.txt"],
                [Peer("sed", ["sed", "-n", "-e", "w odd.txt", "-e", "n;w even.txt", pairs],
                      ["odd.txt", "even.txt"], 1 / 2)],
                floor_lines=lambda _: n_pairs),
    ]


def find_tools(build):
    tools = {}
    for name in ("gen_dictionary", "console_floor", "run_measured", "glostab", "umlswap3", "nodup", "pairup", "unpair"):
        found = [p for p in build.rglob(name) if p.is_file() and os.access(p, os.X_OK)]
        if found:
            tools[name] = found[0]
    return tools


def generate(tools, data, pairs, seed, progress):
    """Generates the data once for each size, seed and generator."""
    stamp_text = f"{pairs} {seed} {hashlib.sha256(tools['gen_dictionary'].read_bytes()).hexdigest()}\n"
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
    parser.add_argument("pairs", nargs="?", type=int, default=2_000_000)
    parser.add_argument("--runs", type=int, default=5, help="timed rounds (at least 5 for a report)")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--memory-x10", action="store_true",
                        help="also measure peak memory at ten times the size (about 4 GB of data)")
    parser.add_argument("--only", help="comma-separated programs to run")
    parser.add_argument("--build", type=Path, default=BENCH.parent / "build" / "release")
    parser.add_argument("--data", type=Path, default=BENCH.parent / "build" / "bench-data")
    args = parser.parse_args()

    def progress(text):
        print(text, file=sys.stderr, flush=True)

    if args.runs < 5:
        progress(f"only {args.runs} rounds: fine for a try, too few for a report")
    tools = find_tools(args.build)
    for needed in ("gen_dictionary", "console_floor", "run_measured"):
        if needed not in tools:
            sys.exit(f"{needed} is not built in {args.build}")
    for peer in ("mawk", "sed", "paste", "cat"):
        if shutil.which(peer) is None:
            sys.exit(f"the peer {peer} is not installed")
    env = dict(os.environ, LC_ALL="C", RUN_MEASURED=str(tools["run_measured"]))

    data = args.data / f"{args.pairs}-{args.seed}"
    work = args.data / "work"
    generate(tools, data, args.pairs, args.seed, progress)
    chosen = set(args.only.split(",")) if args.only else None
    failures, results, memory_x10 = [], [], {}
    selected = []
    for program in programs(tools, data):
        if chosen is not None and program.name not in chosen:
            continue
        if program.name not in tools:
            progress(f"{program.name} is not built yet: skipped")
            continue
        selected.append(program)
    for program in selected:
        try:
            results.append(measure(program, tools, work, args.runs, env, progress))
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
          f"ratios below 1 mean faster than the other")
    missed = report(results, memory_x10)
    if missed:
        print("targets missed:\n  " + "\n  ".join(missed))
    else:
        print("every target met")
    if failures:
        print("\nFAILED:\n" + "\n".join(failures))
        sys.exit(1)


if __name__ == "__main__":
    main()
