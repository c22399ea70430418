# The seven replacements of the umlaut table (run with LC_ALL=C sed -f).
s/\xC4/A^/g
s/\xD6/O^/g
s/\xDC/U^/g
s/\xE4/a^/g
s/\xF6/o^/g
s/\xFC/u^/g
s/\xDF/s|s/g
