#!/usr/bin/env bash
# vantrel-sim as a user runs it: output layout, repeatable seeds, exit codes.
set -u
sim=$1
source "$(dirname "${BASH_SOURCE[0]}")/shell_checks.sh"

export LC_ALL=C
"$sim" --seed 12345 --games 20000 --show all --list --replay 1 --replay 2 >"$tmp/a" 2>"$tmp/a.err"
check "run exits 0" test $? -eq 0
"$sim" --seed 12345 --games 20000 --show all --list --replay 1 --replay 2 >"$tmp/b" 2>/dev/null
grep -v '^     Time per game' "$tmp/a" >"$tmp/a.cut"
grep -v '^     Time per game' "$tmp/b" >"$tmp/b.cut"
check "same seed, same output" cmp -s "$tmp/a.cut" "$tmp/b.cut"
check "no seed line when the seed is given" test ! -s "$tmp/a.err"
check "reports in order" bash -c "grep -n -e '^This run$' -e '^Since last reset$' -e '^Distribution of strike counts' -e '^Winning games with selected' -e '^Replaying game #1$' -e '^Replaying game #2$' '$tmp/a' | cut -d: -f2- | cut -c1-12 | tr '\n' '|' | grep -qx 'This run|Since last r|Distribution|Winning game|Replaying ga|Replaying ga|'"
check "blocks separated by one empty line" test "$(grep -c '^$' "$tmp/a")" -eq 5
check "time line is formatted" grep -qE '^     Time per game +[0-9]+ microseconds$' "$tmp/a"
check "list entries" test "$(grep -c '^#100 - Deck for win with' "$tmp/a")" -eq 1
# Nothing can be clicked here: the list says how the runner replays a deal instead.
check "the list says how to replay" grep -qx 'Add --replay K to replay listed game K' "$tmp/a"
check "the list asks for no click" bash -c "! grep -qi 'click' '$tmp/a'"

"$sim" --games 100 >/dev/null 2>"$tmp/seed.err"
check "clock seed printed" grep -qxE 'seed: [0-9]+' "$tmp/seed.err"

for args in "--strikes 14" "--games 0" "--seed -3" "--show twice" "--bogus" "--replay 0" \
            "--threads 0" "--threads many" "--kernel avx3" "--kernel" \
            "--seed 1 --games 1000 --show none --replay 1" \
            "--seed 1 --games 9223372036854759425 --quiet" "--games 562949953421313 --runs 2" \
            "-g 5"; do
  # shellcheck disable=SC2086
  timeout 60 "$sim" $args >"$tmp/out" 2>"$tmp/err"  # a count let through would run for years
  status=$?
  check "'$args' fails" test "$status" -ne 0
  check "'$args' explains in one line" test "$(wc -l <"$tmp/err")" -eq 1
  check "'$args' prints no report" test ! -s "$tmp/out"
done
"$sim" --games 5 -g 6 7 2>"$tmp/err"
check "unexpected arguments as typed" \
  test "$(cat "$tmp/err")" = "vantrel-sim: The following arguments were not expected: -g 6 7"

# The thread count changes nothing but the time line.
for args in "--seed 12345 --games 70001 --show all --list --replay 3" \
            "--seed 4000000000 --strikes 13 --games 50000 --show one,long --runs 3 --list" \
            "--seed 9 --strikes 2 --games 40000 --show zero --runs 2 --list"; do
  for threads in 1 2 5 32; do
    # shellcheck disable=SC2086
    "$sim" $args --threads $threads | grep -v '^     Time per game' >"$tmp/t$threads"
  done
  check "'$args': same output on 1, 2, 5 and 32 threads" \
    bash -c "cmp -s '$tmp/t1' '$tmp/t2' && cmp -s '$tmp/t1' '$tmp/t5' && cmp -s '$tmp/t1' '$tmp/t32'"
done

# Nor does the kernel: each one --help names that this machine runs plays the same games.
kernels=$("$sim" --help | grep -- '--kernel' | sed 's/.*plays: \([^(]*\) (default.*/\1/' | tr -d ',')
check "--help names the kernels" test "$(echo $kernels | wc -w)" -ge 2
# The help (and the man page made from it) is the same on every machine: it names no default.
check "--help names no kernel as the default" \
  bash -c "\"$sim\" --help | grep -- '--kernel' | grep -q '(default: the fastest this machine runs;'"
runs_here=""
for kernel in $kernels; do
  "$sim" --seed 77 --strikes 3 --games 30000 --show all --list --kernel "$kernel" \
    >"$tmp/k.out" 2>"$tmp/k.err"
  case $? in
    0) runs_here+="$kernel"$'\n'
       grep -v '^     Time per game' "$tmp/k.out" >"$tmp/k.$kernel"
       check "--kernel $kernel: the same output" \
         bash -c "\"$sim\" --seed 77 --strikes 3 --games 30000 --show all --list | grep -v '^     Time per game' | cmp -s - '$tmp/k.$kernel'"
       "$sim" --seed 77 --games 10 --json --kernel "$kernel" >"$tmp/k.json"
       check "--kernel $kernel: named in --json" grep -q "\"kernel\":\"$kernel\"" "$tmp/k.json" ;;
    2) check "--kernel $kernel: refused here in one line" test "$(wc -l <"$tmp/k.err")" -eq 1 ;;
    *) check "--kernel $kernel: plays or is refused with status 2" false ;;
  esac
done
check "--list-kernels names those that play here" \
  test "$("$sim" --list-kernels)"$'\n' = "$runs_here"

"$sim" --seed 12345 --games 20000 --show all --json --replay 1 >"$tmp/json" 2>"$tmp/json.err"
check "--json exits 0 and says nothing on stderr" test $? -eq 0 -a ! -s "$tmp/json.err"
check "--json is one line" test "$(wc -l <"$tmp/json")" -eq 1
check "--json keys in order" bash -c "grep -o '\"[a-z_0-9]*\":' '$tmp/json' | grep -x -e '\"settings\":' -e '\"seed\":' -e '\"latest_run\":' -e '\"since_reset\":' -e '\"distribution\":' -e '\"winning_deals\":' -e '\"replays\":' -e '\"time_per_game_ns\":' -e '\"threads\":' -e '\"kernel\":' -e '\"win_chance\":' | tr -d '\n' | grep -qx '\"settings\":\"seed\":\"latest_run\":\"since_reset\":\"distribution\":\"winning_deals\":\"replays\":\"time_per_game_ns\":\"threads\":\"kernel\":\"win_chance\":'"
won=$(grep -m1 -oE '^     Games won: [0-9,]+' "$tmp/a.cut" | tr -dc 0-9)
check "--json holds the same figures as the text" grep -q "\"games_won\":$won," "$tmp/json"

# Ctrl-C, or a scheduler's SIGTERM: a clean stop with one line and 128 + the signal as the status
# (no progress line without a terminal).
for signal_status in INT:130 TERM:143; do
  signal=${signal_status%:*} status_wanted=${signal_status#*:}
  "$sim" --seed 1 --games 2000000000 --threads 2 >"$tmp/int" 2>"$tmp/int.err" &
  pid=$!
  sleep 0.5
  kill -s "$signal" "$pid"
  wait "$pid"
  check "SIG$signal: the run exits $status_wanted" test $? -eq "$status_wanted"
  check "SIG$signal: says so in one line" test "$(wc -l <"$tmp/int.err")" -eq 1
  check "SIG$signal: says it was interrupted" grep -qx 'vantrel-sim: interrupted; no report' "$tmp/int.err"
  check "SIG$signal: prints no report" test ! -s "$tmp/int"
done

# Ctrl-C while the report waits for a slow reader: the whole report and status 0, or the
# interrupted line and status 130; never a cut report with status 0.
long_report=(--seed 1 --games 20000 --show all --list)
for _ in $(seq 30); do long_report+=(--replay 1); done  # well over a pipe's 64 KiB
"$sim" "${long_report[@]}" | grep -v '^     Time per game' >"$tmp/whole"
mkfifo "$tmp/fifo"
{ sleep 2; cat; } <"$tmp/fifo" >"$tmp/slow" &
reader=$!
"$sim" "${long_report[@]}" >"$tmp/fifo" 2>"$tmp/slow.err" &
pid=$!
sleep 1
kill -INT "$pid"
wait "$pid"
status=$?
wait "$reader"
grep -v '^     Time per game' "$tmp/slow" >"$tmp/slow.cut"
check "Ctrl-C while writing: whole report or status 130" bash -c \
  "{ test $status -eq 0 && cmp -s '$tmp/whole' '$tmp/slow.cut'; } ||
   { test $status -eq 130 && grep -qx 'vantrel-sim: interrupted; no report' '$tmp/slow.err'; }"

# Write errors: one line and status 1, whatever was being written.
# The long list is well past stdio's buffer, so the first failed write comes before the end.
for args in "--seed 1 --games 1000" "--seed 1 --games 1000 --json" \
            "--seed 1 --games 1000 --list" "--seed 1 --games 20000 --show all --list" \
            "--seed 1 --games 20000 --show all --json" "--help" "--version"; do
  # shellcheck disable=SC2086
  "$sim" $args >/dev/full 2>"$tmp/full.err"
  check "'$args' to a full disk exits 1" test $? -eq 1
  check "'$args' to a full disk says so" \
    test "$(cat "$tmp/full.err")" = "vantrel-sim: write error: No space left on device"
  # shellcheck disable=SC2086
  "$sim" $args >&- 2>"$tmp/closed.err"
  check "'$args' to a closed stdout exits 1" test $? -eq 1
  check "'$args' to a closed stdout says so in one line" \
    grep -qx 'vantrel-sim: write error: .*' "$tmp/closed.err"
done
"$sim" --games 0 >&- 2>"$tmp/closed.err"
check "bad input with a closed stdout is still bad input" test $? -eq 2
# A reader that goes away ends the program by SIGPIPE, as for any tool, or by the write error
# where the caller left SIGPIPE ignored; never with status 0.
"$sim" "${long_report[@]}" 2>"$tmp/pipe.err" | head -1 >/dev/null
status=${PIPESTATUS[0]}
check "a reader that leaves ends the program by SIGPIPE" bash -c \
  "test $status -eq 141 ||
   { test $status -eq 1 && grep -qx 'vantrel-sim: write error: Broken pipe' '$tmp/pipe.err'; }"
(
  trap '' PIPE
  "$sim" "${long_report[@]}" 2>"$tmp/pipe.err" | head -1 >/dev/null
  test "${PIPESTATUS[0]}" -eq 1
)
check "with SIGPIPE ignored, a reader that leaves is a write error" \
  bash -c "test $? -eq 0 && grep -qx 'vantrel-sim: write error: Broken pipe' '$tmp/pipe.err'"

# The progress line on a terminal 40 columns wide: every redraw fits in 39, or the terminal
# would wrap it and leave a new screen line at each redraw.
script -qec "stty cols 40 rows 24; timeout --foreground -s INT 2.5 '$sim' --seed 1 \
  --games 1000000000000 --threads 2" /dev/null >"$tmp/pty" 2>&1
tr '\r' '\n' <"$tmp/pty" | sed 's/\x1b\[K//g' | grep ' games' >"$tmp/redraws"
check "progress is drawn on a terminal" test -s "$tmp/redraws"
check "progress fits the terminal width" \
  test "$(awk '{ if (length($0) > n) n = length($0) } END { print n + 0 }' "$tmp/redraws")" -le 39

"$sim" --help >"$tmp/help"
check "help exits 0" test $? -eq 0
check "help names the options" grep -q -- '--replay' "$tmp/help"

finish_checks
