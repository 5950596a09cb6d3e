#!/usr/bin/env bash
# vantrel's own command line, without any display: help and version answer and exit, anything
# else unknown is refused in one line with status 2, and nothing opens a window.
set -u
window=$1
source "$(dirname "${BASH_SOURCE[0]}")/../shell_checks.sh"
# No display of any kind: a window that tried to open would fail here, not hang.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

for help in --help -h; do
  timeout 20 "$window" $help >"$tmp/out" 2>"$tmp/err"
  check "$help exits 0" test $? -eq 0
  check "$help starts with the usage line" test "$(head -n 1 "$tmp/out")" = "Usage: vantrel [options]"
  check "$help lists --version" grep -q -- '--version' "$tmp/out"
  check "$help hides Qt's options" bash -c "! grep -q -- 'platform' '$tmp/out'"
  check "$help writes nothing on stderr" test ! -s "$tmp/err"
done

for version in --version -v; do
  timeout 20 "$window" $version >"$tmp/out" 2>"$tmp/err"
  check "$version exits 0" test $? -eq 0
  check "$version prints name and version" grep -qxE 'vantrel [0-9]+\.[0-9]+\.[0-9]+' "$tmp/out"
done

# Qt's own options are accepted alongside ours.
timeout 20 "$window" -platform offscreen --version >"$tmp/out" 2>"$tmp/err"
check "a Qt option is not refused" test $? -eq 0

for args in "--bogus" "-x" "stray" "--help=yes" "-platform"; do
  # shellcheck disable=SC2086
  timeout 20 "$window" $args >"$tmp/out" 2>"$tmp/err"
  status=$?
  check "'$args' exits 2" test "$status" -eq 2
  check "'$args' explains in one line" test "$(wc -l <"$tmp/err")" -eq 1
  check "'$args' names the program" grep -q '^vantrel: ' "$tmp/err"
  check "'$args' prints nothing on stdout" test ! -s "$tmp/out"
done

# Help and version that cannot be written are an error, as in vantrel-sim.
if [ -w /dev/full ]; then
  for args in --help --version; do
    timeout 20 "$window" $args >/dev/full 2>"$tmp/err"
    check "$args to a full disk exits 1" test $? -eq 1
    check "$args to a full disk says so in one line" \
      bash -c "test \$(wc -l <'$tmp/err') -eq 1 && grep -q '^vantrel: write error: ' '$tmp/err'"
  done
fi

# Without a display the window says so in one line and names the runner, instead of Qt's lines
# and an abort.
for display in "" ":77"; do
  DISPLAY=$display timeout 20 "$window" >"$tmp/out" 2>"$tmp/err"
  status=$?
  check "no display '$display': exits 1" test "$status" -eq 1
  check "no display '$display': one line" test "$(wc -l <"$tmp/err")" -eq 1
  check "no display '$display': needs a display, names vantrel-sim" \
    grep -q '^vantrel: the window needs a display (.*vantrel-sim' "$tmp/err"
  check "no display '$display': nothing on stdout" test ! -s "$tmp/out"
done

# A platform plugin that is not installed is named, whether or not a display would open.
for display in "" ":77"; do
  QT_QPA_PLATFORM=bogus DISPLAY=$display timeout 20 "$window" >"$tmp/out" 2>"$tmp/err"
  check "QT_QPA_PLATFORM=bogus, DISPLAY '$display': exits 1" test $? -eq 1
  check "QT_QPA_PLATFORM=bogus, DISPLAY '$display': one line naming the plugin" bash -c \
    "test \$(wc -l <'$tmp/err') -eq 1 && grep -q '^vantrel: Qt has no platform plugin QT_QPA_PLATFORM=bogus (unset QT_QPA_PLATFORM' '$tmp/err'"
done

finish_checks
