"""The seven replacements of the umlaut table over 1 MiB chunks.

Every umlaut byte is a single byte, so a chunk boundary never splits one.
"""
import sys

REPLACEMENTS = [(b"\xc4", b"A^"), (b"\xd6", b"O^"), (b"\xdc", b"U^"), (b"\xe4", b"a^"),
                (b"\xf6", b"o^"), (b"\xfc", b"u^"), (b"\xdf", b"s|s")]

with open(sys.argv[1], "rb") as source, open(sys.argv[2], "wb") as target:
    while chunk := source.read(1 << 20):
        for umlaut, replacement in REPLACEMENTS:
            chunk = chunk.replace(umlaut, replacement)
        target.write(chunk)
