#!/bin/sh
# show_utf8_test.sh: show_utf8.py shows each file of the example workflow as
# the UTF-8 source dictionary.tsv has it, and each kind of file by its codes.
# The programs come as $PAIRUP, $GLOSTAB, $KEYSORT, $NODUP and $UMLSWAP3.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
show="python3 $here/show_utf8.py"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# expect NAME EXPECTED_FILE ACTUAL_FILE
expect() { cmp -s "$2" "$3" || { fail "$1:"; diff "$2" "$3" >&2 || true; }; }

sh "$here/run_workflow.sh" "$here" "$scratch/out" >"$scratch/workflow.log" 2>&1 || {
  cat "$scratch/workflow.log" >&2
  exit 1
}
entries=$(grep -v '^#' "$here/dictionary.tsv")
printf '%s\n' "$entries" | cut -f 1 >"$scratch/headwords"
printf '%s\n' "$entries" | cut -f 2 >"$scratch/glosses"
printf '%s\n' "$entries" | tr '\t' '\n' >"$scratch/pairs"

# Each file by the kind its name gives, against the source.
$show "$scratch/out/pairs.txt" >"$scratch/shown" || fail "pairs.txt did not show"
expect "the pair file, odd lines code page 1252, even lines Shift-JIS" "$scratch/pairs" "$scratch/shown"
$show "$here/headwords.txt" >"$scratch/shown"
expect "the headword file, code page 1252" "$scratch/headwords" "$scratch/shown"
$show "$here/glosses.txt" >"$scratch/shown"
expect "the gloss file, Shift-JIS" "$scratch/glosses" "$scratch/shown"
# Each record's gloss, behind its gender code, ends its source gloss.
for file in entries.txt entries-sorted.txt entries-unique.txt entries-duplicates.txt; do
  $show "$scratch/out/$file" | cut -f 4- >"$scratch/shown"
  [ -s "$scratch/shown" ] || fail "$file showed nothing"
  while IFS= read -r gloss; do
    grep -qF -- "$gloss" "$scratch/glosses" || fail "$file: the gloss '$gloss' is not one of the source's"
  done <"$scratch/shown"
done
if $show "$scratch/out"/*.txt | grep -q "$(printf '\357\277\275')"; then
  fail "a file of the workflow holds a byte its code does not know"
fi

# kind option | file bytes (printf) | shown (printf)
while IFS='|' read -r kind bytes shown; do
  printf "$bytes" >"$scratch/file"
  printf "$shown" >"$scratch/expected"
  $show "$kind" "$scratch/file" >"$scratch/shown" || fail "$kind did not show"
  expect "$kind $bytes" "$scratch/expected" "$scratch/shown"
done <<'CASES'
--pairs|\304pfel\r\n\203\212\203\223\203S\r\n\334bung\r\n\227\373\217K\r\n|Äpfel\nリンゴ\nÜbung\n練習\n
--records|caf\351\t\tn\t\203J\203t\203F\r\n|café\t\tn\tカフェ\n
--records|a^rger\t\tm\t\223{\202\350\r\nkeyless\r\n|a^rger\t\tm\t怒り\nkeyless\n
--headwords|Stra\337e\r\nM\374ller|Straße\nMüller\n
--glosses|\202\240\r\n\203A\r\n\032\202\242\r\n|あ\nア\n
--headwords|a\201b\r\n|a\357\277\275b\n
CASES

# Without a kind a file's name must tell it.
cp "$scratch/file" "$scratch/list.txt"
if $show "$scratch/list.txt" >/dev/null 2>"$scratch/err"; then
  fail "a file of no known name was shown"
elif ! grep -q -- "--pairs" "$scratch/err"; then
  fail "a file of no known name did not ask for its kind"
fi

[ "$failures" -eq 0 ]
