"""The Windows programs on Wine's console, held to the Linux programs' screens.

console_screens_test.py LINUX_BUILD WINDOWS_BUILD WINE_RUN [CASE...]

Wine on a pseudo-terminal has a console: its console host draws the
console's screen buffer onto the terminal and turns the keys typed there into
console key events. Each case of the table below runs the Linux program and
the .exe, each on a pseudo-terminal of its own (80 x 24, UTF-8), types the
same keys at both (where a key reaches the two systems as other bytes, each
its own) and compares, through a terminal emulator, what the terminal shows
after every key and at the end, whether the cursor is visible, the status and
every file of the run's folder. Naming cases runs only those.

What is Wine's own, and set aside here, is named in WINE below; each case
names those it meets.
"""

import fcntl
import os
import pty
import select
import shutil
import signal
import struct
import sys
import tempfile
import termios
import time
import unicodedata
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass, field

import pyte

COLUMNS, ROWS = 80, 24
PATIENCE = 30.0  # seconds for anything to happen on Wine
QUIET = 0.4  # seconds without output after which a Linux screen is taken as done

WINE = {
    "one_cell": "Wine's console buffer gives a double-width character one cell, so what follows it on the "
    "line lands one column early (a tab after one lands elsewhere): rows that hold one are compared "
    "with every run of blanks made one blank",
    "escape_alone": "Escape typed alone arrives without its character (no byte for the program): no case "
    "types Escape by itself",
    "cursor_keys": "cursor keys arrive without the enhanced-key flag (00 48, not E0 48): the Linux program is "
    "typed the bytes Wine's program gets, 00 48",
    "raw_late": "Wine's console host turns the terminal raw only at the program's first console read: "
    "nothing is typed before the terminal is raw",
    "break_status": "Wine reports the status 0xC000013A (Ctrl-C) to a Unix parent as 58: that stands for 130, "
    "the Linux program's end by SIGINT",
    "escapes_in_cells": "Wine's console host does not act on the VT escapes it is written: it keeps them in its "
    "buffer as characters, ESC M in two cells of its line, and passes them to the terminal, which acts on them; "
    "so a line wider than the screen after ESC M wraps two columns early there, and only the cursor, the status "
    "and the files are compared",
    "drawn_escapes": "ESC M arrives as ESC [1A and trailing blanks as ESC [K: screens are compared through a "
    "terminal emulator, never as bytes",
}
BREAK_STATUS_ON_WINE = 58
SIGINT_STATUS = 128 + signal.SIGINT

BLANKS20 = " " * 20


@dataclass
class Key:
    linux: bytes
    windows: bytes = None  # None: the same as on Linux

    def on(self, system):
        return self.windows if system == "windows" and self.windows is not None else self.linux


def keys(*typed):
    return [k if isinstance(k, Key) else Key(k) for k in typed]


CTRL_C = Key(b"\x03")
# DOS's bytes for the keypad's cursor up; Wine gives its cursor up key so.
CURSOR_UP = Key(b"\x00H", b"\x1b[A")
# A double-byte key reaches a DOS program as its Shift-JIS bytes.
NICHI = Key("日".encode("shift_jis"), "日".encode("utf-8"))


@dataclass
class Case:
    name: str
    program: str  # folder/name
    args: list
    files: dict = field(default_factory=dict)  # name -> bytes, in the run's folder
    keys: list = field(default_factory=list)
    # Ctrl-C mid-run: the screen stops being read once this text has shown,
    # so the program is held in its next print; then Ctrl-C is typed. Only
    # the cursor, the status and the inputs are compared: where the run
    # stopped is a matter of time.
    interrupt_after: str = None
    wine: list = field(default_factory=list)  # the WINE entries the case meets


def pairs(*entries):
    return b"".join(h + b"\r\n" + g + b"\r\n" for h, g in entries)


def many_pairs(count):
    return b"".join(b"Wort%d\r\n(n.)x\r\n" % k for k in range(count))


PAIRS = pairs((b"\xdcbung", b"(f.)\x97\xfb\x8f\x4b"), (b"Caf\xe9", b"(n.)x"), (b"Hund", b"(m.)\x8c\xa2"))
WIDE_GLOSSES = pairs((b"\x8c\xa2\x8c\xa2", b"x"), (b"Katze", b"\x94\x4c"))
KAESE = "Käse.txt".encode("utf-8")
JISHO = "辞書.txt".encode("utf-8")

CASES = [
    Case("GLOSTAB converts pairs", "glostab/glostab", ["in", "out"], {"in": PAIRS}),
    Case("GLOSTAB over an empty input", "glostab/glostab", ["in", "out"], {"in": b""}),
    Case("GLOSTAB with a wide headword", "glostab/glostab", ["in", "out"], {"in": WIDE_GLOSSES}, wine=["one_cell"]),
    Case("GLOSTAB with a line wider than the screen", "glostab/glostab", ["in", "out"],
         {"in": pairs((b"L" + b"a" * 120, b"(m.)y"), (b"kurz", b"z"))}, wine=["escapes_in_cells"]),
    Case("UMLSWAP2 asks about a line wider than the screen", "umlswap/umlswap2", ["in", "out"],
         {"in": b"W" + b"e" * 90 + b"\xe4\r\n"}, keys(b"\r"), wine=["raw_late", "one_cell"]),
    Case("GLOSTAB names a missing input as typed", "glostab/glostab", [KAESE, "out"]),
    Case("GLOSTAB names a missing Japanese input as typed", "glostab/glostab", [JISHO, "out"]),
    Case("GLOSTAB names an output it cannot make as typed", "glostab/glostab", ["in", b"no/" + KAESE], {"in": PAIRS}),
    Case("GLOSTAB with a wrong count", "glostab/glostab", ["in"]),
    Case("NODUP announces its duplicates", "nodup/nodup", ["in", "out", "err"],
         {"in": b"\xc4pfel\t\t\t\x97\xd1\x8c\xe7\r\n\xc4pfel\t\t\t\x83\x8a\r\nBaum\t\tm\tx\r\n"}, wine=["one_cell"]),
    Case("NODUP over an empty input", "nodup/nodup", ["in", "out", "err"], {"in": b""}),
    Case("PAIRUP interleaves", "pairtools/pairup", ["a", "b", "out"],
         {"a": b"Gr\xf6\xdfe\r\n\x80uro\r\n", "b": b"(f.)\x91\xe5\r\n"}, wine=["one_cell"]),
    Case("UNPAIR splits", "pairtools/unpair", ["in", "odd", "even"], {"in": PAIRS}, wine=["one_cell"]),
    Case("UMLSWAP3 goes on at Enter", "umlswap/umlswap3", ["in", "out"], {"in": b"M\xfcller\r\nFu\xdf\r\n"},
         keys(b"\r"), wine=["raw_late", "one_cell"]),
    Case("UMLSWAP3 stops at Space", "umlswap/umlswap3", ["in", "out"], {"in": b"M\xfcller\r\n"}, keys(b" "),
         wine=["raw_late", "one_cell"]),
    Case("UMLSWAP3 asks again at y, n, a cursor key and a double-byte key", "umlswap/umlswap3", ["in", "out"],
         {"in": b"\xc4rger\r\n"}, keys(b"y", b"n", CURSOR_UP, NICHI, b"\r"),
         wine=["raw_late", "cursor_keys", "one_cell"]),
    Case("UMLSWAP3 ended by Ctrl-C at its question", "umlswap/umlswap3", ["in", "out"], {"in": b"M\xfcller\r\n"},
         [CTRL_C], wine=["raw_late", "break_status", "one_cell"]),
    Case("UMLSWAP2 asks at every umlaut", "umlswap/umlswap2", ["in", "out"],
         {"in": b"K\xe4se\r\nGr\xf6\xdfe"}, keys(b"\r", b" ", b"\r"), wine=["raw_late", "one_cell"]),
    Case("UMLSWAP2 takes each byte of a key as an answer", "umlswap/umlswap2", ["in", "out"],
         {"in": b"\xc4\xd6\xdc\xe4\r\n"}, keys(CURSOR_UP, NICHI), wine=["raw_late", "cursor_keys", "one_cell"]),
    Case("UMLSWAP2 ended by Ctrl-C at its question", "umlswap/umlswap2", ["in", "out"],
         {"in": b"K\xe4se\r\n\xdcbel\r\n"}, keys(b"\r", CTRL_C), wine=["raw_late", "break_status", "one_cell"]),
    Case("GLOSTAB ended by Ctrl-C mid-run", "glostab/glostab", ["in", "out"], {"in": many_pairs(20000)},
         interrupt_after="wort2", wine=["break_status"]),
]


class Terminal:
    """A program on a pseudo-terminal of its own, as a session's foreground job."""

    def __init__(self, command, folder):
        self.screen = pyte.Screen(COLUMNS, ROWS)
        self.stream = pyte.ByteStream(self.screen)
        self.status = None
        self.ended = False  # the terminal's other side is closed
        env = {k: v for k, v in os.environ.items() if not k.startswith(("LC_", "LANG"))}
        env.update(LANG="C.UTF-8", LC_ALL="C.UTF-8", TERM="xterm")
        self.pid, self.master = pty.fork()
        if self.pid == 0:
            try:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
                os.chdir(folder)
                os.execve(command[0], command, env)
            finally:
                os._exit(127)

    def read(self, timeout):
        """Feeds what the terminal shows within `timeout` seconds; False when nothing came."""
        if self.ended:
            time.sleep(timeout)
            return False
        ready, _, _ = select.select([self.master], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.master, 65536)
        except OSError:  # the job has ended and closed the terminal
            data = b""
        if not data:
            self.ended = True
            return False
        self.stream.feed(data)
        return True

    def reap(self, block=False):
        if self.status is None:
            pid, status = os.waitpid(self.pid, 0 if block else os.WNOHANG)
            if pid == self.pid:
                self.status = os.waitstatus_to_exitcode(status)
                if self.status < 0:
                    self.status = 128 - self.status
        return self.status

    def wait_quiet(self):
        while self.read(QUIET):
            pass

    def wait_until(self, condition, patience=PATIENCE):
        deadline = time.monotonic() + patience
        while not condition():
            if time.monotonic() > deadline:
                return False
            self.read(0.05)
        return True

    def is_raw(self):
        return not termios.tcgetattr(self.master)[3] & termios.ICANON

    def type(self, data):
        os.write(self.master, data)

    def shows(self, text):
        return any(text in line for line in self.screen.display)

    def wait_for_end(self, patience=PATIENCE):
        deadline = time.monotonic() + patience
        while self.reap() is None:
            if time.monotonic() > deadline:
                os.kill(self.pid, signal.SIGKILL)
                self.reap(block=True)
                return None
            self.read(0.05)
        while self.read(0.1):
            pass
        return self.status

    def close(self):
        if self.reap() is None:
            os.killpg(self.pid, signal.SIGKILL)
            self.reap(block=True)
        os.close(self.master)


def shown(screen, wine):
    """The screen as compared: its rows, the cursor's place and whether it is visible."""
    rows = []
    for row in screen.display:
        row = row.rstrip()
        if "one_cell" in wine and any(unicodedata.east_asian_width(c) in "WF" for c in row):
            row = " ".join(row.split())
        rows.append(row)
    cursor = "cursor hidden" if screen.cursor.hidden else "cursor shown"
    return rows + [cursor]


def folder_files(folder):
    found = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, folder)] = f.read()
    return found


class Run:
    """One case on one system: the screens after each key and at the end, the status, the files."""

    def __init__(self, case, system, command):
        self.case, self.system = case, system
        self.folder = tempfile.mkdtemp(prefix="screens-")
        for name, data in case.files.items():
            with open(os.path.join(self.folder, name), "wb") as f:
                f.write(data)
        args = [a if isinstance(a, bytes) else a.encode() for a in case.args]
        self.terminal = Terminal(command + args, self.folder)
        self.screens = []
        self.problems = []

    def close(self):
        self.terminal.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def before_key(self, k):
        if k == 0 and not self.terminal.wait_until(self.terminal.is_raw):
            self.problems.append("the terminal never turned raw")

    def finish(self):
        if self.case.interrupt_after is not None:
            return self.interrupt()
        self.status = self.terminal.wait_for_end()
        at_end = shown(self.terminal.screen, self.case.wine)
        self.screens.append(at_end[-1:] if "escapes_in_cells" in self.case.wine else at_end)
        self.files = folder_files(self.folder)

    def interrupt(self):
        t = self.terminal
        if not t.wait_until(lambda: t.shows(self.case.interrupt_after)):
            self.problems.append("%r never showed" % self.case.interrupt_after)
        # Not read any further: the program is held in a print until Ctrl-C.
        time.sleep(0.5)
        t.type(CTRL_C.on(self.system))
        self.status = t.wait_for_end()
        self.screens.append(["cursor hidden" if t.screen.cursor.hidden else "cursor shown"])
        self.files = {name: data for name, data in folder_files(self.folder).items() if name in self.case.files}


def expected_status(linux_status):
    return BREAK_STATUS_ON_WINE if linux_status == SIGINT_STATUS else linux_status


def difference(what, linux, windows):
    lines = ["%s differs" % what]
    if isinstance(linux, list):
        for k, (a, b) in enumerate(zip(linux, windows)):
            mark = "  " if a == b else "!="
            lines.append("  %s linux   %r" % (mark, a))
            if a != b:
                lines.append("     windows %r" % b)
    else:
        lines.append("  linux   %r" % (linux,))
        lines.append("  windows %r" % (windows,))
    return "\n".join(lines)


def check(case, builds, wine_run):
    """The problems of one case: none when both systems agree."""
    linux_build, windows_build = builds
    folder, name = case.program.split("/")
    linux = Run(case, "linux", [os.path.join(linux_build, folder, name)])
    windows = Run(case, "windows", ["/bin/sh", wine_run, os.path.join(windows_build, "wine"),
                                    os.path.join(windows_build, folder, name + ".exe")])
    try:
        for k, key in enumerate(case.keys):
            linux.before_key(k)
            linux.terminal.type(key.on("linux"))
            linux.terminal.wait_quiet()
            linux.screens.append(shown(linux.terminal.screen, case.wine))
        linux.finish()

        for k, key in enumerate(case.keys):
            windows.before_key(k)
            windows.terminal.type(key.on("windows"))
            # Until the screen is Linux's, then a while longer: a key that
            # answers more or fewer times shows it then.
            expected = linux.screens[k]
            windows.terminal.wait_until(lambda: shown(windows.terminal.screen, case.wine) == expected)
            windows.terminal.wait_quiet()
            windows.screens.append(shown(windows.terminal.screen, case.wine))
        windows.finish()

        problems = linux.problems + windows.problems
        for k, (a, b) in enumerate(zip(linux.screens, windows.screens)):
            step = "the screen after key %d (%r)" % (k + 1, case.keys[k].linux) if k < len(case.keys) \
                else "the screen at the end"
            if a != b:
                problems.append(difference(step, a, b))
        if windows.status != expected_status(linux.status):
            problems.append(difference("the status", linux.status, windows.status))
        if linux.files != windows.files:
            for name in sorted(set(linux.files) | set(windows.files)):
                if linux.files.get(name) != windows.files.get(name):
                    problems.append(difference("file %s" % name, linux.files.get(name), windows.files.get(name)))
        return problems
    finally:
        linux.close()
        windows.close()


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    linux_build, windows_build, wine_run = argv[1:4]
    chosen = [c for c in CASES if len(argv) == 4 or c.name in argv[4:]]
    for case in chosen:
        unknown = [w for w in case.wine if w not in WINE]
        if unknown:
            print("%s: no such Wine quirk: %s" % (case.name, unknown), file=sys.stderr)
            return 2
    # One Wine server for all, started outside every terminal, so that no
    # Ctrl-C reaches it.
    os.spawnv(os.P_WAIT, "/bin/sh", ["/bin/sh", wine_run, os.path.join(windows_build, "wine"), "--start"])
    failed = 0
    with ThreadPoolExecutor(max_workers=4) as pool:
        results = pool.map(lambda c: (c, check(c, (linux_build, windows_build), wine_run)), chosen)
        for case, problems in results:
            if problems:
                failed += 1
                print("FAILED %s" % case.name)
                for w in case.wine:
                    print("  (set aside: %s)" % WINE[w])
                for p in problems:
                    print("  " + p.replace("\n", "\n  "))
            else:
                print("ok     %s" % case.name)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
