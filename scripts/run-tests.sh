#!/usr/bin/env bash
# Sets up the machine, builds Halvaro and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${HALVARO_BUILD_DIR:-$top/build}
"$top/scripts/setup-deps.sh"
"$top/scripts/build.sh"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
