#!/usr/bin/env bash
# The exhaustive odds as a Slurm job array: task I of N plays slice I/N of the 2^32 legacy deals
# and keeps its work in a checkpoint, so a pre-empted or requeued task resumes where it stopped.
# Submit from the folder that holds vantrel-sim, then merge once every task has ended:
#
#   sbatch --array=0-63 scripts/odds-array.sbatch
#   vantrel-sim merge odds-shards/shard-*.json
#
# For a sample instead, set ODDS_ARGS, e.g. ODDS_ARGS="--deck uniform --games 10000000000
# --seed 1" (every task must get the same --seed).
#SBATCH --job-name=vantrel-odds
#SBATCH --cpus-per-task=16
#SBATCH --requeue
#SBATCH --output=odds-shards/slurm-%A_%a.out
set -euo pipefail

sim=${VANTREL_SIM:-./vantrel-sim}
args=${ODDS_ARGS:---exhaustive}
index=${SLURM_ARRAY_TASK_ID:?run as a job array}
count=${SLURM_ARRAY_TASK_COUNT:?run as a job array}
mkdir -p odds-shards
out=odds-shards/shard-$(printf '%05d' "$index").json

# shellcheck disable=SC2086  # the arguments are words on purpose
"$sim" odds $args --shard "$index/$count" --threads "${SLURM_CPUS_PER_TASK:-1}" --quiet --json \
  --checkpoint "$out.checkpoint" >"$out.part"
mv "$out.part" "$out"
