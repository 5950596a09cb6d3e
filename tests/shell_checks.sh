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
  refuse_lines "$1" 1 "${@:2}"
}
refuse_lines() {  # refuse_lines NAME LINES PATTERN ARGS...: the same with LINES lines on
  #                                                  stderr, one of them matching PATTERN
  local name=$1 lines=$2 pattern=$3; shift 3
  "$sim" "$@" >"$tmp/out" 2>"$tmp/err"
  local status=$?
  check "$name: fails" test "$status" -ne 0
  check "$name: $lines line(s)" test "$(wc -l <"$tmp/err")" -eq "$lines"
  check "$name: says why" grep -q -- "$pattern" "$tmp/err"
  check "$name: prints nothing" test ! -s "$tmp/out"
}
without_kernel() {  # without_kernel FILE: the document without its kernel and the digest that
  #                   covers it, for documents of one run that different kernels played
  sed 's/,"kernel":"[^"]*"//; s/,"values_xxh3_128":"[0-9a-f]*"//' "$1"
}
same_figures() {  # same_figures A B: two documents equal but for the command lines that made them
  #                   (and so the digest of a checkpoint or a result, which covers its command)
  local strip='s/"command":\[[^]]*\],//; s/,"\(values_\)\{0,1\}xxh3_128":"[0-9a-f]*"//'
  cmp -s <(sed "$strip" "$1") <(sed "$strip" "$2")
}
finish_checks() {  # the closing line; the status says whether every check passed
  echo "$passes passed, $failures failed"
  test "$failures" -eq 0
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
