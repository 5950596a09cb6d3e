#!/usr/bin/env bash
# The Slurm job array on three nodes of one machine, as real clusters fail it: slurmctld and each
# slurmd in a network namespace of its own that the test makes (joined by a bridge inside the
# controller's namespace; no address outside them), sharing the scratch folder as nodes share a
# file system. Then, on one sample of 300 million games:
#   - every node sees the submission folder (the check users are given, by srun);
#   - a node dies (its slurmd, the task and everything else in its namespace killed) mid-shard:
#     Slurm requeues the task on another node, which resumes from the checkpoint, and the merge
#     job submitted after the array (--dependency=afterok) writes the whole;
#   - a node is cut off while its task runs: Slurm starts the task again elsewhere while the cut
#     off copy plays on, and the shard both copies write is whole;
#   - a task submitted with --signal=B:USR1@50 and a one-minute limit saves on the signal,
#     requeues itself and resumes until it is done;
# and each time the shards merge byte for byte into the unsharded run. Every daemon is stopped
# by its PID and every namespace deleted on every way out. Without namespaces, Slurm or munge it
# says so in one line and passes as skipped.
#   tests/cluster/slurm_nodes_test.sh path/to/vantrel-sim
set -u
sim=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
script=$here/../../scripts/odds-array.sbatch
source "$here/../shell_checks.sh"
test_name=slurm_nodes_test
export LC_ALL=C
skip() {  # nothing is checked before: one line, and a pass
  echo "$test_name: skipped: $*"
  exit 0
}
source "$here/slurm_daemons.sh"
need_slurm
command -v ip >/dev/null && command -v nsenter >/dev/null || skip "ip (iproute2) or nsenter (util-linux) is not installed"

# The namespaces: the controller's, with the bridge, and one per node with a veth into it.
# Whatever still runs in one when the test ends (a cut-off node's task) is killed, by the PIDs
# the kernel lists for that namespace, before it is deleted.
ns_prefix=vantrel-$$
ctl_ns=$ns_prefix-ctl
nodes=(n1 n2 n3)
add_namespace() {
  ip netns add "$1" 2>"$tmp/netns.err" || return 1
  cleanups+=("ip netns pids $1 | xargs -r kill -KILL; ip netns del $1")
  ip -n "$1" link set lo up
}
add_namespace "$ctl_ns" ||
  skip "network namespaces cannot be made here: $(head -n 1 "$tmp/netns.err")"
{
  ip -n "$ctl_ns" link add br0 type bridge &&
    ip -n "$ctl_ns" addr add 10.201.0.1/24 dev br0 &&
    ip -n "$ctl_ns" link set br0 up
} 2>"$tmp/netns.err" || skip "no bridge in a namespace here: $(head -n 1 "$tmp/netns.err")"
for i in "${!nodes[@]}"; do
  node=${nodes[i]}
  add_namespace "$ns_prefix-$node" || skip "network namespaces: $(head -n 1 "$tmp/netns.err")"
  ip -n "$ctl_ns" link add "v-$node" type veth peer name eth0 netns "$ns_prefix-$node"
  ip -n "$ctl_ns" link set "v-$node" master br0 up
  ip -n "$ns_prefix-$node" addr add "10.201.0.$((11 + i))/24" dev eth0
  ip -n "$ns_prefix-$node" link set eth0 up
done
# nsenter enters the network namespace alone, where `ip netns exec` would also mount a /sys
# without the cgroup folders slurmd needs.
in_ns() { local ns=$1; shift; nsenter --net="/run/netns/$ns" "$@"; }
slurm_client() { in_ns "$ctl_ns" "$@"; }

start_munge
mkdir -p "$tmp/state" "$tmp/work" "$tmp/bin"
for node in "${nodes[@]}"; do mkdir -p "$tmp/spool/$node"; done
# A node that stops answering is marked down after SlurmdTimeout (10 s here, 300 by default).
export SLURM_CONF=$tmp/slurm.conf
{
  common_conf
  cat <<CONF
SlurmctldHost=localhost(10.201.0.1)
SlurmctldPort=6817
SlurmdPort=6818
SlurmdTimeout=10
CONF
  for i in "${!nodes[@]}"; do
    echo "NodeName=${nodes[i]} NodeAddr=10.201.0.$((11 + i)) CPUs=1 State=UNKNOWN"
  done
  echo "PartitionName=test Nodes=$(IFS=,; echo "${nodes[*]}") Default=YES MaxTime=INFINITE State=UP"
} >"$SLURM_CONF"
in_ns "$ctl_ns" slurmctld -D -f "$SLURM_CONF" >"$tmp/slurmctld.out" 2>&1 &
daemons+=($!)
declare -A slurmd_pid
for node in "${nodes[@]}"; do
  in_ns "$ns_prefix-$node" slurmd -D -f "$SLURM_CONF" -N "$node" >"$tmp/slurmd-$node.out" 2>&1 &
  slurmd_pid[$node]=$!
  daemons+=($!)
done
wait_for_nodes "${nodes[@]}" || exit 1

# The program as installed, the script beside the submission as a user keeps it.
ln -s "$sim" "$tmp/bin/vantrel-sim"
export PATH=$tmp/bin:$PATH
cd "$tmp/work" || exit 1
cp "$script" "$here/../../scripts/odds-merge.sbatch" .
export ODDS_ARGS='--deck uniform --games 300000000 --seed 11'
# shellcheck disable=SC2086  # the arguments are words on purpose
vantrel-sim odds $ODDS_ARGS --threads 2 --json >whole.json

# The check of docs/cluster.md that every node sees the folder, as written.
touch shared-check && slurm_client srun --nodes=3 --ntasks-per-node=1 \
  bash -c 'test -e shared-check && echo "$SLURMD_NODENAME sees it"' >seen 2>&1
check "srun: every node sees the submission folder" \
  test "$(sort seen | paste -sd,)" = "n1 sees it,n2 sees it,n3 sees it"

running_with_checkpoint() {  # running_with_checkpoint JOB CHECKPOINT: the node it runs on
  for _ in $(seq 1200); do
    local node
    node=$(slurm_client squeue -h -j "$1" -t RUNNING -o %N 2>/dev/null)
    [ -n "$node" ] && [ -s "$2" ] && { echo "$node"; return 0; }
    sleep 0.1
  done
  return 1
}
program_pids() {  # program_pids NAMESPACE: the vantrel-sim processes running in it
  local pid
  for pid in $(ip netns pids "$1"); do
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = vantrel-sim ] && echo "$pid"
  done
}
show_logs() {
  for f in odds-*.log; do echo "== $f"; cat "$f"; done
  tail -n 30 "$tmp"/slurmctld.log
}

# A node dies mid-shard: its slurmd and the task go at once, the checkpoint stays.
export ODDS_SHARDS=2 ODDS_DIR=died
job=$(slurm_client sbatch --parsable --array=0-1 odds-array.sbatch)
jobs_submitted+=("$job")
merge_job=$(slurm_client sbatch --parsable --dependency=afterok:"$job" odds-merge.sbatch)
jobs_submitted+=("$merge_job")
dead=$(running_with_checkpoint "${job}_0" died/shard-00000.ckpt)
check "died: task 0 runs with its checkpoint" test -n "$dead"
sleep 3  # some saves, so that the resumed run has work to take up
ip netns pids "$ns_prefix-$dead" | xargs -r kill -KILL
wait "${slurmd_pid[$dead]}" 2>/dev/null
wait_for_job "$job" 300
check "died: the array ends" test $? -eq 0
log=odds-${job}_0.log
check "died: task 0 ran again elsewhere" test "$(grep -c 'task 0 of 2 on n' "$log")" -eq 2
check "died: and not on the dead node" \
  test "$(grep 'task 0 of 2 on n' "$log" | tail -n 1 | grep -c "on $dead,")" -eq 0
check "died: the second run resumed" grep -q 'resumes from its checkpoint died/shard-00000.ckpt' "$log"
check "died: task 0 done" grep -q 'task 0 done' "$log"
wait_for_job "$merge_job" 60
check "died: the merge job wrote the unsharded run's document" same_figures odds.json whole.json
check "died: and its table to its log" grep -q '^Limit ' "odds-merge-$merge_job.log"
live=()
for node in "${nodes[@]}"; do [ "$node" != "$dead" ] && live+=("$node"); done

# A node cut off mid-shard: the two live nodes left, its task requeued on the other while the
# cut-off copy plays on; the shard is whole whichever copy ends last.
export ODDS_DIR=cut
job=$(slurm_client sbatch --parsable --array=1 odds-array.sbatch)
jobs_submitted+=("$job")
cut=$(running_with_checkpoint "${job}_1" cut/shard-00001.ckpt)
check "cut: task 1 runs with its checkpoint" test -n "$cut"
other=${live[0]}
[ "$other" = "$cut" ] && other=${live[1]}
ip -n "$ns_prefix-$cut" link set eth0 down
# The cut-off copy is held until the second one has started, so that the two play at once
# however soon this machine would finish the shard.
held=$(program_pids "$ns_prefix-$cut")
check "cut: the cut-off copy plays" test -n "$held"
kill -STOP $held
log=odds-${job}_1.log
for _ in $(seq 1500); do grep -q "task 1 of 2 on $other," "$log" && break; sleep 0.2; done
check "cut: the second copy ran on the other node" grep -q "task 1 of 2 on $other," "$log"
check "cut: and resumed the first one's checkpoint" \
  grep -q 'resumes from its checkpoint cut/shard-00001.ckpt' "$log"
kill -CONT $held
ends=0
for _ in $(seq 1800); do
  ends=$(grep -cE 'task 1 done|another copy of this task holds' "$log")
  [ "$ends" -ge 2 ] && break
  sleep 0.2
done
check "cut: both copies ended" test "$ends" -eq 2
check "cut: no copy failed" bash -c "! grep -q 'failed\|killed\|cannot stat' '$log'"
check "cut: nothing of either copy left beside the shard" \
  test "$(cd cut && echo shard-00001.*)" = "shard-00001.ckpt shard-00001.ckpt.lock shard-00001.json"
vantrel-sim merge died/shard-00000.json cut/shard-00001.json --json >cut.json
check "cut: the shard merges into the unsharded run" same_figures cut.json whole.json
ip -n "$ns_prefix-$cut" link set eth0 up

# The warning of a time limit to come, sent to the batch shell: the task saves, requeues itself
# and resumes. Slurm sends it up to 30 s early, at its next check of the limits: with a limit of
# one minute, within 30 s of the start. Each run would then play no more than that, so once the
# requeue is seen the task is given a limit it does not reach. The task plays on one CPU, and
# its shard must outlast those 30 s on a fast core (a billion fair deals: about a minute on the
# Zen 5 of docs/speed.md; 300 million ended before the warning there).
export ODDS_SHARDS=1 ODDS_DIR=warned ODDS_ARGS='--deck uniform --games 1000000000 --seed 11'
# shellcheck disable=SC2086  # the arguments are words on purpose
vantrel-sim odds $ODDS_ARGS --threads "$(nproc)" --json >whole-warned.json
job=$(slurm_client sbatch --parsable --array=0 --time=1 --signal=B:USR1@50 -w "$other" odds-array.sbatch)
jobs_submitted+=("$job")
log=odds-${job}_0.log
requeued=
for _ in $(seq 600); do
  grep -q 'saved on SIGUSR1 and is requeued' "$log" 2>/dev/null && { requeued=1; break; }
  sleep 0.2
done
check "warned: saved on SIGUSR1 and requeued" grep -q 'task 0 saved on SIGUSR1 and is requeued: it resumes from warned/shard-00000.ckpt' "$log"
[ -n "$requeued" ] && slurm_client scontrol update JobId="${job}_0" TimeLimit=30
wait_for_job "$job" 600
check "warned: the task ends" test $? -eq 0
check "warned: the program saved" grep -q 'interrupted after [0-9]* of 1000000000 deals, saved in warned/shard-00000.ckpt' "$log"
check "warned: resumed" grep -q 'resumes from its checkpoint warned/shard-00000.ckpt' "$log"
check "warned: done" grep -q 'task 0 done' "$log"
check "warned: the shard equals the unsharded run" same_figures <(vantrel-sim merge warned/shard-00000.json --json) whole-warned.json

[ "$failures" -ne 0 ] && show_logs
cd / && stop_daemons
finish_checks
