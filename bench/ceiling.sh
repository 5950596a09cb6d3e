#!/usr/bin/env bash
# The machine's own ceiling for a threaded run: N processes of one thread, each playing 1/N of
# the games side by side, against one process playing them all on N threads.
# Usage: bench/ceiling.sh [build-dir] [games] [thread counts...]
set -euo pipefail
sim=${1:-build}/src/cli/vantrel-sim
games=${2:-20000000}
shift $(( $# < 2 ? $# : 2 ))
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(1 2 4 8 "$(nproc)")

now() { date +%s.%N; }
printf '%8s %14s %14s %8s\n' threads "N processes s" "N threads s" ratio
for n in "${counts[@]}"; do
  start=$(now)
  for ((p = 0; p < n; p++)); do
    "$sim" --seed "$p" --games $((games / n)) --threads 1 --quiet >/dev/null &
  done
  wait
  processes=$(echo "$(now) - $start" | bc)
  start=$(now)
  "$sim" --seed 1 --games "$games" --threads "$n" --quiet >/dev/null
  threads=$(echo "$(now) - $start" | bc)
  printf '%8d %14.3f %14.3f %8.3f\n' "$n" "$processes" "$threads" "$(echo "$threads / $processes" | bc -l)"
done
