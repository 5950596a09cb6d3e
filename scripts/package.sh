#!/usr/bin/env bash
# make package: the Debian package, by CPack, into the build folder. An old package there is
# removed first, so that a failed run leaves none behind to be installed by mistake; the last
# line printed is the path of the package written.
set -euo pipefail
build_dir=$1
fail() {
  echo "package: $*" >&2
  exit 1
}
[ -f "$build_dir/CPackConfig.cmake" ] || fail "nothing is built in $build_dir"
shopt -s nullglob
for old in "$build_dir"/vantrel_*.deb; do
  rm -f -- "$old" || fail "cannot remove the old package $old"
done
log=$(mktemp "${TMPDIR:-/tmp}/vantrel-package.XXXXXX")
trap 'rm -f "$log"' EXIT
if ! cpack --config "$build_dir/CPackConfig.cmake" -B "$build_dir" >"$log" 2>&1; then
  cat "$log" >&2
  fail "cpack failed (its output is above)"
fi
written=$(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$log")
[ -n "$written" ] && [ -f "$written" ] || {
  cat "$log" >&2
  fail "cpack said it succeeded but wrote no package"
}
echo "package: $written"
