#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with. Safe to run again: it
# only calls apt-get when something is missing. Run as root, or as a user with sudo.
set -euo pipefail

packages=(
  cmake g++ make          # the build
  libcli11-dev            # command-line parsing for vantrel-sim
  nlohmann-json3-dev      # the JSON output of vantrel-sim
  libpcg-cpp-dev          # PCG generators for the fair deck (header only)
  qt6-base-dev            # the window (Qt 6 Widgets)
  fonts-liberation        # Liberation Sans, metric-compatible with Arial
  libgtest-dev            # core tests
  libbenchmark-dev        # benchmarks
)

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
