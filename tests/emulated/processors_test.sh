#!/usr/bin/env bash
# The runner on the processors users have, each as qemu-user models it (qemu-x86_64 -cpu MODEL):
# the default kernel is the one that processor should get, every kernel it cannot run is refused
# in one line with the usage status, and every kernel it runs prints the figures of the native
# run. qemu models no AVX-512, so this cannot show the choice among AVX-512 processors.
#
#   tests/emulated/processors_test.sh build/src/cli/vantrel-sim
set -uo pipefail
sim=$1
if ! command -v qemu-x86_64 >/dev/null 2>&1; then
  echo "processors test skipped: no qemu-x86_64 (Debian's qemu-user)"
  exit 0
fi
# shellcheck source=tests/shell_checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../shell_checks.sh"

# MODEL, the kernel it should get by default, and the kernels it runs; it refuses every other.
processors=(
  "Nehalem portable card-by-card portable"                          # no AVX2
  "Haswell avx2+pext card-by-card portable avx2 avx2+pext"          # AVX2, BMI2 with a fast pext
  "EPYC-Rome avx2 card-by-card portable avx2 avx2+pext"             # Zen 2: pext in microcode
)
# Small runs (qemu is slow) whose game counts leave part of a block of 32 or 64 decks: a run with
# every winner listed, its second run and since-reset figures, a fair deck, and the odds.
commands=(
  "--seed 7 --games 20011 --runs 2 --show all --list"
  "--seed 11 --deck uniform --games 5003"
  "odds --seed 13 --games 20011"
  "odds --seed 17 --deck uniform --games 5003"
)

# Every kernel of the build, as --help lists them: "The kernel that plays: a, b, c (default: ...".
read -r -a kernels < <("$sim" --help | sed -n 's/.*--kernel NAME.*: \([^(]*\) (default.*/\1/p' |
  tr -d ',')
check "the kernels are listed in --help" test "${#kernels[@]}" -ge 4

emulated() {  # emulated MODEL ARGS...: the runner on MODEL, without qemu's warnings about the
  #                                  model's features that it does not emulate
  local model=$1 status; shift
  qemu-x86_64 -cpu "$model" "$sim" "$@" 2>"$tmp/emulated-err"
  status=$?
  grep -v '^qemu-x86_64: warning: ' "$tmp/emulated-err" >&2
  return $status
}
without_time() {  # the document without the time it took, the kernel's name, the command line
  #                 that named it and the digest that covers them
  sed -E 's/"time_per_game_ns":[^,}]*,?//; s/"kernel":"[^"]*",?//; s/"command":\[[^]]*\],?//
    s/,?"values_xxh3_128":"[0-9a-f]*"//'
}
kernel_of() { grep -o '"kernel":"[^"]*"' | sed 's/"kernel":"//; s/"$//'; }

for number in "${!commands[@]}"; do
  # shellcheck disable=SC2086  # the command's words
  "$sim" ${commands[number]} --threads 2 --json | without_time >"$tmp/native$number"
  check "native run $number" test -s "$tmp/native$number"
done

for processor in "${processors[@]}"; do
  read -r model default runs <<<"$processor"
  emulated "$model" --seed 3 --games 100 --json >"$tmp/default" 2>"$tmp/err"
  check "$model: the default kernel is $default (it chose $(kernel_of <"$tmp/default"))" \
    test "$(kernel_of <"$tmp/default")" = "$default"
  for kernel in "${kernels[@]}"; do
    if [[ " $runs " == *" $kernel "* ]]; then
      for number in "${!commands[@]}"; do
        # shellcheck disable=SC2086
        emulated "$model" ${commands[number]} --threads 2 --json --kernel "$kernel" \
          >"$tmp/out" 2>"$tmp/err"
        check "$model, $kernel, command $number: runs" test $? -eq 0 -a ! -s "$tmp/err"
        check "$model, $kernel, command $number: is the kernel asked for" \
          test "$(kernel_of <"$tmp/out")" = "$kernel"
        check "$model, $kernel, command $number: the native figures" \
          cmp -s "$tmp/native$number" <(without_time <"$tmp/out")
      done
    else
      emulated "$model" --seed 3 --games 100 --kernel "$kernel" >"$tmp/out" 2>"$tmp/err"
      check "$model, $kernel: refused with the usage status" test $? -eq 2
      check "$model, $kernel: in one line" test "$(wc -l <"$tmp/err")" -eq 1
      check "$model, $kernel: saying it cannot run here" \
        grep -q -- "the $kernel kernel cannot run here" "$tmp/err"
      check "$model, $kernel: and printing nothing" test ! -s "$tmp/out"
    fi
  done
done
finish_checks
