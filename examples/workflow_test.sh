#!/bin/sh
# workflow_test.sh: the example workflow writes every file it lists, and a
# failing step stops it with a non-zero status and its name.
# The programs come as $PAIRUP, $GLOSTAB, $NODUP and $UMLSWAP3.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! sh "$here/run_workflow.sh" "$here" "$scratch/ok" >"$scratch/ok.log" 2>&1; then
  fail "the workflow failed:"; cat "$scratch/ok.log" >&2
fi
for file in pairs.txt entries.txt entries-unique.txt entries-duplicates.txt headwords-ascii.txt; do
  [ -s "$scratch/ok/$file" ] || fail "$file missing or empty"
done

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
NODUP NODUP keeps
UMLSWAP3 UMLSWAP3 converts
CASES

[ "$failures" -eq 0 ]
