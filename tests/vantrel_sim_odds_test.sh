#!/usr/bin/env bash
# vantrel-sim odds and merge as a user runs them: the table, shards merged to the whole, refusals
# with one line and a non-zero status, checkpoints that survive Ctrl-C and refuse other files.
set -u
sim=$1
source "$(dirname "${BASH_SOURCE[0]}")/shell_checks.sh"
export LC_ALL=C

# The table: a heading, an empty line, the column names and a row per limit.
"$sim" odds --exhaustive --shard 1000/65536 >"$tmp/ex" 2>"$tmp/ex.err"
check "exhaustive slice exits 0 and is quiet" test $? -eq 0 -a ! -s "$tmp/ex.err"
check "table has 16 lines" test "$(wc -l <"$tmp/ex")" -eq 16
check "table rows 1 to 13" bash -c "tail -n 13 '$tmp/ex' | awk '{print \$1}' | tr '\n' ' ' | grep -qx '1 2 3 4 5 6 7 8 9 10 11 12 13 '"
check "exact chance as a fraction of the slice" grep -qE '^   13  65,536 +[0-9,]+ +[0-9,]+ / 65,536 = [0-9]+\.[0-9]+ %' "$tmp/ex"
check "slice named in the heading" grep -q 'slice 1000/65536: states 65,536,000 to 65,601,535 only' "$tmp/ex"

# On a terminal narrower than the table, blocks of whole columns that fit, each led by the limit;
# the width from the terminal itself, or from COLUMNS where the terminal does not say. A pipe
# (above) gets the whole table.
check "the whole table is wider than 80 columns" test "$(wc -L <"$tmp/ex")" -gt 80
on_terminal() {  # on_terminal COMMAND: run on a terminal of its own, its lines without the CR
  script -qec "$1" /dev/null </dev/null | tr -d '\r'
}
for how in "stty cols 80;" "stty cols 0; COLUMNS=80"; do
  on_terminal "$how '$sim' odds --games 5000 --seed 3 --quiet" >"$tmp/narrow"
  check "$how: every line fits" test "$(wc -L <"$tmp/narrow")" -le 80
  check "$how: more than one block, each led by the limit" \
    test "$(grep -c '^Limit ' "$tmp/narrow")" -ge 2
  check "$how: each block has the 13 limits" \
    test "$(grep -c '^ *13 ' "$tmp/narrow")" -eq "$(grep -c '^Limit ' "$tmp/narrow")"
  check "$how: every column is there" bash -c "grep -q 'Win chance' '$tmp/narrow' && grep -q 'Most strikes' '$tmp/narrow'"
done
on_terminal "stty cols 80; '$sim' odds --exhaustive --shard 1000/65536 --quiet" >"$tmp/narrow"
check "an exact slice on 80 columns: every line fits, the heading too" \
  test "$(wc -L <"$tmp/narrow")" -le 80
check "an exact slice on 80 columns: the whole heading" \
  bash -c "tr '\n' ' ' <'$tmp/narrow' | grep -q 'each the first seed of a deal; slice 1000/65536: states 65,536,000 to 65,601,535 only'"
"$sim" odds --games 5000 --seed 3 --quiet >"$tmp/piped"
check "a pipe gets one block" test "$(grep -c '^Limit ' "$tmp/piped")" -eq 1
on_terminal "stty cols 300; '$sim' odds --games 5000 --seed 3 --quiet" >"$tmp/wide"
check "a wide terminal gets the table as a pipe does" cmp -s "$tmp/wide" "$tmp/piped"

"$sim" odds --games 30000 >/dev/null 2>"$tmp/seed.err"
check "clock seed printed" grep -qxE 'seed: [0-9]+' "$tmp/seed.err"

# Shards merged equal the unsharded run, on any thread count; text as well as JSON.
for deck in legacy uniform; do
  "$sim" odds --games 250001 --seed 77 --deck $deck --json --threads 3 >"$tmp/whole.$deck"
  for i in 0 1 2 3; do
    "$sim" odds --games 250001 --seed 77 --deck $deck --shard $i/4 --json --threads $((i + 1)) \
      >"$tmp/s$i.$deck"
  done
  "$sim" merge "$tmp/s2.$deck" "$tmp/s0.$deck" "$tmp/s3.$deck" "$tmp/s1.$deck" --json >"$tmp/m.$deck"
  check "$deck: four shards merge to the whole" same_figures "$tmp/m.$deck" "$tmp/whole.$deck"
  "$sim" odds --games 250001 --seed 77 --deck $deck --threads 1 >"$tmp/text.$deck"
  "$sim" merge "$tmp/s0.$deck" "$tmp/s1.$deck" "$tmp/s2.$deck" "$tmp/s3.$deck" >"$tmp/mtext.$deck"
  check "$deck: merged table equals the table" cmp -s "$tmp/mtext.$deck" "$tmp/text.$deck"
done
version=$("$sim" --version | cut -d' ' -f2)
check "--json records the version and the command" grep -q "^{\"version\":\"$version\",\"command\":\[\"vantrel-sim\",\"odds\",\"--games\",\"250001\",\"--seed\",\"77\",\"--deck\",\"legacy\",\"--json\",\"--threads\",\"3\"\]," "$tmp/whole.legacy"
check "merge records its own command" grep -q "^{\"version\":\"$version\",\"command\":\[\"vantrel-sim\",\"merge\",\"$tmp/s2.legacy\"," "$tmp/m.legacy"
# Shards played by different kernels merge too, and the whole names them.
best=$(grep -o '"kernel":"[^"]*"' "$tmp/whole.legacy" | cut -d'"' -f4)
check "--json names the kernel, then the digest of the values, last" \
  grep -qE ",\"kernel\":\"$best\",\"values_xxh3_128\":\"[0-9a-f]{32}\"}\$" "$tmp/whole.legacy"
LC_ALL=de_DE.UTF-8 "$sim" odds --games 2001 --seed 77 --csv --threads 1 >"$tmp/odds.csv" 2>/dev/null
check "odds --csv: a header and 13 rows of C-locale numbers" bash -c "test \$(wc -l <'$tmp/odds.csv') -eq 14 && head -n 1 '$tmp/odds.csv' | grep -qx 'limit,games,wins,win_chance,wilson_95_low,wilson_95_high,losses_under_10_cards_left,average_cycles_won,average_cycles_lost,min_strikes_to_win,average_strikes_to_win,max_strikes_to_win' && sed -n 4p '$tmp/odds.csv' | grep -qE '^3,2001,[0-9]+,0\.[0-9]+,0\.[0-9]+,0\.[0-9]+,'"
"$sim" odds --games 250001 --seed 77 --shard 0/2 --kernel portable --json >"$tmp/k0"
"$sim" odds --games 250001 --seed 77 --shard 1/2 --kernel card-by-card --json >"$tmp/k1"
"$sim" merge "$tmp/k0" "$tmp/k1" --json >"$tmp/km"
check "shards of two kernels merge to the whole" \
  same_figures <(without_kernel "$tmp/km") <(without_kernel "$tmp/whole.legacy")
check "the merge names both kernels" grep -q ',"kernel":"portable,card-by-card",' "$tmp/km"
"$sim" odds --games 1000 --kernel avx3 >"$tmp/out" 2>"$tmp/err"
check "odds --kernel of none: status 2, one line" \
  test $? -eq 2 -a "$(wc -l <"$tmp/err")" -eq 1 -a ! -s "$tmp/out"
check "uniform and legacy deal differently" bash -c "! cmp -s '$tmp/whole.legacy' '$tmp/whole.uniform'"
check "--json keys in order" bash -c "grep -o '^{\"version\":\"[0-9.]*\",\"command\":\[[^]]*\],\"deck\":\"legacy\",\"exhaustive\":false,\"seed\":77,\"shard\":{\"index\":0,\"count\":1,\"first\":0,\"games\":250001,\"total\":250001},\"limits\":\[{\"strikes\":1,\"games_played\":250001,\"games_won\":[0-9]*,\"games_lost\":[0-9]*,\"losses_under_10_cards_left\":[0-9]*,\"win_cycles\":[0-9]*,\"loss_cycles\":[0-9]*,\"win_strikes\":[0-9]*,\"min_strikes_to_win\":[0-9]*,\"max_strikes_to_win\":[0-9]*,\"distribution\":\[{\"strikes\":0,\"wins\":[0-9]*}' '$tmp/whole.legacy' >/dev/null"
check "--json has Wilson bounds when sampled" grep -q '"wilson_95_low"' "$tmp/whole.legacy"

# Merge refusals: a line for each file left out, then the slices missing and the job array's
# submission that plays them again (two lines); non-zero status, nothing on stdout.
"$sim" odds --games 250001 --seed 78 --shard 1/4 --json >"$tmp/other"
"$sim" odds --games 250001 --seed 77 --shard 1/2 --json >"$tmp/half"
echo '{"deck": "legacy"' >"$tmp/broken"
refuse_lines "missing slice" 3 "slices missing: games 125000 to 187499" \
  merge "$tmp/s0.legacy" "$tmp/s1.legacy" "$tmp/s3.legacy"
refuse "overlap" "overlap" merge "$tmp/s0.legacy" "$tmp/half" "$tmp/s2.legacy" "$tmp/s3.legacy"
refuse_lines "other seed" 4 "of different runs" merge "$tmp/s0.legacy" "$tmp/other"
refuse_lines "other deck" 4 "of different runs" merge "$tmp/s0.legacy" "$tmp/s1.uniform"
refuse "broken file" "broken: not a result" merge "$tmp/broken"
refuse "no file" "nothing-here" merge "$tmp/nothing-here"
refuse "no files" "FILE" merge
refuse "bad shard" "--shard" odds --games 10 --shard 4/4
refuse "shard text" "--shard" odds --games 10 --shard 1-4
refuse "bad deck" "--deck" odds --games 10 --deck fair
refuse "games over 2^50" "--games" odds --games 1125899906842625
refuse "legacy games past their repeat" "--exhaustive plays every legacy deal once" odds --games 1073741825
refuse "json and csv" "--json or --csv" odds --games 10 --json --csv
refuse "precision of the legacy deck" "--deck uniform" odds --precision 0.01
refuse "precision zero" "--precision" odds --deck uniform --precision 0
refuse "at-limit alone" "--precision" odds --deck uniform --games 10 --at-limit 3
# --precision plays exactly the games it names, as --games N with the same seed does, and meets
# its half-width.
"$sim" odds --deck uniform --precision 0.002 --at-limit 3 --seed 3 --threads 2 --json >"$tmp/prec.json" 2>"$tmp/prec.err"
planned=$(sed -n 's/^vantrel-sim odds: --precision 0.002: \([0-9]*\) games for a 95 % Wilson half-width of at most 0.002 at the limit 3 .*/\1/p' "$tmp/prec.err")
check "--precision names its games" test -n "$planned"
"$sim" odds --deck uniform --games "${planned:-1}" --seed 3 --threads 2 --json >"$tmp/prec.games.json"
check "--precision plays what --games N plays" same_figures "$tmp/prec.json" "$tmp/prec.games.json"
"$sim" odds --deck uniform --precision 0.002 --at-limit 3 --seed 3 --threads 2 --csv >"$tmp/prec.csv" 2>/dev/null
check "--precision meets its half-width, and only just" awk -F, '$1 == 3 { ok = $6 - $5 <= 0.004 && $6 - $5 > 0.0039 } END { exit !ok }' "$tmp/prec.csv"
refuse "games zero" "--games" odds --games 0
refuse "nothing to play" "--exhaustive" odds
refuse "exhaustive with a seed" "--exhaustive" odds --exhaustive --seed 3
"$sim" odds --games 10 --deck fair >/dev/null 2>&1
check "usage errors exit 2" test $? -eq 2

# The plain run deals fair decks too: the same output on any thread count, not the legacy one.
plain=(--seed 31 --games 30000 --deck uniform --show all --list --replay 1)
"$sim" "${plain[@]}" --threads 1 | grep -v '^     Time per game' >"$tmp/u1"
check "plain run with --deck uniform exits 0" test "${PIPESTATUS[0]}" -eq 0
"$sim" "${plain[@]}" --threads 4 | grep -v '^     Time per game' >"$tmp/u4"
check "plain uniform run: same on 1 and 4 threads" cmp -s "$tmp/u1" "$tmp/u4"
"$sim" --seed 31 --games 30000 --show all --list --replay 1 | grep -v '^     Time per game' >"$tmp/l1"
check "plain uniform run differs from legacy" bash -c "! cmp -s '$tmp/u1' '$tmp/l1'"
check "plain uniform run replays its first listed deal" grep -q '^Replaying game #1$' "$tmp/u1"
"$sim" --seed 31 --games 3000 --deck uniform --json | grep -q '"all":[a-z]*},"deck":"uniform"},"seed":31'
check "plain uniform run names its deck in JSON" test $? -eq 0
refuse "plain run, bad deck" "--deck" --games 10 --deck fair

# A write error is an error.
if [ -w /dev/full ]; then
  "$sim" odds --games 1000 --seed 1 >/dev/full 2>"$tmp/err"
  check "write error exits 1" test $? -eq 1
  check "write error says so" grep -q '^vantrel-sim: write error: ' "$tmp/err"
fi

# Checkpoints: a foreign file or one of other settings is refused and left as it is.
cp "$tmp/broken" "$tmp/keep"
refuse "foreign checkpoint" "not a checkpoint" odds --games 1000 --seed 1 --checkpoint "$tmp/keep"
check "foreign checkpoint untouched" cmp -s "$tmp/keep" "$tmp/broken"
cp "$tmp/s0.legacy" "$tmp/result"
refuse "result as checkpoint" "not a checkpoint" odds --games 1000 --seed 1 --checkpoint "$tmp/result"
check "result untouched" cmp -s "$tmp/result" "$tmp/s0.legacy"
refuse "checkpoint in no folder" "No such file" odds --games 1000 --seed 1 --checkpoint "$tmp/no/ck"
# A finished checkpoint printed with another kernel names the kernel that played it: nothing was
# played by the other.
"$sim" odds --games 20000 --seed 3 --kernel card-by-card --json --checkpoint "$tmp/ck.kernel" >/dev/null
"$sim" odds --games 20000 --seed 3 --kernel portable --json --checkpoint "$tmp/ck.kernel" >"$tmp/out"
check "a finished checkpoint printed with another kernel names only its own" \
  grep -q '"kernel":"card-by-card",' "$tmp/out"

# Slices without deals: the heading says so, and merge names as missing only shards that hold
# deals.
"$sim" odds --games 3 --seed 1 --shard 5/10 >"$tmp/out"
check "an empty slice's heading" grep -q '^3 legacy deals from seed 1; slice 5/10: no games (more shards than games)$' "$tmp/out"
"$sim" odds --games 10 --seed 1 --shard 0/1000000 --json >"$tmp/tiny.0"
"$sim" odds --games 10 --seed 1 --shard 99999/1000000 --json >"$tmp/tiny.99999"
refuse_lines "more shards than games: the missing shards are those that hold games" 3 \
  "slices missing: games 1 to 9 (shards 199999, 299999, 399999, 499999, 599999, 699999, 799999, 899999, 999999 of 1000000); no table" \
  merge "$tmp/tiny.0" "$tmp/tiny.99999"
"$sim" odds --games 1000 --seed 1 --checkpoint "$tmp/ck-small" >/dev/null
refuse "checkpoint as merge input" "not a result" merge "$tmp/ck-small"

# Ctrl-C keeps the work in the checkpoint; the same command resumes to the uninterrupted figures.
run=(odds --games 10000000 --seed 4242 --json --checkpoint "$tmp/ck")
"$sim" "${run[@]}" --threads 1 >"$tmp/int" 2>"$tmp/int.err" &
pid=$!
sleep 0.5
kill -INT "$pid"
wait "$pid"
status=$?
if [ "$status" -eq 130 ]; then
  check "interrupted: one line naming the file" grep -q "saved in $tmp/ck; run the same command again" "$tmp/int.err"
  check "interrupted: prints no table" test ! -s "$tmp/int"
  check "interrupted: a checkpoint to resume" grep -q '^{"vantrel_odds_checkpoint":2,.*,"xxh3_128":"[0-9a-f]\{32\}"}$' "$tmp/ck"
  refuse "checkpoint of other settings" "other settings" odds --games 10000001 --seed 4242 --checkpoint "$tmp/ck"
else
  echo "note: the run ended before Ctrl-C reached it (status $status); resume checked on a done file"
fi
"$sim" "${run[@]}" --threads 2 >"$tmp/resumed" 2>/dev/null
check "resumed run exits 0" test $? -eq 0
"$sim" odds --games 10000000 --seed 4242 --json --threads 2 >"$tmp/straight"
check "resumed equals uninterrupted" same_figures "$tmp/resumed" "$tmp/straight"

# A batch scheduler's SIGTERM (pre-emption, a time limit, a requeue), a closed terminal's SIGHUP,
# the SIGUSR1 or SIGUSR2 a scheduler sends ahead of a time limit, a timer's SIGALRM and a CPU-time
# limit's SIGXCPU save as Ctrl-C does, with 128 + the signal as the status, and the same command
# resumes.
"$sim" odds --games 10000000 --seed 515 --json --threads 2 >"$tmp/straight.515"
for signal_status in TERM:143 HUP:129 USR1:138 USR2:140 ALRM:142 XCPU:152; do
  signal=${signal_status%:*} status_wanted=${signal_status#*:}
  run=(odds --games 10000000 --seed 515 --json --checkpoint "$tmp/ck.$signal")
  "$sim" "${run[@]}" --threads 1 >"$tmp/sig.$signal" 2>"$tmp/sig.$signal.err" &
  pid=$!
  for _ in $(seq 100); do [ -s "$tmp/ck.$signal" ] && break; sleep 0.05; done
  kill -s "$signal" "$pid"
  wait "$pid"
  status=$?
  if [ "$status" -ne 0 ]; then
    check "SIG$signal: exits $status_wanted" test "$status" -eq "$status_wanted"
    check "SIG$signal: one line naming the file" grep -q "saved in $tmp/ck.$signal; run the same" "$tmp/sig.$signal.err"
    check "SIG$signal: prints no table" test ! -s "$tmp/sig.$signal"
  else
    echo "note: the run ended before SIG$signal reached it; resume checked on a done file"
  fi
  "$sim" "${run[@]}" --threads 2 >"$tmp/sig.$signal.resumed" 2>/dev/null
  check "SIG$signal: resumed equals uninterrupted" same_figures "$tmp/sig.$signal.resumed" "$tmp/straight.515"
done

# A CPU-time limit reached (a soft one, so that SIGKILL does not follow) saves and stops the run;
# a file-size limit that the checkpoint passes makes the save fail, said as a failed save, where
# SIGXFSZ would end the process with nothing saved. Both on two threads: the first save comes
# five seconds in, and on every thread of a fast machine the run would end before it.
(ulimit -S -t 1; exec "$sim" odds --games 1000000000 --seed 515 --quiet --threads 2 \
  --checkpoint "$tmp/ck.cpu") >"$tmp/out" 2>"$tmp/err"
check "a CPU-time limit: exits 152" test $? -eq 152
check "a CPU-time limit: saved" grep -q "interrupted after [0-9]* of 1000000000 deals, saved in $tmp/ck.cpu" "$tmp/err"
(ulimit -f 8; exec "$sim" odds --games 1000000000 --seed 515 --quiet --threads 2 \
  --checkpoint "$tmp/ck.size") >"$tmp/out" 2>"$tmp/err"
check "a file-size limit: the save fails, status 1" test $? -eq 1
check "a file-size limit: one line saying why" bash -c \
  "test \$(wc -l <'$tmp/err') -eq 1 && grep -q -- '--checkpoint $tmp/ck.size: cannot save (File too large); it holds the first [0-9]* deals; raise the file-size limit (ulimit -f) and run' '$tmp/err'"

# The default thread count follows the affinity mask: pinned to one CPU, a run plays on one
# thread, not one per CPU of the machine.
first_cpu=$(taskset -pc $$ | sed 's/.*: //; s/[,-].*//')
taskset -c "$first_cpu" "$sim" odds --games 1000000000 --seed 1 --quiet --checkpoint "$tmp/ck.pinned" 2>/dev/null &
pid=$!
for _ in $(seq 400); do [ -s "$tmp/ck.pinned" ] && break; sleep 0.025; done
sleep 0.3
threads=$(ls /proc/$pid/task | wc -l)
kill -INT "$pid"
wait "$pid"
check "pinned to one CPU: one thread plays (saw $threads)" test "$threads" -eq 1

# compare: a table with a closing line, or JSON; a slice of the exhaustive table is refused, as is
# a document that is not one.
# A document made before the first-pass hits and the digest of values: the same without either.
old_document() { sed 's/,"first_pass_hits":\[[0-9,]*\]//; s/,"values_xxh3_128":"[0-9a-f]*"//' "$1"; }
old_document "$tmp/whole.legacy" >"$tmp/old.legacy"
"$sim" compare "$tmp/old.legacy" "$tmp/whole.uniform" >"$tmp/cmp" 2>"$tmp/cmp.err"
check "compare exits 0, saying only that A has no digest" \
  test $? -eq 0 -a "$(grep -vc 'old.legacy: no digest of its values' "$tmp/cmp.err")" -eq 0
check "compare names both documents" grep -qx 'B: 250,001 fairly shuffled deals from seed 77' "$tmp/cmp"
check "compare has a row per limit" bash -c "sed -n '5,17p' '$tmp/cmp' | awk '{print \$1}' | tr '\n' ' ' | grep -qx '1 2 3 4 5 6 7 8 9 10 11 12 13 '"
check "compare closes with its conclusion" grep -qE '^At the 5 % family-wise level \(Holm over 1[23] limits\), A and B differ at ' "$tmp/cmp"
old_document "$tmp/s0.uniform" >"$tmp/old.uniform"
"$sim" compare "$tmp/old.uniform" "$tmp/old.uniform" --json >"$tmp/cmp.json"
check "compare --json: one line, nothing differs" grep -q '"differing_limits":\[\],"joint":{"chi_square":0.0,"degrees_of_freedom":[0-9]*,"p_value":1.0}' "$tmp/cmp.json"
check "compare --json: no first pass in documents without it" grep -q '"first_pass":null,"first_pass_left_out":"A carries no first_pass_hits' "$tmp/cmp.json"
check "compare: the first pass left out, saying why" grep -qx 'First-pass hits of A and B: not tested: A carries no first_pass_hits (a document made before they were recorded).' "$tmp/cmp"
"$sim" merge "$tmp/s0.uniform" "$tmp/s1.uniform" "$tmp/s2.uniform" "$tmp/s3.uniform" --csv >"$tmp/merged.csv"
"$sim" odds --games 250001 --seed 77 --deck uniform --csv --threads 2 >"$tmp/whole.csv"
check "merge --csv is the whole run's CSV" cmp -s "$tmp/merged.csv" "$tmp/whole.csv"
"$sim" compare "$tmp/whole.legacy" "$tmp/whole.uniform" --csv >"$tmp/cmp.csv"
check "compare --csv: a header and 13 rows" bash -c "test \$(wc -l <'$tmp/cmp.csv') -eq 14 && head -n 1 '$tmp/cmp.csv' | grep -qx 'limit,a_win_chance,b_win_chance,difference,standard_error,z,p_value,holm_p_value,test'"
# A document carrying first-pass counts (here all 250,001 deals with 4 hits, far from a fair
# deck, written in by hand and so without a digest): alone it is tested against the fair deck;
# counts that miss its deals are refused.
hits=$(printf '0,0,0,0,250001'; printf ',0%.0s' $(seq 48))
sed "s/\"first_pass_hits\":\[[0-9,]*\]/\"first_pass_hits\":[$hits]/; s/,\"values_xxh3_128\":\"[0-9a-f]*\"//" "$tmp/whole.uniform" >"$tmp/hits.uniform"
"$sim" compare "$tmp/hits.uniform" --json >"$tmp/hits.json"
check "compare A alone: the first pass against a fair deck" grep -qE '^\{"version":"[^"]*","command":\[[^]]*\],"a":\{.*"b":null,"first_pass":\{"chi_square":[0-9.e+]*,"degrees_of_freedom":[0-9]+,"p_value":0.0\}\}$' "$tmp/hits.json"
sed 's/250001\]/250000]/; s/\[0,0,0,0,250001/[0,0,0,0,250000/' "$tmp/hits.uniform" >"$tmp/hits.short"
refuse "compare first-pass counts that miss deals" "first_pass_hits do not add up to the deals" \
  compare "$tmp/hits.short"
"$sim" odds --exhaustive --shard 0/65536 --json >"$tmp/exslice"
refuse "compare an exhaustive slice" "merge the slices first" compare "$tmp/exslice" "$tmp/whole.uniform"
refuse "compare a broken file" "broken: not a result" compare "$tmp/whole.uniform" "$tmp/broken"
refuse_lines "compare one file without first-pass counts" 2 "no first_pass_hits" compare "$tmp/old.uniform"
"$sim" compare "$tmp/whole.uniform" --json >"$tmp/own.json"
check "compare A alone on the counts odds recorded: a test, no refusal" grep -qE '"b":null,"first_pass":\{"chi_square":[0-9.e+-]*,"degrees_of_freedom":[0-9]+,"p_value":[0-9.e+-]*\}\}$' "$tmp/own.json"

finish_checks
