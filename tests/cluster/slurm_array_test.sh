#!/usr/bin/env bash
# The Slurm job array on a one-node cluster of its own: munge, slurmctld and slurmd started on
# the loopback with their state under a scratch folder, the array submitted on a small sample,
# one running task requeued (it saves on SIGTERM and resumes), one lost shard resubmitted alone,
# and the merge compared byte for byte with the unsharded run. Every daemon it starts is
# stopped by its PID. Without Slurm and munge (and no way to install them) it says so and
# skips that part; the script's passing on of a SIGTERM is checked either way.
#   tests/cluster/slurm_array_test.sh path/to/vantrel-sim
set -u
sim=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
script=$here/../../scripts/odds-array.sbatch
source "$here/../shell_checks.sh"
export LC_ALL=C

skip() {  # the checks so far decide the status
  echo "slurm_array_test: the Slurm part skipped: $*"
  finish_checks
  exit
}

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
check "alone: no result and no part left" test ! -e "$tmp/alone/odds-shards/shard-00000.json" -a ! -e "$tmp/alone/odds-shards/shard-00000.part"

needed=(munged mungekey slurmctld slurmd sbatch squeue scontrol)
missing() { for program in "${needed[@]}"; do command -v "$program" >/dev/null || return 0; done; return 1; }
export PATH=$PATH:/usr/sbin:/sbin
if missing; then
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    echo "slurm_array_test: installing Debian's slurm-wlm and munge"
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends slurm-wlm munge \
      >"$tmp/apt.log" 2>&1 || tail -n 5 "$tmp/apt.log"
  fi
  missing && skip "slurm-wlm and munge are not installed and cannot be installed here"
fi
[ "$(id -u)" -eq 0 ] || skip "slurmd starts jobs as their user and must run as root"

# Daemons started here, stopped by PID on every way out (the jobs submitted here cancelled
# first), then the scratch folder goes.
daemons=()
jobs_submitted=()
stop_daemons() {
  local pid
  [ ${#jobs_submitted[@]} -gt 0 ] && scancel "${jobs_submitted[@]}" 2>/dev/null && sleep 1
  jobs_submitted=()
  for ((i = ${#daemons[@]} - 1; i >= 0; i--)); do
    pid=${daemons[i]}
    kill "$pid" 2>/dev/null
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  daemons=()
}
trap 'stop_daemons; rm -rf "$tmp"' EXIT

# Two ports nobody listens on.
free_port() {
  local port
  while :; do
    port=$((20000 + RANDOM % 20000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return; }
  done
}
ctld_port=$(free_port)
slurmd_port=$(free_port)
while [ "$slurmd_port" = "$ctld_port" ]; do slurmd_port=$(free_port); done

mkdir -p "$tmp/munge" "$tmp/state" "$tmp/spool" "$tmp/work" "$tmp/bin"
chmod 700 "$tmp/munge"
mungekey --create --keyfile="$tmp/munge/munge.key" 2>"$tmp/mungekey.log" ||
  skip "mungekey cannot make a key: $(tail -n 1 "$tmp/mungekey.log")"
munged --foreground --force --socket="$tmp/munge/socket" --key-file="$tmp/munge/munge.key" \
  --pid-file="$tmp/munge/munged.pid" --log-file="$tmp/munge/munged.log" \
  --seed-file="$tmp/munge/seed" >/dev/null 2>&1 &
daemons+=($!)

# A requeued job waits cred_expire seconds (120 by default) before it may start again.
export SLURM_CONF=$tmp/slurm.conf
cat >"$SLURM_CONF" <<CONF
ClusterName=vantreltest
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$tmp/munge/socket,cred_expire=5
StateSaveLocation=$tmp/state
SlurmdSpoolDir=$tmp/spool
SlurmctldPidFile=$tmp/slurmctld.pid
SlurmdPidFile=$tmp/slurmd.pid
SlurmctldLogFile=$tmp/slurmctld.log
SlurmdLogFile=$tmp/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
CommunicationParameters=NoCtldInAddrAny,NoInAddrAny
SchedulerType=sched/backfill
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
ReturnToService=2
MpiDefault=none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
SlurmctldTimeout=30
SlurmdTimeout=30
KillWait=20
NodeName=localhost NodeAddr=127.0.0.1 CPUs=2 State=UNKNOWN
PartitionName=test Nodes=localhost Default=YES MaxTime=INFINITE State=UP
CONF
for _ in $(seq 50); do [ -S "$tmp/munge/socket" ] && break; sleep 0.1; done
[ -S "$tmp/munge/socket" ] || { cat "$tmp/munge/munged.log"; skip "munged did not start"; }
slurmctld -D -f "$SLURM_CONF" >"$tmp/slurmctld.out" 2>&1 &
daemons+=($!)
slurmd -D -f "$SLURM_CONF" -N localhost >"$tmp/slurmd.out" 2>&1 &
daemons+=($!)
up=0
for _ in $(seq 100); do
  if scontrol show node localhost 2>/dev/null | grep -qE 'State=(IDLE|MIXED)'; then up=1; break; fi
  sleep 0.2
done
if [ "$up" -ne 1 ]; then
  echo "FAILED: the node did not come up"
  tail -n 20 "$tmp/slurmctld.log" "$tmp/slurmd.log" "$tmp/slurmctld.out" "$tmp/slurmd.out"
  exit 1
fi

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

wait_for_job() {  # wait_for_job ID: until nothing of it is pending or running, at most 4 min
  for _ in $(seq 1200); do
    [ -z "$(squeue -h -j "$1" 2>/dev/null)" ] && return 0
    sleep 0.2
  done
  return 1
}
wait_for_job "$job"
check "the array ends" test $? -eq 0
log=odds-${job}_$requeued.log
check "requeued task: SIGTERM saved its checkpoint" grep -q "interrupted after [0-9]* of 2500000 deals, saved in odds-shards/shard-0000$requeued.ckpt" "$log"
check "requeued task: the log kept both runs" test "$(grep -c "task $requeued of 8" "$log")" -eq 2
check "requeued task: done on its second run" grep -q "task $requeued done" "$log"
check "every shard is there" test "$(ls odds-shards/shard-*.json | wc -l)" -eq 8
check "no part left" test -z "$(ls odds-shards/*.part 2>/dev/null)"

# A shard lost: merge names its deals; the task resubmitted alone plays the same slice.
rm odds-shards/shard-00005.json odds-shards/shard-00005.ckpt
vantrel-sim merge odds-shards/shard-*.json >/dev/null 2>merge.err
check "merge names the lost shard" grep -q 'slices missing: games 12500000 to 14999999 (shard 5 of 8)' merge.err
missing=$(for i in $(seq 0 7); do [ -s odds-shards/shard-$(printf %05d "$i").json ] || echo "$i"; done | paste -sd,)
check "the missing shards listed for sbatch" test "$missing" = 5
again=$(sbatch --parsable --array="$missing" "$script")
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

if [ "$failures" -ne 0 ]; then
  for f in odds-*.log; do echo "== $f"; cat "$f"; done
  tail -n 30 "$tmp/slurmctld.log" "$tmp/slurmd.log"
fi
cd / && stop_daemons
finish_checks
