#!/usr/bin/env bash
# The bash completion of vantrel-sim, driven as bash does it, against the built program: it
# offers the options of its --help and of each subcommand's, the words of --show and --deck, the
# kernels this machine runs, file names where a file goes, and nothing after an option that
# takes a number.
set -u
sim=$(realpath "$1")  # the test goes into a folder of files below
completion=$2
failures=0
# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1090
source "$completion"

complete_line() {  # complete_line WORD...: the candidates for the last word, one line
  COMP_WORDS=("$sim" "$@")
  COMP_CWORD=$#
  COMP_LINE="${COMP_WORDS[*]}"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _vantrel_sim
  [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}
expect() {  # expect NAME WANTED WORD...
  local name=$1 wanted=$2; shift 2
  local got
  got=$(complete_line "$@")
  if [ "$got" != "$wanted" ]; then
    echo "FAILED: $name: wanted '$wanted', got '$got'"
    failures=$((failures + 1))
  fi
}

expect "an option from --help" "--strikes " --st
expect "options sharing a start" "--replay --runs " --r
expect "the words of --show" "all " --show a
expect "after a comma in --show" "zero,one " --show zero,o
expect "every word after a comma" "all,all all,long all,none all,one all,zero " --show all,
expect "a number comes after --games" "" --games ""
expect "options again after a number" "--games " --seed 5 --ga
every=$(complete_line --)
for option in --help --version --json --quiet --list --threads; do
  case " $every " in *" $option "*) ;; *) echo "FAILED: '--' misses $option"; failures=$((failures + 1)) ;; esac
done

# Values: the decks, and the kernels the program says this machine runs (not every kernel its
# --help names).
expect "the decks" "legacy uniform " --deck ""
expect "a deck from its start" "uniform " odds --deck u
here=$("$sim" --list-kernels | sort | tr '\n' ' ')
check_kernels() {
  if [ -z "$here" ] || [ "$(complete_line --kernel "")" != "$here" ]; then
    echo "FAILED: --kernel offers '$(complete_line --kernel "")', the machine runs '$here'"
    failures=$((failures + 1))
  fi
}
check_kernels
expect "the kernel after a subcommand" "portable " odds --kernel po

# The real subcommands' own options, and file names where a file goes: merge's and compare's
# documents, --checkpoint FILE and --from LIST; folders too, to go into.
expect "merge's options" "--csv --from --help --json --partial " merge --
expect "odds' options" "--checkpoint " odds --check
expect "compare's options" "--csv --help --json " compare -
files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
mkdir "$files/shards"
touch "$files/a.json" "$files/b.json" "$files/list.txt"
cd "$files" || exit 1
expect "merge's documents" "a.json b.json list.txt shards " merge ""
expect "merge's documents from a start" "a.json " merge b.json a
expect "compare's documents" "b.json " compare a.json b
expect "--checkpoint's file" "a.json " odds --games 5 --checkpoint a
expect "--from's list" "list.txt " merge --from l
expect "merge's @LIST" "@list.txt " merge a.json @l
expect "a number still offers nothing" "" odds --games ""
expect "subcommands, not file names, in first place" "compare " c
cd - >/dev/null || exit 1

# Subcommands, and the options of the one given, from a program whose --help lists them.
sim=$(dirname "$0")/fixtures/sim_with_subcommands.sh
expect "a subcommand" "odds " od
expect "subcommands and options" "--games --help merge odds " ""
expect "the options of the subcommand" "--limit " odds --l
expect "after the subcommand, options only" "--help --limit --table " odds ""
expect "a value of a subcommand's option" "" odds --limit ""

[ "$failures" -eq 0 ] || exit 1
