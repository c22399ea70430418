#!/bin/sh
# make_dictionary.sh [--check | OUTPUT_FOLDER]
# Writes the example's DOS files from dictionary.tsv: headwords.txt in code
# page 1252 and glosses.txt in Shift-JIS, both with CR LF line ends, into
# OUTPUT_FOLDER, or over the committed files in examples/ (and says so).
# --check writes them into a scratch folder instead and fails when the
# committed files differ from what the source gives.
set -eu
here=$(cd "$(dirname "$0")" && pwd)

# write_column FIELD CHARSET FILE: one field of every entry, as a DOS file.
# iconv comes last, so a character the code page lacks fails the script.
write_column() {
  grep -v '^#' "$here/dictionary.tsv" | cut -f "$1" | awk '{ printf "%s\r\n", $0 }' >"$3.utf8"
  iconv -f UTF-8 -t "$2" "$3.utf8" >"$3"
  rm "$3.utf8"
}

out=$here
case ${1-} in
  --check)
    out=$(mktemp -d)
    trap 'rm -r "$out"' EXIT ;;
  -*)
    echo "usage: $0 [--check | OUTPUT_FOLDER]" >&2
    exit 2 ;;
  ?*)
    out=$1
    mkdir -p "$out" ;;
esac
write_column 1 CP1252 "$out/headwords.txt"
write_column 2 CP932 "$out/glosses.txt"
if [ -z "${1-}" ]; then
  echo "wrote the committed example files $here/headwords.txt and $here/glosses.txt from dictionary.tsv" >&2
fi

if [ "${1-}" = --check ]; then
  for file in headwords.txt glosses.txt; do
    cmp "$here/$file" "$out/$file" || {
      echo "examples/$file is not what dictionary.tsv gives; run examples/make_dictionary.sh" >&2
      exit 1
    }
  done
fi
