# Sourced by install.sh and uninstall.sh: the record of one install destination.
#
# Each destination (DESTDIR and PREFIX together) has its own record in the build folder,
# $build_dir/install-records/<key>.txt, holding the files `make install` copied there and the
# folders it made for them:
#
#   vantrel install record 1
#   destdir <DESTDIR>
#   prefix <PREFIX>
#   file <path>
#   folder <path>
#
# Paths are whole (DESTDIR included). A record is replaced by renaming a complete new one over
# it, so it is never half written; CPack and cmake's own install_manifest.txt never touch it.

record_header='vantrel install record 1'

fail() {
  echo "$script_name: $*" >&2
  exit 1
}

# PREFIX without trailing slashes; a relative one is refused, since it would land in the
# current folder.
normal_prefix() {
  local prefix=$1
  case $prefix in
    /*) ;;
    *) fail "PREFIX must be an absolute path, not '$prefix'" ;;
  esac
  while [ "${prefix%/}" != "$prefix" ] && [ "$prefix" != / ]; do prefix=${prefix%/}; done
  printf '%s\n' "$prefix"
}

record_dir() { printf '%s\n' "$build_dir/install-records"; }

# The record's name: the destination's path made readable (usr-local), then a digest of DESTDIR
# and PREFIX apart, so that no two destinations share a record.
record_path() {  # record_path DESTDIR PREFIX
  local readable digest
  readable=$(printf '%s%s' "$1" "$2" | tr -c 'A-Za-z0-9._' '-' | sed 's/^-*//' | cut -c1-60)
  digest=$(printf '%s\n%s\n' "$1" "$2" | sha256sum | cut -c1-12)
  printf '%s/%s.%s.txt\n' "$(record_dir)" "${readable:-root}" "$digest"
}

# Checks that the record exists, is readable and is for DESTDIR and PREFIX; fails otherwise.
check_record() {  # check_record RECORD DESTDIR PREFIX
  local record=$1 line1 line2 line3
  [ -r "$record" ] && [ -f "$record" ] || fail "cannot read the install record $record"
  { IFS= read -r line1 && IFS= read -r line2 && IFS= read -r line3; } <"$record" ||
    fail "the install record $record is cut short"
  [ "$line1" = "$record_header" ] && [ "$line2" = "destdir $2" ] && [ "$line3" = "prefix $3" ] ||
    fail "the install record $record is not one for DESTDIR='$2' PREFIX=$3; it is left as it is"
}

# Writes the record from the lines on stdin (file and folder lines), through a temporary file
# in the same folder renamed over the old one.
write_record() {  # write_record RECORD DESTDIR PREFIX
  local record=$1 temporary
  mkdir -p -- "$(dirname "$record")" || fail "cannot make the folder of the install record $record"
  temporary=$(mktemp "$record.XXXXXX") || fail "cannot write the install record $record"
  if { printf '%s\ndestdir %s\nprefix %s\n' "$record_header" "$2" "$3" && sort -u; } \
    >"$temporary" && mv -f -- "$temporary" "$record"; then
    return 0
  fi
  rm -f -- "$temporary"
  fail "cannot write the install record $record"
}

# sudo in front of a command when the user cannot write at PATH (or its nearest existing
# folder) and is not root.
root_for() {  # root_for PATH
  local probe=$1
  while [ ! -e "$probe" ] && [ ! -L "$probe" ]; do probe=$(dirname "$probe"); done
  [ -d "$probe" ] || probe=$(dirname "$probe")
  if [ "$(id -u)" -ne 0 ] && [ ! -w "$probe" ]; then
    command -v sudo >/dev/null 2>&1 || fail "$1 is not writable; run as root or install sudo"
    echo sudo
  fi
}
