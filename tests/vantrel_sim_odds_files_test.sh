#!/usr/bin/env bash
# The files odds and merge read and write, damaged, contradictory or odd: each ends in the exact
# result or in one line on stderr and a non-zero status, never in a figure that is not the run's.
set -u
sim=$1
fixtures=$2
source "$(dirname "${BASH_SOURCE[0]}")/shell_checks.sh"
export LC_ALL=C

refuse() {  # refuse NAME PATTERN ARGS...: one line saying why, a non-zero status, no stdout
  local name=$1 pattern=$2; shift 2
  "$sim" "$@" >"$tmp/out" 2>"$tmp/err"
  local status=$?
  check "$name: fails" test "$status" -ne 0
  check "$name: one line" test "$(wc -l <"$tmp/err")" -eq 1
  check "$name: says why" grep -q -- "$pattern" "$tmp/err"
  check "$name: prints nothing" test ! -s "$tmp/out"
}

# The fixtures are halves 0/2 and 1/2 of `odds --games 200 --seed 5 --json`, one of them damaged
# by one contradiction each.
"$sim" merge "$fixtures/half-0.json" "$fixtures/half-1.json" --json >"$tmp/whole"
"$sim" odds --games 200 --seed 5 --json >"$tmp/played"
check "the sound halves merge to the whole" cmp -s "$tmp/whole" "$tmp/played"
while read -r fixture pattern; do
  refuse "merge $fixture" "$fixture.json: not a result of vantrel-sim odds --json ($pattern" \
    merge "$fixtures/$fixture.json" "$fixtures/half-1.json"
done <<'CASES'
games-not-adding limit 5: wins and losses do not add up
win-strikes-off limit 9: the win strikes are not the distribution's sum
fewest-strikes-off limit 10: the fewest or most strikes
most-strikes-off limit 11: the fewest or most strikes
win-cycles-without-wins limit 1: more win cycles than the wins
cycles-past-bound limit 13: more loss cycles than the losses
wins-falling limit 12: fewer wins than under the limit below
slice-not-its-shard the slice's first deal and deals are not those of shard 0/4
repeated-key the key deck twice
CASES
# Two halves whose cycles would add up past 2^63.
refuse "merge of sums past 2^63" "overflow-0.json: not a result" \
  merge "$fixtures/overflow-0.json" "$fixtures/overflow-1.json"

finish_checks
