#!/usr/bin/env bash
# Runs one fuzz target for a number of seconds:
#   tests/fuzz/run.sh <target> <seconds> [libFuzzer options...]
# Builds it first with clang into build-fuzz/ ($HALVARO_FUZZ_BUILD_DIR), with
# ASan, UBSan and libFuzzer. New inputs grow a corpus in the build folder; an
# input that breaks a property, crashes, leaks or hangs is written to
# build-fuzz/fuzz-findings/<target>/. Once its fault is mended, copy it to
# tests/fuzz/<target>/findings/, where the suite replays it.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
if [ $# -lt 2 ]; then
  echo "usage: $0 <target> <seconds> [libFuzzer options...]" >&2
  echo "targets: $(cd "$top/tests/fuzz" && ls -d */ | tr -d / | grep -v common | tr '\n' ' ')" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
folder=$top/tests/fuzz/$target
if [ ! -f "$folder/${target}_fuzz.cpp" ]; then
  echo "no fuzz target $target in tests/fuzz" >&2
  exit 2
fi
build=${HALVARO_FUZZ_BUILD_DIR:-$top/build-fuzz}
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALVARO_FUZZ=ON \
  -DHALVARO_BUILD_TESTS=OFF -DHALVARO_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --target "${target}_fuzz" --parallel "${HALVARO_JOBS:-4}"
corpus=$build/fuzz-corpus/$target
findings=$build/fuzz-findings/$target
mkdir -p "$corpus" "$findings"
export HALVARO_TEST=1 QT_QPA_PLATFORM=offscreen
exec "$build/tests/fuzz/${target}_fuzz" "$corpus" "$folder/seeds" "$folder/findings" \
  -dict="$folder/$target.dict" -max_total_time="$seconds" -artifact_prefix="$findings/" \
  -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 -print_final_stats=1 "$@"
