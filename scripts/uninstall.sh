#!/usr/bin/env bash
# make uninstall: removes what `make install` from this build copied into one destination, as
# its record lists (see install_record.sh), and then the folders that install made, each only
# once it is empty. A folder that was there before install is never removed, nor any file the
# record does not list.
#
#   uninstall.sh BUILD_DIR PREFIX   the destination DESTDIR + PREFIX
#   uninstall.sh BUILD_DIR          the one destination this build installed into
set -euo pipefail
script_name=uninstall
here=$(dirname "$0")
# shellcheck source=install_record.sh
source "$here/install_record.sh"

# The part that may run as root. Files first, then folders from the deepest up.
remove_listed() {  # remove_listed RECORD
  local line path status=0
  while IFS= read -r line; do
    path=${line#file }
    if [ -e "$path" ] || [ -L "$path" ]; then
      if rm -f -- "$path"; then echo "-- Removed: $path"; else status=1; fi
    fi
  done < <(grep '^file ' "$1")
  while IFS= read -r line; do
    path=${line#folder }
    [ -d "$path" ] || continue
    if [ -n "$(ls -A -- "$path")" ]; then
      echo "-- Kept (not empty): $path"
    elif rmdir -- "$path"; then
      echo "-- Removed: $path/"
    else
      status=1
    fi
  done < <(grep '^folder ' "$1" | sort -r)
  return $status
}

if [ "${1:-}" = --remove ]; then
  remove_listed "$2"
  exit
fi

build_dir=$1
destdir=${DESTDIR:-}
if [ $# -ge 2 ]; then
  prefix=$(normal_prefix "$2")
  record=$(record_path "$destdir" "$prefix")
  if [ ! -e "$record" ] && [ ! -L "$record" ]; then
    fail "nothing from $build_dir is installed in ${destdir}${prefix} (no record $record)"
  fi
else
  # No destination named: the only one there is a record of.
  records=()
  for record in "$(record_dir)"/*.txt; do
    if [ -e "$record" ]; then records+=("$record"); fi
  done
  case ${#records[@]} in
    0) fail "nothing from $build_dir is installed (no record in $(record_dir))" ;;
    1) record=${records[0]} ;;
    *)
      {
        echo "uninstall: $build_dir installed into several places; name one:"
        for record in "${records[@]}"; do
          { IFS= read -r _ && IFS= read -r destdir && IFS= read -r prefix; } <"$record" || true
          destdir=${destdir#destdir }
          echo "  make uninstall${destdir:+ DESTDIR=$destdir} PREFIX=${prefix#prefix }"
        done
      } >&2
      exit 1
      ;;
  esac
  destdir=$(sed -n '2s/^destdir //p' "$record")
  prefix=$(sed -n '3s/^prefix //p' "$record")
fi
check_record "$record" "$destdir" "$prefix"

# A record is trusted only inside its own destination: files under it, folders under it or on
# the way to it (install makes a missing prefix), and nothing with a "..".
target=$destdir$prefix
outside=$(tail -n +4 "$record" | awk -v top="$target" -v destdir="$destdir" '
  function under(path, folder) { return index(path, folder "/") == 1 }
  {
    kind = $1; path = substr($0, length(kind) + 2)
    ok = (kind == "file" && under(path, top)) ||
         (kind == "folder" && (under(path, top) || path == top || under(top, path)) &&
          (destdir == "" || path == destdir || under(path, destdir)))
    if (!ok || path ~ /(^|\/)\.\.(\/|$)/) { print; exit }
  }')
[ -z "$outside" ] || fail "the install record $record lists '$outside', outside $target; nothing removed"

root_word=$(root_for "$target")
as_root=()
[ -z "$root_word" ] || as_root=("$root_word")
"${as_root[@]}" bash "$0" --remove "$record" ||
  fail "some of what install copied into $target could not be removed; the record" \
    "$record is kept, so make uninstall can try again"
rm -f -- "$record" || fail "cannot remove the install record $record"
rmdir --ignore-fail-on-non-empty -- "$(record_dir)"
echo "uninstall: removed what was installed in $target"
