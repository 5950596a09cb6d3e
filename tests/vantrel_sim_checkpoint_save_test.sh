#!/usr/bin/env bash
# Checkpoints that cannot be saved: a disk that fills during the run stops it at once with the
# last save kept, a finished run still prints its result, Ctrl-C still exits 130, and a finished
# checkpoint on a read-only disk prints its result without a write. The disk is a small tmpfs or
# a read-only bind mount, made here when running as root; elsewhere the test says it is skipped.
set -u
sim=$1
source "$(dirname "${BASH_SOURCE[0]}")/shell_checks.sh"
export LC_ALL=C

disk=$tmp/disk
mkdir "$disk"
if [ "$(id -u)" -ne 0 ] || ! mount -t tmpfs -o size=1m vantrel-test "$disk" 2>/dev/null; then
  echo "note: skipped: mounting a small tmpfs needs root"
  finish_checks
  exit
fi
trap 'umount "$disk" 2>/dev/null; umount "$tmp/ro" 2>/dev/null; rm -rf "$tmp"' EXIT

wait_for_file() { for _ in $(seq 400); do [ -s "$1" ] && return; sleep 0.025; done; }
fill_disk() { dd if=/dev/zero of="$disk/filler" bs=4k >/dev/null 2>&1; }
empty_disk() { rm -f "$disk/filler"; }
one_line() { test "$(wc -l <"$1")" -eq 1; }

# A disk that fills mid-run: the next periodic save fails and the run stops at once (it would
# otherwise play on for minutes), saying so; the checkpoint still holds the last save and resumes.
run=(odds --games 1000000000 --seed 6 --threads 2 --quiet --checkpoint "$disk/ck")
timeout 60 "$sim" "${run[@]}" >"$tmp/out" 2>"$tmp/err" &
pid=$!
wait_for_file "$disk/ck"
fill_disk
wait "$pid"
status=$?
check "full disk: stops with status 1" test "$status" -eq 1
check "full disk: one line" one_line "$tmp/err"
check "full disk: says it stopped and why" \
  grep -qE "^vantrel-sim odds: stopped after [0-9]+ of 1000000000 deals: --checkpoint $disk/ck: cannot save \(No space left on device\); it holds the first [0-9]+ deals; make room on its disk and run the same command again to resume$" "$tmp/err"
check "full disk: prints no table" test ! -s "$tmp/out"
check "full disk: no temporary file left" test "$(ls "$disk" | tr '\n' ' ')" = "ck ck.lock filler "
empty_disk
"$sim" "${run[@]}" >"$tmp/out" 2>"$tmp/err" &
pid=$!
sleep 1
kill -INT "$pid"
wait "$pid"
check "full disk: the checkpoint resumes" test $? -eq 130
check "full disk: the resumed run saves again" \
  grep -qE "^vantrel-sim odds: interrupted after [0-9]+ of 1000000000 deals, saved in" "$tmp/err"

# Ctrl-C when the save it makes fails: still 130, and the line says what the file holds.
rm -f "$disk/ck"
"$sim" "${run[@]}" >"$tmp/out" 2>"$tmp/err" &
pid=$!
wait_for_file "$disk/ck"
fill_disk
# Batches of about a second played since the first save, so that there is work to save, and
# still short of the periodic save five seconds after the first.
sleep 4
kill -INT "$pid"
wait "$pid"
check "Ctrl-C on a full disk: exits 130" test $? -eq 130
check "Ctrl-C on a full disk: one line" one_line "$tmp/err"
if grep -q "interrupted after 0 of" "$tmp/err"; then
  echo "note: no batch was done before Ctrl-C (a loaded machine), so no save was tried"
else
  check "Ctrl-C on a full disk: says what the file holds" \
    grep -qE "^vantrel-sim odds: interrupted after [0-9]+ of 1000000000 deals; --checkpoint $disk/ck: cannot save \(No space left on device\); it holds the first 0 deals; make room on its disk and run the same command again to resume$" "$tmp/err"
fi
empty_disk

# A run that finishes after the disk filled prints its whole result, warns, and exits 1. The
# slice is one batch, so no save comes between the start and the end; the run is held while the
# disk fills.
rm -f "$disk/ck"
"$sim" odds --games 1000000 --seed 6 --threads 2 --json >"$tmp/straight"
"$sim" odds --games 1000000 --seed 6 --threads 1 --json --checkpoint "$disk/ck" \
  >"$tmp/out" 2>"$tmp/err" &
pid=$!
wait_for_file "$disk/ck"
kill -STOP "$pid"
fill_disk
kill -CONT "$pid"
wait "$pid"
check "finished on a full disk: exits 1" test $? -eq 1
check "finished on a full disk: the whole result" same_figures "$tmp/out" "$tmp/straight"
check "finished on a full disk: one line saying the result is whole" \
  bash -c "test \$(wc -l <'$tmp/err') -eq 1 && grep -q 'cannot save (No space left on device); it holds the first 0 deals; the result above is whole' '$tmp/err'"
empty_disk

# A finished checkpoint on a read-only disk prints its result, with no write; an unfinished one
# is refused at once, before any play, and left as it is.
mkdir "$tmp/ro"
"$sim" odds --games 200000 --seed 6 --json --checkpoint "$tmp/ro/done" >"$tmp/done.json"
"$sim" odds --deck uniform --games 1000000000 --seed 6 --quiet --checkpoint "$tmp/ro/half" 2>/dev/null &
pid=$!
wait_for_file "$tmp/ro/half"
sleep 0.5
kill -INT "$pid"
wait "$pid"
cp "$tmp/ro/half" "$tmp/half.kept"
if mount --bind -o ro "$tmp/ro" "$tmp/ro" 2>/dev/null; then
  "$sim" odds --games 200000 --seed 6 --json --checkpoint "$tmp/ro/done" >"$tmp/out" 2>"$tmp/err"
  check "read-only finished checkpoint: exits 0" test $? -eq 0
  check "read-only finished checkpoint: prints its result" same_figures "$tmp/out" "$tmp/done.json"
  check "read-only finished checkpoint: says nothing" test ! -s "$tmp/err"
  timeout 20 "$sim" odds --deck uniform --games 1000000000 --seed 6 --checkpoint "$tmp/ro/half" \
    >"$tmp/out" 2>"$tmp/err"
  check "read-only unfinished checkpoint: refused at once" test $? -eq 1
  check "read-only unfinished checkpoint: one line" \
    bash -c "test \$(wc -l <'$tmp/err') -eq 1 && grep -q -- '--checkpoint $tmp/ro/half: Read-only file system' '$tmp/err'"
  check "read-only unfinished checkpoint: left as it is" cmp -s "$tmp/ro/half" "$tmp/half.kept"
  umount "$tmp/ro"
  # A folder that becomes read-only during the run: the save names it, and what FILE holds.
  "$sim" odds --games 1000000000 --seed 6 --quiet --threads 1 --checkpoint "$tmp/ro/late" \
    2>"$tmp/err" &
  pid=$!
  wait_for_file "$tmp/ro/late"
  # Held past the five seconds between saves, so that the save after the batch in hand fails.
  kill -STOP "$pid"
  mount --bind -o ro "$tmp/ro" "$tmp/ro"
  sleep 6
  kill -CONT "$pid"
  wait "$pid"
  check "folder made read-only during the run: exits 1" test $? -eq 1
  check "folder made read-only during the run: names the cause and what FILE holds" \
    grep -qE "^vantrel-sim odds: stopped after [0-9]+ of 1000000000 deals: --checkpoint $tmp/ro/late: cannot save \(Read-only file system\); it holds the first 0 deals; make its file system writable again \(it is read-only now\) and run the same command again to resume$" "$tmp/err"
  umount "$tmp/ro"
else
  echo "note: skipped the read-only checks: no read-only bind mount"
fi

finish_checks
