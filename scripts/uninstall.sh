#!/usr/bin/env bash
# make uninstall: removes the files the last `make install` from this build copied, as listed in
# its install_manifest.txt, inside the DESTDIR that install used, and then the folders install
# made for them once they are empty.
set -euo pipefail
build_dir=$1
manifest="$build_dir/install_manifest.txt"
if [ ! -f "$manifest" ]; then
  echo "uninstall: nothing installed from $build_dir (no install_manifest.txt)" >&2
  exit 1
fi
destdir=$(cat "$build_dir/install_destdir.txt" 2>/dev/null || true)
folders_before="$build_dir/install_folders_before.txt"

as_root_for() {  # as_root_for PATH: sudo when the folder holding PATH is not writable
  if [ "$(id -u)" -ne 0 ] && [ ! -w "$(dirname "$1")" ]; then echo sudo; fi
}
while IFS= read -r listed || [ -n "$listed" ]; do  # the manifest's last line has no newline
  [ -n "$listed" ] || continue
  file=$destdir$listed
  if [ -e "$file" ] || [ -L "$file" ]; then
    $(as_root_for "$file") rm -f -- "$file"
    echo "-- Removed: $file"
  fi
  # Up from the file, each folder that was not there before install, while it is empty.
  folder=$(dirname "$file")
  while [ -f "$folders_before" ] && [ "$folder" != / ] && [ -d "$folder" ] &&
        ! grep -qxF -- "$folder" "$folders_before" && [ -z "$(ls -A "$folder")" ]; do
    $(as_root_for "$folder") rmdir -- "$folder"
    folder=$(dirname "$folder")
  done
done <"$manifest"
rm -f -- "$manifest" "$build_dir/install_destdir.txt" "$folders_before"
