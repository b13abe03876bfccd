#!/usr/bin/env bash
# Sets up the machine, builds Halvaro with GCC and with clang, and runs every
# test (once, on the GCC build). The clang build (build-clang/, beside the
# GCC one) only compiles, with every warning an error: it finds what GCC lets
# pass.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${HALVARO_BUILD_DIR:-$top/build}
"$top/scripts/setup-deps.sh"
"$top/scripts/build.sh"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S "$top" -B "$build-clang" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS=-Werror -DHALVARO_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build-clang" --parallel "$(nproc)"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
