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
# The fixtures are older than the digest of a result's values: each is read with one line saying so.
"$sim" merge "$fixtures/half-0.json" "$fixtures/half-1.json" --json >"$tmp/whole" 2>"$tmp/err"
"$sim" odds --games 200 --seed 5 --json >"$tmp/played"
# The fixtures do not say which kernel played them, nor the first-pass hits of their deals; a
# document played now does.
check "the sound halves merge to the whole" \
  same_figures "$tmp/whole" <(sed 's/,"first_pass_hits":\[[0-9,]*\]//; s/,"kernel":"[^"]*"//' "$tmp/played")
check "documents without a digest: one line each, saying what was checked" bash -c \
  "test \$(grep -c 'half-[01].json: no digest of its values; its figures were checked but not its integrity' '$tmp/err') -eq 2 && test \$(wc -l <'$tmp/err') -eq 2"
check "halves without first-pass hits merge to a whole without them" \
  bash -c "! grep -q first_pass_hits '$tmp/whole'"
"$sim" odds --games 200 --seed 5 --shard 0/2 --json >"$tmp/new-half"
"$sim" merge "$tmp/new-half" "$fixtures/half-1.json" --json >"$tmp/mixed" 2>/dev/null
check "a half with first-pass hits and one without merge to the whole, without them" \
  same_figures <(sed 's/,"kernel":"[^"]*"//' "$tmp/mixed") "$tmp/whole"
check "halves that name no kernel merge to a whole that names none" \
  bash -c "! grep -q '\"kernel\"' '$tmp/whole'"
"$sim" merge "$tmp/whole" --json >"$tmp/again"
check "merge reads what it writes" same_figures "$tmp/again" "$tmp/whole"
while read -r fixture pattern; do
  # The fault, half-1.json's lack of a digest, and the slice missing with its resubmission.
  refuse_lines "merge $fixture" 5 "$fixture.json: not a result of vantrel-sim odds --json ($pattern" \
    merge "$fixtures/$fixture.json" "$fixtures/half-1.json"
done <<'CASES'
games-not-adding limit 5: wins and losses do not add up
win-strikes-off limit 9: the win strikes are not the distribution's sum
fewest-strikes-off limit 10: the fewest or most strikes
most-strikes-off limit 11: the fewest or most strikes
win-cycles-without-wins limit 1: more win cycles than the wins
cycles-past-bound limit 13: more loss cycles than the losses
wins-falling limit 12: fewer wins than under the limit below
loss-cycles-zero limit 3: fewer loss cycles than the losses make
win-cycles-below-strikes limit 3: fewer win cycles than the wins and their strikes make
few-cards-left-under-13 limit 13: losses under 10 cards left, which need 13 strikes in a row
limit-1-win-with-strike limit 1: more win strikes than runs of 0 between hit passes make
win-short-of-its-streak limit 3: wins with 1 strike that the limit below does not have
slice-not-its-shard the slice's first deal and deals are not those of shard 0/4
repeated-key the key deck twice
CASES
# Two halves whose cycles would add up past 2^63.
refuse_lines "merge of sums past 2^63" 2 "overflow-0.json: not a result" \
  merge "$fixtures/overflow-0.json" "$fixtures/overflow-1.json"

# A result carries a digest of its values: a value changed is refused even where the figures
# still hold together, while a document re-indented, its keys reordered or a number written
# otherwise, merges as it was. Without the digest, the changed figure is told by the bounds.
for i in 0 1 2 3; do "$sim" odds --deck uniform --games 30000 --seed 3 --shard $i/4 --json >"$tmp/s$i.json"; done
"$sim" merge "$tmp"/s[0-3].json --json >"$tmp/s.whole"
sed 's/"loss_cycles":[0-9]*/"loss_cycles":0/3' "$tmp/s0.json" >"$tmp/s0.zero"
refuse_lines "a shard's loss cycles set to 0" 4 "s0.zero: not a result of vantrel-sim odds --json (damaged: its digest does not match its values)" \
  merge "$tmp/s0.zero" "$tmp"/s[123].json
sed 's/,"values_xxh3_128":"[0-9a-f]*"//' "$tmp/s0.zero" >"$tmp/s0.zero.bare"
refuse_lines "the same without its digest" 4 "s0.zero.bare: not a result of vantrel-sim odds --json (limit 3: fewer loss cycles" \
  merge "$tmp/s0.zero.bare" "$tmp"/s[123].json
sed 's/,/,\n  /g; s/"deck":"\([a-z]*\)","exhaustive":\([a-z]*\),/"exhaustive":\2,\n"deck" : "\1",/; s/"estimate":\(0\.[0-9]*\)/"estimate":\10/g' \
  "$tmp/s0.json" >"$tmp/s0.reindented"
check "the shard was re-indented" bash -c "test \$(wc -l <'$tmp/s0.reindented') -gt 100"
"$sim" merge "$tmp/s0.reindented" "$tmp"/s[123].json --json >"$tmp/out" 2>"$tmp/err"
check "a re-indented, reordered shard merges to the whole" same_figures "$tmp/out" "$tmp/s.whole"
check "a re-indented shard is read without a word" test ! -s "$tmp/err"
"$sim" odds --deck uniform --games 30000 --seed 3 --json >"$tmp/s.played"
refuse "compare of a changed value" "s0.zero: not a result of vantrel-sim odds --json (damaged" \
  compare "$tmp/s0.zero" "$tmp/s.played"
"$sim" compare "$fixtures/half-0.json" "$tmp/s.played" >"$tmp/out" 2>"$tmp/err"
check "compare reads a document without a digest with one line saying so" bash -c \
  "test \$(wc -l <'$tmp/err') -eq 1 && grep -q 'half-0.json: no digest of its values; its figures were checked but not its integrity' '$tmp/err'"

# A checkpoint with one figure changed is refused and left as it is, not resumed into a wrong
# table; so is a seed changed in a checkpoint of a run without --seed.
"$sim" odds --games 20000 --seed 8 --checkpoint "$tmp/done" --json >"$tmp/done.json"
sed 's/"loss_cycles":\([0-9]\)/"loss_cycles":1\1/' "$tmp/done" >"$tmp/damaged"
cp "$tmp/damaged" "$tmp/damaged.kept"
refuse "damaged checkpoint" "--checkpoint $tmp/damaged: not a checkpoint of vantrel-sim odds (" \
  odds --games 20000 --seed 8 --checkpoint "$tmp/damaged" --json
check "damaged checkpoint left as it is" cmp -s "$tmp/damaged" "$tmp/damaged.kept"
# A checkpoint of version 1 has no digest: refused with one line naming the option that takes it
# on its figures alone, and left as it is; with the option it resumes and says so. One sed makes
# a version 2 into one, so without the option a damaged one would resume unseen.
"$sim" odds --games 2000000 --seed 8 --checkpoint "$tmp/v2" >/dev/null 2>&1 &
pid=$!
for _ in $(seq 400); do [ -s "$tmp/v2" ] && break; sleep 0.025; done
kill -INT "$pid"
wait "$pid"
sed 's/^{"vantrel_odds_checkpoint":2,/{"vantrel_odds_checkpoint":1,/; s/,"xxh3_128":"[0-9a-f]*"}$/}/' \
  "$tmp/v2" >"$tmp/v1"
cp "$tmp/v1" "$tmp/v1.kept"
check "a version 1 was made" grep -q '^{"vantrel_odds_checkpoint":1,' "$tmp/v1"
refuse "a checkpoint of version 1" \
  "--checkpoint $tmp/v1: a checkpoint of version 1, without a digest, so damage to it cannot be told; --accept-undigested resumes it" \
  odds --games 2000000 --seed 8 --checkpoint "$tmp/v1" --json
check "a refused version 1 is left as it is" cmp -s "$tmp/v1" "$tmp/v1.kept"
"$sim" odds --games 2000000 --seed 8 --json >"$tmp/v.straight"
"$sim" odds --games 2000000 --seed 8 --checkpoint "$tmp/v1" --accept-undigested --json \
  >"$tmp/out" 2>"$tmp/err"
check "--accept-undigested resumes a version 1" same_figures <(without_kernel "$tmp/out") <(without_kernel "$tmp/v.straight")
check "--accept-undigested says what it took, in one line" bash -c \
  "test \$(wc -l <'$tmp/err') -eq 1 && grep -q -- '--checkpoint $tmp/v1: version 1, without a digest: resumed on its figures. consistency alone' '$tmp/err'"
refuse "--accept-undigested without a checkpoint" "--accept-undigested is for a --checkpoint FILE" \
  odds --games 1000 --accept-undigested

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
check "no temporary file left; the lock beside the target" \
  test "$(ls "$tmp/store" | tr '\n' ' ')" = "ck ck.lock "

# A checkpoint keeps its mode through the saves of a resumed run; the temporary files a killed
# save left are removed by the next run on the same file, and no other file is.
"$sim" odds --deck uniform --games 1000000000 --seed 8 --quiet --checkpoint "$tmp/store/half" 2>/dev/null &
pid=$!
for _ in $(seq 400); do [ -s "$tmp/store/half" ] && break; sleep 0.025; done
kill -INT "$pid"
wait "$pid"
chmod 640 "$tmp/store/half"
touch "$tmp/store/half.tmp-Ab12Cd" "$tmp/store/half.tmp-kept" "$tmp/store/other.tmp-Ab12Cd"
"$sim" odds --deck uniform --games 1000000000 --seed 8 --quiet --checkpoint "$tmp/store/half" 2>/dev/null &
pid=$!
sleep 1
kill -INT "$pid"
wait "$pid"
check "resumed checkpoint: interrupted again" test $? -eq 130
check "resumed checkpoint keeps its mode" test "$(stat -c %a "$tmp/store/half")" = 640
check "a killed save's temporary file is removed" test ! -e "$tmp/store/half.tmp-Ab12Cd"
check "files of other names are kept" \
  test -e "$tmp/store/half.tmp-kept" -a -e "$tmp/store/other.tmp-Ab12Cd"
# One process per checkpoint: while a run holds FILE, a second is refused at once with one line
# naming the holder, and touches nothing, not even the temporary files of the holder's saves; the
# lock of a process killed with SIGKILL blocks no one.
mkdir "$tmp/one"
held=(odds --games 1000000000 --seed 8 --quiet --threads 1 --checkpoint "$tmp/one/ck")
"$sim" "${held[@]}" 2>/dev/null &
holder=$!
for _ in $(seq 400); do [ -s "$tmp/one/ck" ] && break; sleep 0.025; done
touch "$tmp/one/ck.tmp-Ab12Cd"  # as the holder's save leaves it before its rename
refuse "a second run on a checkpoint in use" \
  "--checkpoint $tmp/one/ck: in use by process $holder, which holds its lock; left as it is" \
  "${held[@]}"
check "the second run leaves the holder's temporary file" test -e "$tmp/one/ck.tmp-Ab12Cd"
refuse "a run of other settings on a checkpoint in use" "in use by process $holder" \
  odds --games 1000 --seed 1 --checkpoint "$tmp/one/ck"
kill -KILL "$holder"
wait "$holder" 2>/dev/null
"$sim" "${held[@]}" 2>/dev/null &
pid=$!
sleep 1
kill -INT "$pid"
wait "$pid"
check "a killed holder's lock blocks no one: the next run resumes and saves" test $? -eq 130
check "the next run removes the killed holder's temporary file" test ! -e "$tmp/one/ck.tmp-Ab12Cd"

# A save that fails names its cause, what FILE holds now (read back, not the last save's
# figure) and advice of its own. Each run is held after its first save while its FILE is
# damaged, for longer than the five seconds between saves, so that the save after the batch in
# hand is the one that fails, however slow the machine.
damages=("folder-removed:rm -rf DIR:No such file or directory:DIR/ck is gone:make its folder again"
  "file-become-folder:rm DIR/ck; mkdir DIR/ck:Is a directory:DIR/ck is a folder now:move away the folder that took its place")
if [ "$(id -u)" -ne 0 ]; then
  damages+=("permission-denied:chmod 555 DIR:Permission denied:it holds the first 0 deals:give yourself the right to write in its folder")
else
  echo "note: skipped the permission-denied save: root writes anywhere"
fi
declare -A saver
for damage in "${damages[@]}"; do
  name=${damage%%:*}
  mkdir "$tmp/save-$name"
  "$sim" odds --games 1000000000 --seed 8 --quiet --threads 1 --checkpoint "$tmp/save-$name/ck" \
    2>"$tmp/save-$name.err" &
  saver[$name]=$!
done
for damage in "${damages[@]}"; do
  IFS=: read -r name action _ <<<"$damage"
  dir=$tmp/save-$name
  for _ in $(seq 400); do [ -s "$dir/ck" ] && break; sleep 0.025; done
  kill -STOP "${saver[$name]}"
  eval "${action//DIR/\$dir}"
done
sleep 6
for damage in "${damages[@]}"; do kill -CONT "${saver[${damage%%:*}]}"; done
for damage in "${damages[@]}"; do
  IFS=: read -r name action cause holds advice <<<"$damage"
  dir=$tmp/save-$name
  wait "${saver[$name]}"
  check "save failed, $name: exits 1" test $? -eq 1
  check "save failed, $name: one line naming the cause, what FILE holds and what to do" bash -c \
    "test \$(wc -l <'$tmp/save-$name.err') -eq 1 && grep -qE -- '^vantrel-sim odds: stopped after [0-9]+ of 1000000000 deals: --checkpoint $dir/ck: cannot save \\($cause\\); ${holds//DIR/$dir}; $advice.* and run the same command again to resume\$' '$tmp/save-$name.err'"
  chmod 755 "$dir" 2>/dev/null
done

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
# Lists are bounded: noise, a document taken for a list and an endless stream are refused after
# a little reading, with a line of a bounded length; a list of CRLF lines reads as LF lines.
sed 's/$/\r/' "$tmp/list" >"$tmp/list.crlf"
"$sim" merge --from "$tmp/list.crlf" --json >"$tmp/out"
check "merge --from a list of CRLF lines" same_figures "$tmp/out" "$tmp/p.whole"
capped merge --from /dev/urandom >"$tmp/out" 2>"$tmp/err"
check "merge --from /dev/urandom: refused, status 1" test $? -eq 1
check "merge --from /dev/urandom: one line saying why" bash -c \
  "test \$(wc -l <'$tmp/err') -eq 1 && grep -qE -- '--from /dev/urandom: line [0-9]+ (holds a NUL byte|is longer than any file name)' '$tmp/err'"
refuse "merge @DOCUMENT" "@$tmp/p0.json: line 1 is longer than any file name (at most 4095 bytes)" \
  merge @"$tmp/p0.json"
check "merge @DOCUMENT: a short line" test "$(wc -c <"$tmp/err")" -lt 300
long_name=$tmp/$(printf 'n%.0s' $(seq 3000))
echo "$long_name" >"$tmp/list.long"
refuse "a long name that is not there" "merge: $tmp/nnn.*\.\.\.: File name too long" merge --from "$tmp/list.long"
check "a long name is shown by a short prefix" test "$(wc -c <"$tmp/err")" -lt 300
refuse "an empty list" "the lists name no document" merge --from /dev/null
grep -v -e /p5.json -e /p6.json -e /p9.json "$tmp/list" >"$tmp/list.some"
refuse_lines "missing shards named" 3 \
  "slices missing: games 50000 to 69999, 90000 to 99999 (shards 5, 6, 9 of 10); no table" \
  merge --from "$tmp/list.some"
"$sim" merge --partial --from "$tmp/list.some" >"$tmp/out" 2>"$tmp/err"
check "--partial exits 1" test $? -eq 1
check "--partial marks the table as a part" \
  test "$(head -n 1 "$tmp/out")" = "part: 70,000 of 100,000 deals; the table holds these alone"
check "--partial counts the deals at hand" grep -qE '^   13  70,000 ' "$tmp/out"
check "--partial says the table is of a part, and how to play the rest" \
  bash -c "test \$(wc -l <'$tmp/err') -eq 3 && grep -q 'the table above is of a part only' '$tmp/err'"
refuse "--partial --json" "--partial prints the table" merge --partial --json "$tmp/p0.json"
refuse_lines "missing shards in runs" 3 "(shards 0 to 3, 5, 7 to 9 of 10)" merge "$tmp/p4.json" "$tmp/p6.json"
check "missing shards: their submission in the scheduler's syntax" \
  test "$(tail -n 1 "$tmp/err")" = "ODDS_SHARDS=10 ODDS_ARGS='--deck legacy --games 100000 --seed 3' sbatch --array=0-3,5,7-9 odds-array.sbatch"

# Every fault in one merge, in the order of the files, then the slices they leave missing: an
# unreadable file, a damaged one, one of another run, two overlapping, and a whole set with a
# stray file beside it.
printf '{"deck":' >"$tmp/cut.json"
cp "$fixtures/wins-falling.json" "$tmp/damaged.json"
"$sim" odds --games 100000 --seed 4 --shard 7/10 --json >"$tmp/seed4.json"
grep -v -e p2 -e p7 -e p8 "$tmp/list" >"$tmp/list.faults"
"$sim" merge "$tmp/cut.json" @"$tmp/list.faults" "$tmp/nothing.json" "$tmp/damaged.json" \
  "$tmp/seed4.json" >"$tmp/out" 2>"$tmp/err"
check "every fault at once: status 1, no table" test $? -eq 1 -a ! -s "$tmp/out"
cat >"$tmp/expected" <<EXPECTED
vantrel-sim merge: $tmp/cut.json: not a result of vantrel-sim odds --json
vantrel-sim merge: $tmp/nothing.json: No such file or directory
vantrel-sim merge: $tmp/damaged.json: not a result of vantrel-sim odds --json (limit 12: fewer wins than under the limit below)
vantrel-sim merge: $tmp/seed4.json and $tmp/p0.json are of different runs (--deck legacy --games 100000 --seed 4 --shard 7/10 and --deck legacy --games 100000 --seed 3 --shard 0/10)
vantrel-sim merge: slices missing: games 20000 to 29999, 70000 to 89999 (shards 2, 7, 8 of 10); no table of a part presented as the whole
vantrel-sim merge: to play the missing shards again, with the other sbatch options of the first submission:
ODDS_SHARDS=10 ODDS_ARGS='--deck legacy --games 100000 --seed 3' sbatch --array=2,7-8 odds-array.sbatch
EXPECTED
check "every fault at once: each named, then the missing shards and their submission" \
  cmp -s <(sed 's/ odds --json (.*parse_error.*)$/ odds --json/' "$tmp/err") "$tmp/expected"
refuse "overlapping copies of one shard" "p3.json overlap (games 30000 to 39999)" \
  merge "$tmp/p3.json" @"$tmp/list"
refuse_lines "a whole set with a stray file" 2 "the files above are not parts of the run" \
  merge @"$tmp/list" "$tmp/seed4.json"
"$sim" merge --partial --from "$tmp/list" --json >"$tmp/out" 2>"$tmp/err"
check "--partial --json refused even when whole" test $? -eq 2
"$sim" merge --partial --from "$tmp/list" >"$tmp/out" 2>"$tmp/err"
check "--partial of the whole exits 0" test $? -eq 0
check "--partial of the whole is not marked" bash -c "! grep -q '^part' '$tmp/out' && test ! -s '$tmp/err'"

finish_checks
