#!/usr/bin/env bash
# make uninstall: removes the files the last `make install` from this build copied, as listed in
# its install_manifest.txt (with DESTDIR already in each path), and the package's doc folder.
set -euo pipefail
build_dir=$1
manifest="$build_dir/install_manifest.txt"
if [ ! -f "$manifest" ]; then
  echo "uninstall: nothing installed from $build_dir (no install_manifest.txt)" >&2
  exit 1
fi

as_root_for() {  # as_root_for PATH: sudo when the folder holding PATH is not writable
  if [ "$(id -u)" -ne 0 ] && [ ! -w "$(dirname "$1")" ]; then echo sudo; fi
}
while IFS= read -r file; do
  [ -n "$file" ] || continue
  if [ -e "$file" ] || [ -L "$file" ]; then
    $(as_root_for "$file") rm -f -- "$file"
    echo "-- Removed: $file"
  fi
  case $file in
    */share/doc/vantrel/*)
      doc_dir=$(dirname "$file")
      if [ -d "$doc_dir" ]; then
        $(as_root_for "$doc_dir") rmdir --ignore-fail-on-non-empty -- "$doc_dir"
      fi
      ;;
  esac
done <"$manifest"
rm -f -- "$manifest"
