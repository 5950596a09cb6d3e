#!/usr/bin/env bash
# The odds as a Slurm job array: task I plays slice I of N of the deals and keeps its work in a
# checkpoint, so a task that is requeued, pre-empted or stopped at its time limit resumes where
# it stopped. N is a setting of the run, not of the submission: 64, or ODDS_SHARDS; so
# resubmitting some tasks (--array=5,6,40) plays the same slices as before.
#
#   array=$(sbatch --parsable --array=0-63 --cpus-per-task=16 odds-array.sbatch)
#   sbatch --dependency=afterok:"$array" odds-merge.sbatch
#
# Settings, read from the environment of the submission (sbatch passes it on):
#   ODDS_ARGS    what to play: --exhaustive (default), or a sample such as
#                "--deck uniform --games 40000000000 --seed 1" (one --seed for every task)
#   ODDS_SHARDS  N, the number of slices (default 64); the array's indices run from 0 to N - 1
#   ODDS_DIR     where the shards and checkpoints go (default odds-shards, made if need be)
#   ODDS_FIRST   the shard of task 0 (default 0): task I plays shard ODDS_FIRST + I, so that a
#                run of more shards than the cluster's MaxArraySize goes in several arrays
#   VANTREL_SIM  the program (default vantrel-sim on the PATH, else ./vantrel-sim)
# Each task plays on the CPUs Slurm gives it (--cpus-per-task, default 1). Its log is
# odds-JOB_TASK.log in the folder of the submission, appended to when the task runs again.
# Two minutes before a time limit (--time) Slurm sends USR1 to this shell: the task saves and
# requeues itself, so it resumes instead of ending as TIMEOUT.
#SBATCH --job-name=vantrel-odds
#SBATCH --requeue
#SBATCH --signal=B:USR1@120
#SBATCH --open-mode=append
#SBATCH --output=odds-%A_%a.log
set -euo pipefail

say() { echo "odds-array: $*" >&2; }

task=${SLURM_ARRAY_TASK_ID:?run as a job array: sbatch --array=0-63 odds-array.sbatch}
first=${ODDS_FIRST:-0}
shards=${ODDS_SHARDS:-64}
if ! [[ $first =~ ^(0|[1-9][0-9]*)$ ]]; then
  say "ODDS_FIRST='$first' is not a shard number"
  exit 2
fi
index=$((first + task))
args=${ODDS_ARGS:---exhaustive}
dir=${ODDS_DIR:-odds-shards}
threads=${SLURM_CPUS_PER_TASK:-1}
sim=${VANTREL_SIM:-$(command -v vantrel-sim || echo ./vantrel-sim)}

if ! [[ $shards =~ ^[1-9][0-9]*$ ]] || ((index >= shards)); then
  if ((first == 0)); then
    say "task $task is not a slice of ODDS_SHARDS=$shards: give --array=0-$((shards - 1)) or set ODDS_SHARDS"
  else
    say "task $task is shard $index (ODDS_FIRST=$first), not a slice of ODDS_SHARDS=$shards"
  fi
  exit 2
fi
if [[ " $args " != *" --exhaustive "* && " $args " != *" --seed "* ]]; then
  say "ODDS_ARGS='$args' is a sample without --seed: each task would draw its own"
  exit 2
fi

mkdir -p "$dir"
name=$dir/shard-$(printf '%05d' "$index")
say "$(date -u '+%F %T') task $index of $shards on ${SLURMD_NODENAME:-$(hostname)}, $threads threads: $sim odds $args"
[ -s "$name.ckpt" ] && say "task $index resumes from its checkpoint $name.ckpt"

# Every run writes a file of its own beside the result and moves it into place only once the
# program has ended well and the document is of this slice: a second live copy of the task (a
# node cut off while Slurm starts the task elsewhere) can then never cut or mix the shard; the
# last of two complete copies wins. The program's messages are kept to say what happened.
part=$(mktemp "$name.part.XXXXXX")
messages=$(mktemp "$name.messages.XXXXXX")
trap 'rm -f "$part" "$messages"' EXIT
chmod "$(printf '%o' $((0666 & ~0$(umask))))" "$part"  # mktemp's 0600 would hide the shard

# The program saves its checkpoint on SIGTERM, SIGINT and SIGHUP. Slurm signals every process of
# the task when it ends it (scancel, requeue, pre-emption, the time limit); a signal sent to this
# shell alone (--signal=B:USR1@120, scancel --batch) is passed on as the one it saves on, and
# what it was is kept to decide on a requeue below.
# shellcheck disable=SC2086  # the arguments are words on purpose
"$sim" odds $args --shard "$index/$shards" --threads "$threads" --quiet --json \
  --checkpoint "$name.ckpt" >"$part" 2>"$messages" &
pid=$!
signalled=
pass_on() { signalled=$1; kill -s "$2" "$pid" 2>/dev/null || true; }
trap 'pass_on TERM TERM' TERM
trap 'pass_on HUP HUP' HUP
trap 'pass_on INT INT' INT
trap 'pass_on USR1 TERM' USR1
trap 'pass_on USR2 TERM' USR2
trap 'pass_on XCPU TERM' XCPU
# A trapped signal ends a wait before the program has saved: wait until it has gone, then take
# its status (the shell keeps it).
wait "$pid" || true
while kill -0 "$pid" 2>/dev/null; do wait "$pid" || true; done
status=0
wait "$pid" || status=$?
cat "$messages" >&2

# A signal sent ahead of the end (--signal=B:USR1@N) while the job still runs: the work is
# saved, so the task asks to be requeued and resumes from its checkpoint. Not when Slurm is
# ending the job itself (its state is then no longer RUNNING), nor when it was submitted with
# --no-requeue.
requeue_if_allowed() {
  local task=${SLURM_ARRAY_JOB_ID:-}_${SLURM_ARRAY_TASK_ID} job
  [ -n "${SLURM_JOB_ID:-}" ] && [ -n "${SLURM_ARRAY_JOB_ID:-}" ] || return 1
  job=$(scontrol show job -o "$SLURM_JOB_ID" 2>/dev/null) || return 1
  [[ $job == *" JobState=RUNNING "* && $job == *" Requeue=1 "* ]] || return 1
  scontrol requeue "$task" >&2
}

if ((status == 0)) && [ -s "$part" ] &&
  grep -q "\"shard\":{\"index\":$index,\"count\":$shards," "$part"; then
  mv -f "$part" "$name.json"
  say "$(date -u '+%F %T') task $index done: $name.json"
  exit 0
elif ((status == 0)); then
  say "$(date -u '+%F %T') task $index: the program ended well but its document is not shard $index/$shards; nothing moved into place, resubmit the task"
  exit 1
elif grep -q 'interrupted after .* saved in' "$messages"; then
  if [ -n "$signalled" ] && requeue_if_allowed; then
    say "$(date -u '+%F %T') task $index saved on SIG$signalled and is requeued: it resumes from $name.ckpt"
    exit 0
  fi
  say "$(date -u '+%F %T') task $index stopped with status $status, its work saved in $name.ckpt: a requeue or a resubmission of the task resumes it"
elif grep -q -e "--checkpoint .*: not a checkpoint" "$messages"; then
  say "$(date -u '+%F %T') task $index refused its checkpoint $name.ckpt as damaged (the line above): delete it and resubmit the task, which then plays its slice from the start"
elif grep -q -e "--checkpoint .* holds a run of other settings" "$messages"; then
  say "$(date -u '+%F %T') task $index: $name.ckpt is of other settings than ODDS_ARGS='$args' ODDS_SHARDS=$shards (the line above): resubmit with the first submission's settings, or give this run an ODDS_DIR of its own"
elif ((status == 1)) && grep -q -e "--checkpoint .*: in use by .*, which holds its lock" "$messages"; then  # the checkpoint's lock, held
  say "$(date -u '+%F %T') task $index: another copy of this task holds $name.ckpt (the line above); this copy stops and leaves the shard to it"
  exit 0
elif ((status > 128)); then
  say "$(date -u '+%F %T') task $index was killed by signal $((status - 128)) before it could save; $name.ckpt, if there, holds the work of its last save: a resubmission resumes from it"
else
  say "$(date -u '+%F %T') task $index failed with status $status (the lines above say why); $name.ckpt, if there, keeps the work saved so far: resubmit the task once that is put right"
fi
exit "$status"
