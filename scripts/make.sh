#!/usr/bin/env bash
# make, on a machine that may not have it yet: installs what the build needs (make among it,
# through scripts/install-deps.sh), then runs make with the same arguments. Needs nothing but
# Debian's base system and sudo, or root.
#
#   scripts/make.sh run               set up, build and start the window
#   scripts/make.sh test              set up, build and run every test
#   scripts/make.sh test WINDOW=OFF   the runner alone, without Qt
set -euo pipefail
cd "$(dirname "$0")/.."
# make reads WINDOW from its command line or the environment; install-deps.sh from
# VANTREL_WINDOW. The last one given on the command line wins, as it does in make.
window=${WINDOW:-ON}
for argument in "$@"; do
  case $argument in WINDOW=*) window=${argument#WINDOW=} ;; esac
done
VANTREL_WINDOW=$window scripts/install-deps.sh
exec make "$@"
