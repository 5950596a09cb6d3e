#!/usr/bin/env bash
# make install: copies the built programs and their files under PREFIX, inside DESTDIR when it
# is set. Asks for sudo only when that place is not writable by the user running make, so the
# build folder stays the user's own.
set -euo pipefail
build_dir=$1
prefix=$2
target="${DESTDIR:-}$prefix"

# The nearest folder that exists decides whether the user can write there.
probe=$target
while [ ! -e "$probe" ]; do probe=$(dirname "$probe"); done
as_root=()
if [ "$(id -u)" -ne 0 ] && [ ! -w "$probe" ]; then
  command -v sudo >/dev/null 2>&1 || {
    echo "install: $target is not writable; run as root or install sudo" >&2
    exit 1
  }
  as_root=(sudo)
fi
# cmake's install_manifest.txt lists the paths without DESTDIR; make uninstall reads it from here,
# with the folders that were there before, so that it removes only the folders install made.
printf '%s\n' "${DESTDIR:-}" >"$build_dir/install_destdir.txt"
if [ -d "$target" ]; then
  find "$target" -maxdepth 5 -type d >"$build_dir/install_folders_before.txt"
else
  printf '%s\n' "$probe" >"$build_dir/install_folders_before.txt"
fi
"${as_root[@]}" env DESTDIR="${DESTDIR:-}" cmake --install "$build_dir" --prefix "$prefix" --strip |
  grep -v '^-- Up-to-date' || true
