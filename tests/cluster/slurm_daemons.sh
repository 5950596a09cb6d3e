# Sourced by the Slurm tests: the programs they need (installed from Debian when missing and
# the test runs as root), the daemons they start, each kept by its PID and stopped on every way
# out, a free port, munge on a key of its own, and waiting for a job to end. The sourcing test
# has sourced ../shell_checks.sh and defines skip().

needed=(munged mungekey slurmctld slurmd sbatch squeue scontrol)
export PATH=$PATH:/usr/sbin:/sbin
programs_missing() {
  local program
  for program in "${needed[@]}"; do command -v "$program" >/dev/null || return 0; done
  return 1
}
need_slurm() {  # skips unless Slurm and munge are there (or can be installed) and we are root
  if programs_missing; then
    if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
      echo "$test_name: installing Debian's slurm-wlm and munge"
      DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends slurm-wlm munge \
        >"$tmp/apt.log" 2>&1 || tail -n 5 "$tmp/apt.log"
    fi
    programs_missing && skip "slurm-wlm and munge are not installed and cannot be installed here"
  fi
  [ "$(id -u)" -eq 0 ] || skip "slurmd starts jobs as their user and must run as root"
}

# Daemons started here, stopped by PID in the reverse order (the jobs submitted here cancelled
# first); cleanups run after them, the last one first.
daemons=()
jobs_submitted=()
cleanups=()
slurm_client() { "$@"; }  # how squeue, scontrol and scancel reach the controller
stop_daemons() {
  local i pid
  [ ${#jobs_submitted[@]} -gt 0 ] && slurm_client scancel "${jobs_submitted[@]}" 2>/dev/null &&
    sleep 1
  jobs_submitted=()
  for ((i = ${#daemons[@]} - 1; i >= 0; i--)); do
    pid=${daemons[i]}
    kill "$pid" 2>/dev/null
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  daemons=()
  for ((i = ${#cleanups[@]} - 1; i >= 0; i--)); do eval "${cleanups[i]}"; done
  cleanups=()
}
trap 'stop_daemons; rm -rf "$tmp"' EXIT

free_port() {  # a port nobody listens on at 127.0.0.1
  local port
  while :; do
    port=$((20000 + RANDOM % 20000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return; }
  done
}

start_munge() {  # munged on a key of its own, its socket $tmp/munge/socket
  mkdir -p "$tmp/munge"
  chmod 700 "$tmp/munge"
  mungekey --create --keyfile="$tmp/munge/munge.key" 2>"$tmp/mungekey.log" ||
    skip "mungekey cannot make a key: $(tail -n 1 "$tmp/mungekey.log")"
  munged --foreground --force --socket="$tmp/munge/socket" --key-file="$tmp/munge/munge.key" \
    --pid-file="$tmp/munge/munged.pid" --log-file="$tmp/munge/munged.log" \
    --seed-file="$tmp/munge/seed" >/dev/null 2>&1 &
  daemons+=($!)
  for _ in $(seq 50); do [ -S "$tmp/munge/socket" ] && break; sleep 0.1; done
  [ -S "$tmp/munge/socket" ] || { cat "$tmp/munge/munged.log"; skip "munged did not start"; }
}

# The settings both tests share: root runs everything, state and logs under $tmp (%n is the
# node's name), a requeued job may start again after 5 s instead of the 120 s of cred_expire.
common_conf() {
  cat <<CONF
ClusterName=vantreltest
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$tmp/munge/socket,cred_expire=5
StateSaveLocation=$tmp/state
SlurmdSpoolDir=$tmp/spool/%n
SlurmctldPidFile=$tmp/slurmctld.pid
SlurmdPidFile=$tmp/slurmd-%n.pid
SlurmctldLogFile=$tmp/slurmctld.log
SlurmdLogFile=$tmp/slurmd-%n.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
SchedulerType=sched/backfill
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
ReturnToService=2
MpiDefault=none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
SlurmctldTimeout=30
KillWait=20
CONF
}

wait_for_job() {  # wait_for_job ID [SECONDS]: until nothing of it is pending or running
  local tenths=$((${2:-240} * 5))
  for _ in $(seq "$tenths"); do
    [ -z "$(slurm_client squeue -h -j "$1" 2>/dev/null)" ] && return 0
    sleep 0.2
  done
  return 1
}

wait_for_nodes() {  # wait_for_nodes NODE...: until each is idle or busy, at most 20 s
  local node
  for node in "$@"; do
    for _ in $(seq 100); do
      slurm_client scontrol show node "$node" 2>/dev/null | grep -qE 'State=(IDLE|MIXED|ALLOCATED)[ +]' &&
        continue 2
      sleep 0.2
    done
    echo "FAILED: node $node did not come up"
    tail -n 20 "$tmp"/slurm*.log "$tmp"/*.out
    return 1
  done
}
