# Sourced by the shell tests: named checks counted into one closing line, and a scratch folder
# removed on exit.
failures=0
passes=0
check() {  # check NAME COMMAND...: counts a pass when the command succeeds
  local name=$1; shift
  if "$@"; then passes=$((passes + 1)); else echo "FAILED: $name"; failures=$((failures + 1)); fi
}
finish_checks() {  # the closing line; the status says whether every check passed
  echo "$passes passed, $failures failed"
  test "$failures" -eq 0
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
