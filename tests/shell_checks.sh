# Sourced by the shell tests: named checks counted into one closing line, and a scratch folder
# removed on exit.
failures=0
passes=0
check() {  # check NAME COMMAND...: counts a pass when the command succeeds
  local name=$1; shift
  if "$@"; then passes=$((passes + 1)); else echo "FAILED: $name"; failures=$((failures + 1)); fi
}
refuse() {  # refuse NAME PATTERN ARGS...: "$sim ARGS" fails with one line on stderr saying why
  #                                 (matching PATTERN) and prints nothing on stdout
  local name=$1 pattern=$2; shift 2
  "$sim" "$@" >"$tmp/out" 2>"$tmp/err"
  local status=$?
  check "$name: fails" test "$status" -ne 0
  check "$name: one line" test "$(wc -l <"$tmp/err")" -eq 1
  check "$name: says why" grep -q -- "$pattern" "$tmp/err"
  check "$name: prints nothing" test ! -s "$tmp/out"
}
same_figures() {  # same_figures A B: two documents equal but for the command lines that made them
  #                   (and so a checkpoint's digest, which covers its command)
  local strip='s/"command":\[[^]]*\],//; s/,"xxh3_128":"[0-9a-f]*"//'
  cmp -s <(sed "$strip" "$1") <(sed "$strip" "$2")
}
finish_checks() {  # the closing line; the status says whether every check passed
  echo "$passes passed, $failures failed"
  test "$failures" -eq 0
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
