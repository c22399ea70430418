#!/bin/sh
# workflow_test.sh: the example workflow writes every file it lists, sorts
# so that NODUP finds every repeated headword of an unsorted input, and a
# failing step stops it with a non-zero status and its name.
# The programs come as $PAIRUP, $GLOSTAB, $KEYSORT, $NODUP and $UMLSWAP3.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! sh "$here/run_workflow.sh" "$here" "$scratch/ok" >"$scratch/ok.log" 2>&1; then
  fail "the workflow failed:"; cat "$scratch/ok.log" >&2
fi
for file in pairs.txt entries.txt entries-sorted.txt entries-unique.txt entries-duplicates.txt headwords-ascii.txt; do
  [ -s "$scratch/ok/$file" ] || fail "$file missing or empty"
done

# The example's entries in an order that parts every repeated headword:
# the first of every three, then the second, then the third, headwords and
# glosses alike.
mkdir "$scratch/unsorted"
for file in headwords.txt glosses.txt; do
  for place in 1 2 0; do
    LC_ALL=C awk -v place=$place 'NR % 3 == place' "$here/$file"
  done >"$scratch/unsorted/$file"
done
if ! sh "$here/run_workflow.sh" "$scratch/unsorted" "$scratch/from-unsorted" >"$scratch/unsorted.log" 2>&1; then
  fail "the workflow failed on an unsorted input:"; cat "$scratch/unsorted.log" >&2
fi
# keys FILE: each record's headword, the text before its first tab or blank.
keys() { LC_ALL=C awk '{ sub(/[\t ].*/, ""); print }' "$1"; }
result=$scratch/from-unsorted
keys "$result/entries.txt" | LC_ALL=C sort | uniq -d >"$scratch/repeated"
[ -s "$scratch/repeated" ] || fail "the example has no repeated headword"
keys "$result/entries.txt" | LC_ALL=C awk 'NR > 1 && $0 == last { found = 1 } { last = $0 } END { exit found }' ||
  fail "the unsorted input has repeated headwords side by side"
LC_ALL=C awk 'NR == FNR { repeated[$0] = 1; next } { key = $0; sub(/[\t ].*/, "", key) } key in repeated' \
  "$scratch/repeated" "$result/entries.txt" | LC_ALL=C sort >"$scratch/expected-duplicates"
LC_ALL=C sort "$result/entries-duplicates.txt" | cmp -s "$scratch/expected-duplicates" - ||
  fail "NODUP did not find every record of a repeated headword"
[ "$(keys "$result/entries-unique.txt" | LC_ALL=C sort | uniq -d)" = "" ] ||
  fail "a headword is kept twice"
[ "$(keys "$result/entries-unique.txt" | wc -l)" = "$(keys "$result/entries.txt" | LC_ALL=C sort -u | wc -l)" ] ||
  fail "a headword was lost"

if sh "$here/run_workflow.sh" >"$scratch/usage.log" 2>&1; then
  fail "the workflow without arguments did not fail"
elif ! grep -q "^usage: .*run_workflow.sh SOURCE_FOLDER OUTPUT_FOLDER" "$scratch/usage.log"; then
  fail "the workflow without arguments gave no usage line:"; cat "$scratch/usage.log" >&2
fi

# program that fails | words of its step in the failure message
while read -r program step; do
  if env "$program=false" sh "$here/run_workflow.sh" "$here" "$scratch/$program" \
      >"$scratch/$program.log" 2>&1; then
    fail "a failing $program did not fail the workflow"
  elif ! grep -q "FAILED in: $step" "$scratch/$program.log"; then
    fail "a failing $program was not named:"; cat "$scratch/$program.log" >&2
  elif grep -q "== First entry records" "$scratch/$program.log"; then
    fail "the summary was shown after $program failed"
  fi
done <<'CASES'
PAIRUP PAIRUP joins
GLOSTAB GLOSTAB makes
KEYSORT KEYSORT sorts
NODUP NODUP keeps
UMLSWAP3 UMLSWAP3 converts
CASES

[ "$failures" -eq 0 ]
