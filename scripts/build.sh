#!/usr/bin/env bash
# Configures and builds Halvaro into build/ (or $HALVARO_BUILD_DIR). The
# default is the quick Check build in unity batches; to debug, build with
# CMAKE_BUILD_TYPE=RelWithDebInfo HALVARO_UNITY_BUILD=OFF.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${HALVARO_BUILD_DIR:-$top/build}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-Check}" \
  -DHALVARO_UNITY_BUILD="${HALVARO_UNITY_BUILD:-ON}" "${launcher[@]}" >/dev/null
cmake --build "$build" --parallel "$(nproc)" "$@"
