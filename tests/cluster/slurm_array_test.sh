#!/usr/bin/env bash
# The Slurm job array on a one-node cluster of its own: munge, slurmctld and slurmd started on
# the loopback with their state under a scratch folder, the array submitted on a small sample,
# one running task requeued (it saves on SIGTERM and resumes), one lost shard resubmitted alone,
# and the merge compared byte for byte with the unsharded run. Every daemon it starts is
# stopped by its PID. Without Slurm and munge (and no way to install them) it says so and
# skips that part; the script's passing on of a SIGTERM, two live copies of one task on one
# folder and the script's word on a damaged checkpoint are checked either way.
#   tests/cluster/slurm_array_test.sh path/to/vantrel-sim
set -u
sim=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
script=$here/../../scripts/odds-array.sbatch
source "$here/../shell_checks.sh"
export LC_ALL=C

test_name=slurm_array_test
skip() {  # the checks so far decide the status
  echo "$test_name: the Slurm part skipped: $*"
  finish_checks
  exit
}
source "$here/slurm_daemons.sh"

# Without Slurm: a SIGTERM that reaches the script alone is passed on to the program, which saves
# its checkpoint; the script leaves no result and exits with the program's status.
mkdir -p "$tmp/alone"
(
  cd "$tmp/alone" || exit 1
  SLURM_ARRAY_TASK_ID=0 ODDS_SHARDS=1 VANTREL_SIM=$sim \
    ODDS_ARGS='--deck uniform --games 2000000000 --seed 1' bash "$script" 2>log &
  pid=$!
  for _ in $(seq 200); do [ -s odds-shards/shard-00000.ckpt ] && break; sleep 0.05; done
  sleep 0.5
  kill -TERM "$pid"
  wait "$pid"
)
check "alone: the script exits 143 on SIGTERM" test $? -eq 143
check "alone: the program saved on the signal passed on" grep -q 'interrupted after [0-9]* of 2000000000 deals, saved in odds-shards/shard-00000.ckpt' "$tmp/alone/log"
check "alone: no result and no part left" \
  test "$(cd "$tmp/alone/odds-shards" && echo *)" = "shard-00000.ckpt shard-00000.ckpt.lock"
check "alone: the script says where the work is kept" grep -q 'its work saved in odds-shards/shard-00000.ckpt: a requeue or a resubmission of the task resumes it' "$tmp/alone/log"

# Without Slurm: with ODDS_FIRST, task I plays shard ODDS_FIRST + I, and no shard past N.
(
  cd "$tmp/alone" || exit 1
  export ODDS_SHARDS=8 ODDS_FIRST=4 VANTREL_SIM=$sim ODDS_ARGS='--deck uniform --games 800 --seed 1'
  SLURM_ARRAY_TASK_ID=1 bash "$script" 2>first.log
  SLURM_ARRAY_TASK_ID=4 bash "$script" 2>>first.log
)
check "ODDS_FIRST: task 1 plays shard 5" \
  grep -q '"shard":{"index":5,"count":8,' "$tmp/alone/odds-shards/shard-00005.json"
check "ODDS_FIRST: task 4 would be shard 8, refused" \
  grep -q 'task 4 is shard 8 (ODDS_FIRST=4), not a slice of ODDS_SHARDS=8' "$tmp/alone/first.log"

# Without Slurm: two live copies of one task on one folder, the second a moment later on another
# kernel. The first holds the checkpoint's lock, so the second stops at once and leaves the shard
# to it; the first moves in a whole file of its own, so the shard is whole.
mkdir -p "$tmp/copies"
(
  cd "$tmp/copies" || exit 1
  export SLURM_ARRAY_TASK_ID=0 ODDS_SHARDS=1 VANTREL_SIM=$sim
  ODDS_ARGS='--deck uniform --games 1500000 --seed 2 --kernel card-by-card' bash "$script" 2>first.log &
  first=$!
  for _ in $(seq 200); do [ -s odds-shards/shard-00000.ckpt ] && break; sleep 0.05; done
  ODDS_ARGS='--deck uniform --games 1500000 --seed 2 --kernel portable' bash "$script" 2>second.log
  echo "second $?" >status
  wait "$first"
  echo "first $?" >>status
)
check "copies: both end well" test "$(paste -sd' ' "$tmp/copies/status")" = "second 0 first 0"
check "copies: the second stops, leaving the shard to the first" \
  grep -q 'another copy of this task holds odds-shards/shard-00000.ckpt' "$tmp/copies/second.log"
check "copies: the shard is the first's" \
  grep -q '"kernel":"card-by-card"' "$tmp/copies/odds-shards/shard-00000.json"
"$sim" odds --deck uniform --games 1500000 --seed 2 --json >"$tmp/copies/whole.json"
"$sim" merge "$tmp/copies/odds-shards/shard-00000.json" --json >"$tmp/copies/merged.json"
check "copies: the shard is whole" same_figures <(without_kernel "$tmp/copies/merged.json") \
  <(without_kernel "$tmp/copies/whole.json")
check "copies: nothing of either left beside it" \
  test "$(cd "$tmp/copies/odds-shards" && echo *)" = "shard-00000.ckpt shard-00000.ckpt.lock shard-00000.json"

# Without Slurm: a damaged checkpoint is refused, and the script says to delete it.
echo damaged >"$tmp/copies/odds-shards/shard-00000.ckpt"
(
  cd "$tmp/copies" || exit 1
  SLURM_ARRAY_TASK_ID=0 ODDS_SHARDS=1 VANTREL_SIM=$sim ODDS_ARGS='--deck uniform --games 1500000 --seed 2' \
    bash "$script" 2>damaged.log
)
check "damaged checkpoint: the task fails" test $? -eq 1
check "damaged checkpoint: the script says to delete it" \
  grep -q 'refused its checkpoint odds-shards/shard-00000.ckpt as damaged (the line above): delete it and resubmit' "$tmp/copies/damaged.log"
check "damaged checkpoint: and does not say it resumes" bash -c "! grep -q 'resumes it' '$tmp/copies/damaged.log'"

need_slurm
ctld_port=$(free_port)
slurmd_port=$(free_port)
while [ "$slurmd_port" = "$ctld_port" ]; do slurmd_port=$(free_port); done
mkdir -p "$tmp/state" "$tmp/spool/localhost" "$tmp/work" "$tmp/bin"
start_munge

export SLURM_CONF=$tmp/slurm.conf
{
  common_conf
  cat <<CONF
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
SlurmdTimeout=30
CommunicationParameters=NoCtldInAddrAny,NoInAddrAny
NodeName=localhost NodeAddr=127.0.0.1 CPUs=2 State=UNKNOWN
PartitionName=test Nodes=localhost Default=YES MaxTime=INFINITE State=UP
CONF
} >"$SLURM_CONF"
slurmctld -D -f "$SLURM_CONF" >"$tmp/slurmctld.out" 2>&1 &
daemons+=($!)
slurmd -D -f "$SLURM_CONF" -N localhost >"$tmp/slurmd.out" 2>&1 &
daemons+=($!)
wait_for_nodes localhost || exit 1

# The program as installed: vantrel-sim on the PATH, the script from the share folder.
ln -s "$sim" "$tmp/bin/vantrel-sim"
export PATH=$tmp/bin:$PATH
cd "$tmp/work" || exit 1
export ODDS_ARGS='--deck uniform --games 20000000 --seed 3' ODDS_SHARDS=8
# shellcheck disable=SC2086  # the arguments are words on purpose
"$sim" odds $ODDS_ARGS --threads 2 --json >whole.json

job=$(sbatch --parsable --array=0-7 "$script")
jobs_submitted+=("$job")
check "sbatch takes the array" test -n "$job"

# Requeue a task once it runs and its first checkpoint shows the program is listening.
requeued=
for _ in $(seq 600); do
  for task in $(squeue -h -j "$job" -t RUNNING -o %K 2>/dev/null); do
    if [ -s "odds-shards/shard-0000$task.ckpt" ]; then requeued=$task; break 2; fi
  done
  sleep 0.05
done
check "a task ran with its checkpoint" test -n "$requeued"
scontrol requeue "${job}_$requeued"
check "scontrol requeue takes it" test $? -eq 0

wait_for_job "$job"
check "the array ends" test $? -eq 0
log=odds-${job}_$requeued.log
check "requeued task: SIGTERM saved its checkpoint" grep -q "interrupted after [0-9]* of 2500000 deals, saved in odds-shards/shard-0000$requeued.ckpt" "$log"
check "requeued task: the log kept both runs" test "$(grep -c "task $requeued of 8" "$log")" -eq 2
check "requeued task: done on its second run" grep -q "task $requeued done" "$log"
check "every shard is there" test "$(ls odds-shards/shard-*.json | wc -l)" -eq 8
check "no part left" test -z "$(ls odds-shards/*.part* odds-shards/*.messages* 2>/dev/null)"

# A shard lost: merge names its deals and prints the submission that plays it again, which,
# pasted as it stands, plays the same slice.
rm odds-shards/shard-00005.json odds-shards/shard-00005.ckpt
vantrel-sim merge odds-shards/shard-*.json >/dev/null 2>merge.err
check "merge names the lost shard" grep -q 'slices missing: games 12500000 to 14999999 (shard 5 of 8)' merge.err
resubmit=$(tail -n 1 merge.err)
check "merge prints the resubmission" \
  test "$resubmit" = "ODDS_SHARDS=8 ODDS_ARGS='$ODDS_ARGS' sbatch --array=5 odds-array.sbatch"
cp "$script" odds-array.sbatch
again=$(eval "${resubmit/sbatch /sbatch --parsable }")
jobs_submitted+=("$again")
wait_for_job "$again"
check "the resubmitted task ends" test $? -eq 0
check "the resubmitted task played slice 5 of 8" grep -q 'task 5 of 8' "odds-${again}_5.log"
vantrel-sim merge odds-shards/shard-*.json --json >merged.json
check "merge of the shards equals the unsharded run" same_figures merged.json whole.json

# A task outside the shards is refused with a line, never played as another split.
bad=$(sbatch --parsable --array=8 "$script")
jobs_submitted+=("$bad")
wait_for_job "$bad"
check "a task beyond ODDS_SHARDS is refused" grep -q 'task 8 is not a slice of ODDS_SHARDS=8' "odds-${bad}_8.log"

# A task asking for more CPUs than any node has is taken without a word and pends for ever; the
# commands of docs/cluster.md show why.
big=$(sbatch --parsable --array=0 --cpus-per-task=3 "$script" 2>big.err)
jobs_submitted+=("$big")
check "more CPUs than a node has: taken without a message" test -n "$big" -a ! -s big.err
sleep 2
check "more CPUs than a node has: pending, squeue -o %r says why" \
  test "$(squeue -h -j "$big" -o '%i %t %r')" = "${big}_[0] PD PartitionConfig"
check "sinfo lists the node's CPUs" test "$(sinfo -h -o '%n %c')" = "localhost 2"
scancel "$big"

if [ "$failures" -ne 0 ]; then
  for f in odds-*.log; do echo "== $f"; cat "$f"; done
  tail -n 30 "$tmp/slurmctld.log" "$tmp/slurmd-localhost.log"
fi
cd / && stop_daemons
finish_checks
