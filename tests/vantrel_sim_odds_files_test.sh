#!/usr/bin/env bash
# The files odds and merge read and write, damaged, contradictory or odd: each ends in the exact
# result or in one line on stderr and a non-zero status, never in a figure that is not the run's.
set -u
sim=$1
fixtures=$2
source "$(dirname "${BASH_SOURCE[0]}")/shell_checks.sh"
export LC_ALL=C


# The fixtures are halves 0/2 and 1/2 of `odds --games 200 --seed 5 --json`, one of them damaged
# by one contradiction each.
"$sim" merge "$fixtures/half-0.json" "$fixtures/half-1.json" --json >"$tmp/whole"
"$sim" odds --games 200 --seed 5 --json >"$tmp/played"
# The fixtures do not say which kernel played them, nor the first-pass hits of their deals; a
# document played now does.
check "the sound halves merge to the whole" \
  same_figures "$tmp/whole" <(sed 's/,"first_pass_hits":\[[0-9,]*\]//; s/,"kernel":"[^"]*"}$/}/' "$tmp/played")
check "halves without first-pass hits merge to a whole without them" \
  bash -c "! grep -q first_pass_hits '$tmp/whole'"
"$sim" odds --games 200 --seed 5 --shard 0/2 --json >"$tmp/new-half"
"$sim" merge "$tmp/new-half" "$fixtures/half-1.json" --json >"$tmp/mixed"
check "a half with first-pass hits and one without merge to the whole, without them" \
  same_figures <(sed 's/,"kernel":"[^"]*"}$/}/' "$tmp/mixed") "$tmp/whole"
check "halves that name no kernel merge to a whole that names none" \
  bash -c "! grep -q '\"kernel\"' '$tmp/whole'"
"$sim" merge "$tmp/whole" --json >"$tmp/again"
check "merge reads what it writes" same_figures "$tmp/again" "$tmp/whole"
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

# A checkpoint with one figure changed is refused and left as it is, not resumed into a wrong
# table; so is a seed changed in a checkpoint of a run without --seed.
"$sim" odds --games 20000 --seed 8 --checkpoint "$tmp/done" --json >"$tmp/done.json"
sed 's/"loss_cycles":\([0-9]\)/"loss_cycles":1\1/' "$tmp/done" >"$tmp/damaged"
cp "$tmp/damaged" "$tmp/damaged.kept"
refuse "damaged checkpoint" "--checkpoint $tmp/damaged: not a checkpoint of vantrel-sim odds (" \
  odds --games 20000 --seed 8 --checkpoint "$tmp/damaged" --json
check "damaged checkpoint left as it is" cmp -s "$tmp/damaged" "$tmp/damaged.kept"
"$sim" odds --games 20000 --checkpoint "$tmp/clock" >/dev/null 2>"$tmp/clock.err"
seed=$(sed -n 's/^seed: //p' "$tmp/clock.err")
sed "s/\"seed\":$seed,/\"seed\":$(( (seed + 1) % 4294967296 )),/" "$tmp/clock" >"$tmp/reseeded"
check "the seed was changed" bash -c "! cmp -s '$tmp/clock' '$tmp/reseeded'"
refuse "checkpoint with another seed" "--checkpoint $tmp/reseeded: not a checkpoint" \
  odds --games 20000 --checkpoint "$tmp/reseeded"
"$sim" odds --games 20000 --seed 8 --checkpoint "$tmp/done" --json >"$tmp/done.again"
check "a sound finished checkpoint prints its result" same_figures "$tmp/done.again" "$tmp/done.json"

# What cannot be a checkpoint is refused at once, unread: a FIFO (no writer ever comes), a
# device that never ends, a folder, a file larger than any checkpoint. Memory is capped so that
# a reader that did read them all fails here instead of taking the machine's (not under the
# address sanitizer, whose shadow memory alone passes any such cap).
capped() { ( [ -n "${ASAN_OPTIONS:-}" ] || ulimit -v 2000000; timeout 20 "$sim" "$@" ); }
mkfifo "$tmp/fifo"
mkdir "$tmp/folder"
truncate -s 5M "$tmp/large"
for odd in "$tmp/fifo:not a regular file" /dev/zero:"not a regular file" \
  "$tmp/folder:a folder" "$tmp/large:larger than any odds document"; do
  file=${odd%%:*} why=${odd#*:}
  capped odds --games 1000 --seed 1 --checkpoint "$file" >"$tmp/out" 2>"$tmp/err"
  status=$?
  check "checkpoint $file: refused, not waited on" test "$status" -eq 1
  check "checkpoint $file: one line saying why" \
    bash -c "test \$(wc -l <'$tmp/err') -eq 1 && grep -q -- '--checkpoint $file: $why' '$tmp/err'"
done
check "the large file is left as it is" test "$(stat -c %s "$tmp/large")" -eq 5242880
capped merge /dev/zero >"$tmp/out" 2>"$tmp/err"
check "merge of an endless device: refused" test $? -eq 1
check "merge of an endless device: says why" grep -q '/dev/zero: larger than any odds document' "$tmp/err"

# A symlinked checkpoint stays a symlink, its target gets the work; the file keeps its mode, and a
# new one gets the umask's (not 600).
mkdir "$tmp/store"
ln -s ../store/ck "$tmp/folder/link"
(umask 022; "$sim" odds --games 20000 --seed 8 --checkpoint "$tmp/folder/link" --json >"$tmp/link.json")
check "symlinked checkpoint: the result" same_figures "$tmp/link.json" "$tmp/done.json"
check "symlinked checkpoint: still a symlink" test -L "$tmp/folder/link"
check "symlinked checkpoint: its target holds the checkpoint" same_figures "$tmp/store/ck" "$tmp/done"
check "a new checkpoint gets the umask's mode" test "$(stat -c %a "$tmp/store/ck")" = 644
check "no temporary file left" test "$(ls "$tmp/store")" = ck

# A checkpoint keeps its mode through the saves of a resumed run; the temporary files a killed
# save left are removed by the next run on the same file, and no other file is.
"$sim" odds --deck uniform --games 2000000000 --seed 8 --quiet --checkpoint "$tmp/store/half" 2>/dev/null &
pid=$!
for _ in $(seq 400); do [ -s "$tmp/store/half" ] && break; sleep 0.025; done
kill -INT "$pid"
wait "$pid"
chmod 640 "$tmp/store/half"
touch "$tmp/store/half.tmp-Ab12Cd" "$tmp/store/half.tmp-kept" "$tmp/store/other.tmp-Ab12Cd"
"$sim" odds --deck uniform --games 2000000000 --seed 8 --quiet --checkpoint "$tmp/store/half" 2>/dev/null &
pid=$!
sleep 1
kill -INT "$pid"
wait "$pid"
check "resumed checkpoint: interrupted again" test $? -eq 130
check "resumed checkpoint keeps its mode" test "$(stat -c %a "$tmp/store/half")" = 640
check "a killed save's temporary file is removed" test ! -e "$tmp/store/half.tmp-Ab12Cd"
check "files of other names are kept" \
  test -e "$tmp/store/half.tmp-kept" -a -e "$tmp/store/other.tmp-Ab12Cd"
refuse "--checkpoint ''" "--checkpoint: the name of a file" odds --games 1000 --checkpoint ''
"$sim" odds --games 1000 --checkpoint '' >/dev/null 2>&1
check "--checkpoint '' is a usage error" test $? -eq 2

# Merge at scale: names from a list (--from LIST, @LIST, - for stdin), missing shards named by
# number when all are shards of one N, and the part at hand shown only when asked, marked as a
# part, with status 1.
for i in $(seq 0 9); do "$sim" odds --games 100000 --seed 3 --shard $i/10 --json >"$tmp/p$i.json"; done
"$sim" odds --games 100000 --seed 3 --json >"$tmp/p.whole"
ls "$tmp"/p[0-9].json >"$tmp/list"
"$sim" merge --from "$tmp/list" --json >"$tmp/out"
check "merge --from LIST" same_figures "$tmp/out" "$tmp/p.whole"
"$sim" merge --json --from - <"$tmp/list" >"$tmp/out"
check "merge --from - (stdin)" same_figures "$tmp/out" "$tmp/p.whole"
head -n 4 "$tmp/list" >"$tmp/list.head"
(echo; tail -n 5 "$tmp/list"; echo) >"$tmp/list.tail"  # empty lines are no names
"$sim" merge @"$tmp/list.head" "$tmp/p4.json" @"$tmp/list.tail" --json >"$tmp/out"
check "merge @LIST beside files" same_figures "$tmp/out" "$tmp/p.whole"
refuse "a list that is not there" "@$tmp/nolist: No such file" merge @"$tmp/nolist"
refuse "an empty list" "the lists name no document" merge --from /dev/null
grep -v -e p5 -e p6 -e p9 "$tmp/list" >"$tmp/list.some"
refuse "missing shards named" \
  "slices missing: games 50000 to 69999, 90000 to 99999 (shards 5, 6, 9 of 10); no table" \
  merge --from "$tmp/list.some"
"$sim" merge --partial --from "$tmp/list.some" >"$tmp/out" 2>"$tmp/err"
check "--partial exits 1" test $? -eq 1
check "--partial marks the table as a part" \
  test "$(head -n 1 "$tmp/out")" = "part: 70,000 of 100,000 deals; the table holds these alone"
check "--partial counts the deals at hand" grep -qE '^   13  70,000 ' "$tmp/out"
check "--partial says the table is of a part, in one line" \
  bash -c "test \$(wc -l <'$tmp/err') -eq 1 && grep -q 'the table above is of a part only' '$tmp/err'"
refuse "--partial --json" "--partial prints the table" merge --partial --json "$tmp/p0.json"
refuse "missing shards in runs" "(shards 0 to 3, 5, 7 to 9 of 10)" merge "$tmp/p4.json" "$tmp/p6.json"
"$sim" merge --partial --from "$tmp/list" --json >"$tmp/out" 2>"$tmp/err"
check "--partial --json refused even when whole" test $? -eq 2
"$sim" merge --partial --from "$tmp/list" >"$tmp/out" 2>"$tmp/err"
check "--partial of the whole exits 0" test $? -eq 0
check "--partial of the whole is not marked" bash -c "! grep -q '^part' '$tmp/out' && test ! -s '$tmp/err'"

finish_checks
