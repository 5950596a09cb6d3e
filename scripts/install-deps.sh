#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with. Safe to run again: it
# only calls apt-get when something is missing, and prints nothing when nothing is. Run as root,
# or as a user with sudo. VANTREL_WINDOW=OFF (make WINDOW=OFF) leaves out what only the window,
# its desktop files and the benchmarks need.
set -euo pipefail

packages=(
  cmake g++ make          # the build
  libcli11-dev            # command-line parsing for vantrel-sim
  nlohmann-json3-dev      # the JSON output of vantrel-sim
  libpcg-cpp-dev          # PCG generators for the fair deck (header only)
  qt6-base-dev            # the window (Qt 6 Widgets)
  qt6-charts-dev          # the window's chart of strikes
  libqt6opengl6-dev       # needed by Qt Charts' CMake files, though no package pulls it in
  qt6-svg-dev             # the chart saved as SVG
  fonts-liberation        # Liberation Sans, metric-compatible with Arial
  libgtest-dev            # core tests
  libbenchmark-dev        # benchmarks
  help2man                # the man pages, made from each program's --help
  dpkg-dev                # make package: dpkg-shlibdeps finds the package's dependencies
  bash-completion         # the test of the completion of vantrel-sim
  desktop-file-utils appstream lintian  # CI checks of the installed files and the package
  clang libclang-rt-14-dev  # the fuzz targets (libFuzzer)
  clang-format            # make check-format
)
if [ "${VANTREL_WINDOW:-ON}" = OFF ]; then
  runner_only=()
  for package in "${packages[@]}"; do
    case $package in
      qt6-* | libqt6* | fonts-* | libbenchmark-dev | desktop-file-utils | appstream) ;;
      *) runner_only+=("$package") ;;
    esac
  done
  packages=("${runner_only[@]}")
fi

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "install-deps: missing packages (${missing[*]}); run as root or install sudo" >&2
  exit 1
fi
echo "install-deps: installing ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
  "${missing[@]}"
