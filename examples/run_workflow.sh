#!/bin/sh
# run_workflow.sh SOURCE_FOLDER OUTPUT_FOLDER
# The usual workflow over a headword file and a gloss file (headwords.txt,
# glosses.txt in SOURCE_FOLDER): PAIRUP joins them into a pair file, GLOSTAB
# makes the entry records, KEYSORT sorts them by headword, NODUP splits off
# the duplicates, UMLSWAP3 converts the headword file; then a summary in
# UTF-8. The programs are $PAIRUP, $GLOSTAB, $KEYSORT, $NODUP and $UMLSWAP3,
# or the ones on PATH.
set -eu
if [ $# -ne 2 ]; then
  echo "usage: $0 SOURCE_FOLDER OUTPUT_FOLDER" >&2
  echo "  runs the workflow over SOURCE_FOLDER/headwords.txt and SOURCE_FOLDER/glosses.txt;" >&2
  echo "  every file it writes goes into OUTPUT_FOLDER" >&2
  exit 2
fi
src=$1 out=$2
PAIRUP=${PAIRUP:-pairup} GLOSTAB=${GLOSTAB:-glostab} KEYSORT=${KEYSORT:-keysort}
NODUP=${NODUP:-nodup} UMLSWAP3=${UMLSWAP3:-umlswap3}
mkdir -p "$out/console"

# utf8 CHARSET: a DOS file on standard input as UTF-8 text; show: indented too.
utf8() { iconv -f "$1" -t UTF-8 | tr -d '\r'; }
show() { utf8 "$1" | sed 's/^/    /'; }
# fields: entry records on standard input with their tabs shown as " | ".
fields() { LC_ALL=C awk -F '\t' -v OFS=' | ' '{ $1 = $1; print }'; }

# Only a terminal shows the programs' console as text; anywhere else it is
# Shift-JIS with screen escapes, so it goes into console/NAME.txt.
step=
trap 'if [ -n "$step" ]; then
  echo "example workflow FAILED in: $step" >&2
  [ -t 1 ] || show CP932 <"$log" >&2
fi' EXIT
announce() {
  step=$2 log=$out/console/$1.txt
  printf '\n== %s\n' "$step"
}
run() { if [ -t 1 ]; then "$@"; else "$@" >"$log" 2>&1; fi; }

announce pairup "PAIRUP joins headwords and glosses into a pair file (its console reads the code page 1252 headwords as Shift-JIS)"
run "$PAIRUP" "$src/headwords.txt" "$src/glosses.txt" "$out/pairs.txt"

announce glostab "GLOSTAB makes an entry record of each pair"
run "$GLOSTAB" "$out/pairs.txt" "$out/entries.txt"

announce keysort "KEYSORT sorts the records by headword, so that repeated headwords stand together"
run "$KEYSORT" "$out/entries.txt" "$out/entries-sorted.txt"

announce nodup "NODUP keeps the first record of each headword, the repeated ones go to the error file"
run "$NODUP" "$out/entries-sorted.txt" "$out/entries-unique.txt" "$out/entries-duplicates.txt"

announce umlswap3 "UMLSWAP3 converts the headword file, answered with Enter"
printf '\r' | run "$UMLSWAP3" "$src/headwords.txt" "$out/headwords-ascii.txt"
step=

printf '\n== First entry records (entries-unique.txt), fields headword | | gender | gloss:\n'
head -n 12 "$out/entries-unique.txt" | fields | show CP932
printf '\n== Duplicates split off (entries-duplicates.txt):\n'
fields <"$out/entries-duplicates.txt" | show CP932
printf '\n== Headwords that UMLSWAP3 changed (headwords.txt -> headwords-ascii.txt):\n'
utf8 CP1252 <"$src/headwords.txt" >"$out/console/headwords.utf8"
utf8 CP1252 <"$out/headwords-ascii.txt" | paste "$out/console/headwords.utf8" - |
  awk -F '\t' '$1 != $2 { printf "    %s -> %s\n", $1, $2 }'
rm "$out/console/headwords.utf8"

# describe FILE TEXT: one line of the file list.
describe() {
  printf '    %-24s %3d lines, longest %3d bytes: %s\n' "$(basename "$1")" "$(wc -l <"$1")" \
    "$(LC_ALL=C awk '{ sub(/\r$/, ""); if (length($0) > m) m = length($0) } END { print m + 0 }' "$1")" "$2"
}
printf '\n== Files (DOS text with CR LF; see any of them in UTF-8 with examples/show_utf8.py FILE)\n'
printf '  read from %s:\n' "$src"
describe "$src/headwords.txt" "headwords, code page 1252"
describe "$src/glosses.txt" "glosses, Shift-JIS"
printf '  written to %s:\n' "$out"
describe "$out/pairs.txt" "pair file: headword line, gloss line, ..."
describe "$out/entries.txt" "entry records"
describe "$out/entries-sorted.txt" "entry records sorted by headword"
describe "$out/entries-unique.txt" "entry records, the first of each headword"
describe "$out/entries-duplicates.txt" "every record of a repeated headword"
describe "$out/headwords-ascii.txt" "headwords with umlauts spelled out"
[ -t 1 ] || printf '    %-24s each program'"'"'s console, Shift-JIS\n' "console/"
