#!/usr/bin/env python3
"""show_utf8.py [--pairs | --records | --headwords | --glosses | --console] FILE...

Shows the DOS files of the workflow in UTF-8 on standard output, each CR LF
as a line end. Each kind of file holds its own codes:

  --pairs      a pair file: odd lines are headwords (code page 1252), even
               lines their glosses (Shift-JIS)
  --records    entry records: the headword, up to the first tab, in code
               page 1252 (ASCII but for letters such as e acute), the rest
               Shift-JIS
  --headwords  a headword file, code page 1252
  --glosses    a gloss file, Shift-JIS
  --console    a program's console, Shift-JIS; the headwords that PAIRUP,
               GLOSTAB, UNPAIR and UMLSWAP3 show in it are code page 1252
               and may not read right

Without an option each file's kind comes from the name the workflow gives it:
pairs*.txt, entries*.txt, headwords*.txt, glosses*.txt, console/*.txt. A byte
that is no character of its code shows as U+FFFD.
"""
import os
import signal
import sys

HEADWORDS, GLOSSES = "cp1252", "cp932"
KINDS = ("pairs", "records", "headwords", "glosses", "console")


def decode(line, code):
    return line.decode(code, errors="replace")


def show_pairs(lines):
    return [decode(line, HEADWORDS if i % 2 == 0 else GLOSSES) for i, line in enumerate(lines)]


def show_records(lines):
    shown = []
    for line in lines:
        headword, tab, rest = line.partition(b"\t")
        shown.append(decode(headword, HEADWORDS) + decode(tab + rest, GLOSSES))
    return shown


SHOW = {
    "pairs": show_pairs,
    "records": show_records,
    "headwords": lambda lines: [decode(line, HEADWORDS) for line in lines],
    "glosses": lambda lines: [decode(line, GLOSSES) for line in lines],
    "console": lambda lines: [decode(line, GLOSSES) for line in lines],
}


def kind_by_name(path):
    name = os.path.basename(path)
    if os.path.basename(os.path.dirname(os.path.abspath(path))) == "console":
        return "console"
    for prefix, kind in (("pairs", "pairs"), ("entries", "records"), ("headwords", "headwords"),
                         ("glosses", "glosses")):
        if name.startswith(prefix):
            return kind
    return None


def dos_lines(data):
    # Text mode: byte 26 ends the file, CR LF is a line end.
    data = data.split(b"\x1a", 1)[0]
    lines = data.split(b"\n")
    if lines[-1] == b"":
        lines.pop()
    return [line[:-1] if line.endswith(b"\r") else line for line in lines]


def main(arguments):
    kind = None
    if arguments and arguments[0].startswith("--"):
        kind = arguments.pop(0)[2:]
        if kind not in KINDS:
            arguments = []
    if not arguments:
        sys.stderr.write(__doc__.split("\n\n", 1)[0] + "\n")
        return 2
    out = sys.stdout.buffer
    for path in arguments:
        file_kind = kind or kind_by_name(path)
        if file_kind is None:
            sys.stderr.write(f"show_utf8.py: {path}: which kind of file? Name it with "
                             "--pairs, --records, --headwords or --glosses\n")
            return 2
        try:
            with open(path, "rb") as file:
                lines = dos_lines(file.read())
        except OSError as error:
            sys.stderr.write(f"show_utf8.py: {path}: {error.strerror}\n")
            return 1
        if len(arguments) > 1:
            out.write(f"== {path} ({file_kind})\n".encode())
        for line in SHOW[file_kind](lines):
            out.write(line.encode("utf-8") + b"\n")
    return 0


if __name__ == "__main__":
    if hasattr(signal, "SIGPIPE"):
        signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # quiet under `| head`
    sys.exit(main(sys.argv[1:]))
