#!/usr/bin/env bash
# scripts/install-deps.sh as a user with sudo meets it, on stand-ins for dpkg, apt and sudo that
# record what is done in order: it says what it installs, and about how many MB, before sudo
# asks for a password, and it asks nothing when nothing is missing.
set -u
script=$1
source "$(dirname "${BASH_SOURCE[0]}")/shell_checks.sh"
fakes=$tmp/bin
mkdir -p "$fakes"
events=$tmp/events
fake() {  # fake NAME BODY: a stand-in command on the PATH
  printf '#!/bin/sh\n%s\n' "$2" >"$fakes/$1"
  chmod +x "$fakes/$1"
}
fake id 'echo 1000'
fake dpkg-query '[ -e "$INSTALLED" ] && printf "install ok installed"; exit 0'
# The simulation names two packages each missing one pulls in; each takes 1,536 kB.
fake apt-get 'case $1 in -s) for p in "$@"; do case $p in -*|install) continue ;; esac; echo "Inst $p (1 x)"; echo "Inst lib$p (1 x)"; done ;;
  *) echo "apt-get $*" >>"$EVENTS" ;; esac'
fake apt-cache 'shift 2; for p in "$@"; do printf "Package: %s\nInstalled-Size: 1536\n\n" "$p"; done'
fake sudo 'if [ "$1" = -v ]; then echo "password prompt" >>"$EVENTS"; else shift; "$@"; fi'

PATH=$fakes:$PATH EVENTS=$events VANTREL_WINDOW=OFF "$script" >>"$events" 2>&1
check "installs and exits 0" test $? -eq 0
said=$(grep -n 'install-deps: with what they pull in' "$events" | cut -d: -f1)
asked=$(grep -n 'password prompt' "$events" | cut -d: -f1)
check "says what and how much first" test -n "$said" -a -n "$asked"
check "before the password prompt" test "${said:-9}" -lt "${asked:-0}"
check "names the packages" grep -q 'needs these Debian packages: cmake g++ make' "$events"
named=$(sed -n 's/.*needs these Debian packages: //p' "$events" | wc -w)
check "counts what they pull in, with its size" \
  grep -q "with what they pull in, $((named * 2)) packages, about $(((named * 2 * 1536 + 512) / 1024)) MB" "$events"
check "then installs them" grep -q '^apt-get .*install -y -q --no-install-recommends cmake g++ make' "$events"

: >"$tmp/installed"
: >"$events"
PATH=$fakes:$PATH EVENTS=$events INSTALLED=$tmp/installed "$script" >>"$events" 2>&1
check "nothing missing: exits 0" test $? -eq 0
check "nothing missing: says and asks nothing" test ! -s "$events"
finish_checks
