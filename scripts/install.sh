#!/usr/bin/env bash
# make install: copies the built programs and their files under PREFIX, inside DESTDIR when it
# is set, and keeps a record of what it copied and which folders it made, one record for each
# destination (see install_record.sh), for make uninstall.
#
# cmake installs into a private staging folder as the user running make; only the copy from
# there asks for sudo, and only when the destination is not writable by that user, so the build
# folder and the record stay the user's own.
set -euo pipefail
script_name=install
here=$(dirname "$0")
# shellcheck source=install_record.sh
source "$here/install_record.sh"

# Makes the missing folders on the way to FOLDER, from the top down, noting each one in DONE.
make_folders() {  # make_folders FOLDER DONE
  local folder=$1 missing=()
  while [ ! -e "$folder" ] && [ ! -L "$folder" ]; do
    missing=("$folder" "${missing[@]}")
    folder=$(dirname "$folder")
  done
  for folder in "${missing[@]}"; do
    mkdir -m 755 -- "$folder" || return 1
    printf 'folder %s\n' "$folder" >>"$2"
  done
}

# The part that may run as root: each file under STAGE to the same place under TARGET, each
# copied file and each made folder noted in DONE as soon as it is there.
copy_tree() {  # copy_tree STAGE TARGET DONE
  local stage=$1 target=$2 done=$3 path
  while IFS= read -r path; do
    make_folders "$(dirname "$target/$path")" "$done" || return 1
    # --remove-destination: a running program's file is replaced, not written over.
    cp -P --preserve=mode,timestamps --remove-destination -- "$stage/$path" "$target/$path" ||
      return 1
    printf 'file %s\n' "$target/$path" >>"$done"
  done < <(cd "$stage" && find . \( -type f -o -type l \) -printf '%P\n' | sort)
}

if [ "${1:-}" = --copy ]; then
  copy_tree "$2" "$3" "$4"
  exit
fi

build_dir=$1
prefix=$(normal_prefix "$2")
destdir=${DESTDIR:-}
target=$destdir$prefix
[ -f "$build_dir/cmake_install.cmake" ] || fail "nothing is built in $build_dir"
record=$(record_path "$destdir" "$prefix")
# An old record that cannot be read stops the install before anything is copied: its folders
# would be forgotten.
if [ -e "$record" ] || [ -L "$record" ]; then check_record "$record" "$destdir" "$prefix"; fi
mkdir -p -- "$(record_dir)" && [ -w "$(record_dir)" ] ||
  fail "cannot write install records in $(record_dir)"

work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
if ! DESTDIR="$work/stage" cmake --install "$build_dir" --prefix "$prefix" --strip \
  >"$work/cmake.log" 2>&1; then
  cat "$work/cmake.log" >&2
  fail "cmake --install into a staging folder failed (its output is above)"
fi

done_list="$work/done.txt"
: >"$done_list"
root_word=$(root_for "$target")
as_root=()
[ -z "$root_word" ] || as_root=("$root_word")
copied=0
"${as_root[@]}" bash "$0" --copy "$work/stage$prefix" "$target" "$done_list" || copied=$?

# The new record: what this install copied and made, and what an earlier install into the same
# place copied and made that is still there.
{
  cat "$done_list"
  if [ -e "$record" ]; then
    tail -n +4 "$record" | while IFS= read -r line; do
      path=${line#* }
      case $line in
        "file "*) if [ -e "$path" ] || [ -L "$path" ]; then printf '%s\n' "$line"; fi ;;
        "folder "*) if [ -d "$path" ]; then printf '%s\n' "$line"; fi ;;
      esac
    done
  fi
} >"$work/record.txt"
if [ -s "$work/record.txt" ] || [ -e "$record" ]; then
  write_record "$record" "$destdir" "$prefix" <"$work/record.txt"
fi

if [ "$copied" -ne 0 ]; then
  [ -s "$done_list" ] || fail "could not copy into $target; nothing was copied"
  fail "copying into $target failed; what was copied is in $record, and" \
    "make uninstall${destdir:+ DESTDIR=$destdir} PREFIX=$prefix removes it"
fi
echo "install: $(grep -c '^file ' "$done_list") files into $target"

# A bin folder that the shell does not search yet: say when it will, or how to add it.
bin=$prefix/bin
if [ -z "$destdir" ] && [[ ":$PATH:" != *":$bin:"* ]]; then
  if [ "$bin" = "${HOME:-}/.local/bin" ] && grep -qs '\.local/bin' "$HOME/.profile"; then
    echo "install: $bin joins PATH at your next login (~/.profile adds it); for this shell now:"
  else
    echo "install: $bin is not on PATH; add this line to ~/.profile, and run it now:"
  fi
  echo "  export PATH=\"$bin:\$PATH\""
fi
