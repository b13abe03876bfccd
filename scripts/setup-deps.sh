#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Halvaro need.
# Quiet and quick when everything is present; refreshes the package lists only
# when something is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  clang python3
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 libgl-dev qt6-svg-dev
  libqscintilla2-qt6-dev
  tcl8.6-dev
  bison
  yosys ghdl nextpnr-ice40 fpga-icestorm iverilog graphviz
  nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core
  poppler-utils
  locales-all
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
