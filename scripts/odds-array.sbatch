#!/usr/bin/env bash
# The odds as a Slurm job array: task I plays slice I of N of the deals and keeps its work in a
# checkpoint, so a task that is requeued, pre-empted or stopped at its time limit resumes where
# it stopped. N is a setting of the run, not of the submission: 64, or ODDS_SHARDS; so
# resubmitting some tasks (--array=5,6,40) plays the same slices as before.
#
#   sbatch --array=0-63 --cpus-per-task=16 odds-array.sbatch
#   vantrel-sim merge odds-shards/shard-*.json
#
# Settings, read from the environment of the submission (sbatch passes it on):
#   ODDS_ARGS    what to play: --exhaustive (default), or a sample such as
#                "--deck uniform --games 40000000000 --seed 1" (one --seed for every task)
#   ODDS_SHARDS  N, the number of slices (default 64); the array's indices run from 0 to N - 1
#   ODDS_DIR     where the shards and checkpoints go (default odds-shards, made if need be)
#   VANTREL_SIM  the program (default vantrel-sim on the PATH, else ./vantrel-sim)
# Each task plays on the CPUs Slurm gives it (--cpus-per-task, default 1). Its log is
# odds-JOB_TASK.log in the folder of the submission, appended to when the task runs again.
#SBATCH --job-name=vantrel-odds
#SBATCH --requeue
#SBATCH --open-mode=append
#SBATCH --output=odds-%A_%a.log
set -euo pipefail

say() { echo "odds-array: $*" >&2; }

index=${SLURM_ARRAY_TASK_ID:?run as a job array: sbatch --array=0-63 odds-array.sbatch}
shards=${ODDS_SHARDS:-64}
args=${ODDS_ARGS:---exhaustive}
dir=${ODDS_DIR:-odds-shards}
threads=${SLURM_CPUS_PER_TASK:-1}
sim=${VANTREL_SIM:-$(command -v vantrel-sim || echo ./vantrel-sim)}

if ! [[ $shards =~ ^[1-9][0-9]*$ ]] || ((index >= shards)); then
  say "task $index is not a slice of ODDS_SHARDS=$shards: give --array=0-$((shards - 1)) or set ODDS_SHARDS"
  exit 2
fi
if [[ " $args " != *" --exhaustive "* && " $args " != *" --seed "* ]]; then
  say "ODDS_ARGS='$args' is a sample without --seed: each task would draw its own"
  exit 2
fi

mkdir -p "$dir"
name=$dir/shard-$(printf '%05d' "$index")
say "$(date -u '+%F %T') task $index of $shards on $(hostname), $threads threads: $sim odds $args"

# The program saves its checkpoint on SIGTERM (a requeue, a pre-emption, the time limit) and
# SIGHUP; Slurm signals every process of the task, and whatever reaches this shell alone is
# passed on. The result goes to a .part file and is renamed once whole, so the merge never reads
# a cut one.
# shellcheck disable=SC2086  # the arguments are words on purpose
"$sim" odds $args --shard "$index/$shards" --threads "$threads" --quiet --json \
  --checkpoint "$name.ckpt" >"$name.part" &
pid=$!
trap 'kill -s TERM "$pid" 2>/dev/null || true' TERM
trap 'kill -s HUP "$pid" 2>/dev/null || true' HUP
trap 'kill -s INT "$pid" 2>/dev/null || true' INT
# A trapped signal ends a wait before the program has saved: wait until it has gone, then take
# its status (the shell keeps it).
wait "$pid" || true
while kill -0 "$pid" 2>/dev/null; do wait "$pid" || true; done
status=0
wait "$pid" || status=$?
if ((status != 0)); then
  say "$(date -u '+%F %T') task $index stopped with status $status; its checkpoint $name.ckpt resumes it"
  rm -f "$name.part"
  exit "$status"
fi
mv "$name.part" "$name.json"
say "$(date -u '+%F %T') task $index done: $name.json"
