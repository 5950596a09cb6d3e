#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with. Safe to run again: it
# only calls apt-get when something is missing, and prints nothing when nothing is. Run as root,
# or as a user with sudo. apt's and dpkg's own output goes to a log that is shown only when a
# step fails.
#
#   scripts/install-deps.sh            what `make run` and `make test` need
#   scripts/install-deps.sh --package  and what `make package` needs (also --bench, --format,
#                                      --fuzz for those targets)
#   scripts/install-deps.sh --ci       everything CI runs: all of the above and the checkers of
#                                      the installed files and the package
#
# VANTREL_WINDOW=OFF (make WINDOW=OFF) leaves out the window: no Qt, no fonts, and no checkers
# of the window's desktop files.
set -euo pipefail

runner=(
  cmake g++ make          # the build
  libcli11-dev            # command-line parsing for vantrel-sim
  nlohmann-json3-dev      # the JSON output of vantrel-sim
  libpcg-cpp-dev          # PCG generators for the fair deck (header only)
  libxxhash-dev pkg-config  # the digest that tells a damaged checkpoint (XXH3), and its finding
  libboost-math-dev       # chi-square and binomial tails, exact integers (header only)
  libgtest-dev            # core tests
  help2man                # the man pages, made from each program's --help
  bash-completion         # the test of the completion of vantrel-sim
)
window=(
  qt6-base-dev            # the window (Qt 6 Widgets)
  qt6-charts-dev          # the window's chart of strikes
  libqt6opengl6-dev       # needed by Qt Charts' CMake files, though no package pulls it in
  qt6-svg-dev             # the chart saved as SVG
  fonts-liberation        # Liberation Sans, metric-compatible with Arial
)
# make package: dpkg-shlibdeps finds the package's dependencies, in files CPack picks with file.
package=(dpkg-dev file)
bench=(libbenchmark-dev)                         # make bench
format=(clang-format)                            # make format, make check-format
fuzz=(clang libclang-rt-14-dev)                  # make fuzz (libFuzzer)
ci_checks=(lintian debootstrap)  # .ci/check-install: the package; .ci/check-bare-debian
ci_window_checks=(desktop-file-utils appstream)  # .ci/check-install: the window's files

with_window=true
[ "${VANTREL_WINDOW:-ON}" = OFF ] && with_window=false
packages=("${runner[@]}")
$with_window && packages+=("${window[@]}")
for option in "$@"; do
  case $option in
    --package) packages+=("${package[@]}") ;;
    --bench) packages+=("${bench[@]}") ;;
    --format) packages+=("${format[@]}") ;;
    --fuzz) packages+=("${fuzz[@]}") ;;
    --ci)
      packages+=("${package[@]}" "${bench[@]}" "${format[@]}" "${fuzz[@]}" "${ci_checks[@]}")
      $with_window && packages+=("${ci_window_checks[@]}")
      ;;
    *)
      echo "install-deps: unknown option $option (--package, --bench, --format, --fuzz, --ci)" >&2
      exit 2
      ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
# A package named twice (by two options) is asked for once.
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | awk '!seen[$0]++')

# What will be installed and about how much room it takes, said before any password prompt.
# apt-get's simulation needs no root; it names every package the missing ones pull in, and
# apt-cache gives their installed sizes. Without package lists (apt-get update not yet run) the
# size is not known until apt-get has run.
echo "install-deps: the build needs these Debian packages: ${missing[*]}"
if pulled=$(apt-get -s -q install --no-install-recommends "${missing[@]}" 2>/dev/null |
  awk '$1 == "Inst" { print $2 }') && [ -n "$pulled" ]; then
  # shellcheck disable=SC2086  # one package name a word
  kilobytes=$(apt-cache show --no-all-versions $pulled 2>/dev/null |
    awk '/^Installed-Size:/ { sum += $2 } END { print sum + 0 }')
  echo "install-deps: with what they pull in, $(wc -w <<<"$pulled") packages," \
    "about $(((kilobytes + 512) / 1024)) MB; installing them by apt-get as root"
else
  echo "install-deps: installing them and what they pull in by apt-get as root"
fi

# The variable goes through sudo as an argument: sudo drops the caller's environment.
if [ "$(id -u)" -eq 0 ]; then
  as_root=(env)
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
  # The password prompt, or sudo's reason for refusing, shows here and not in the log.
  sudo -v -p "[sudo] password for %p, to install them: " || {
    echo "install-deps: sudo refused; missing packages: ${missing[*]}" >&2
    echo "install-deps: run scripts/install-deps.sh once in a terminal, or as root" >&2
    exit 1
  }
else
  echo "install-deps: missing packages (${missing[*]}); run as root or install sudo" >&2
  exit 1
fi
log=$(mktemp "${TMPDIR:-/tmp}/vantrel-install-deps.XXXXXX")
trap 'rm -f "$log"' EXIT
apt_get() {  # apt_get ARGS...: apt-get as root, its output to the log, shown if it fails
  if ! "${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get "$@" >>"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "install-deps: apt-get $1 failed (its last lines are above)" >&2
    exit 1
  fi
}
apt_get update -q
apt_get install -y -q --no-install-recommends "${missing[@]}"
