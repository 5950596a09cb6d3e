#!/usr/bin/env bash
# Starts the window; without a display, or before the window is built, the headless runner.
set -euo pipefail
build_dir=${1:-build}
window="$build_dir/src/ui/vantrel"
if [ -x "$window" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$window"
fi
[ -x "$window" ] && echo "No display found: running vantrel-sim with its defaults instead." >&2
exec "$build_dir/src/cli/vantrel-sim"
