#!/usr/bin/env bash
# Whole runs whose every line (the machine-dependent time line aside) was checked by hand and
# against an independent replay of the rules: any change to the deal, the rules, the list,
# the reports or the replay shows up here.
set -u
sim=$1
expected=$2
status=0
compare() {  # compare FILE ARGS...
  local file=$1; shift
  if LC_ALL=C "$sim" "$@" | grep -v '^     Time per game' | diff -u "$expected/$file" - >/dev/null; then
    echo "ok: $file"
  else
    echo "FAILED: $file differs:"
    LC_ALL=C "$sim" "$@" | grep -v '^     Time per game' | diff -u "$expected/$file" - | head -20
    status=1
  fi
}
compare seed12345_strikes3_all.txt --seed 12345 --strikes 3 --games 10000 --show all --list --replay 1
compare seed7_strikes13_three_runs.txt --seed 7 --strikes 13 --games 3000 --runs 3 --show all \
  --list --replay 2 --replay 1
exit $status
