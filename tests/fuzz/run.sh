#!/usr/bin/env bash
# Fuzzes one libFuzzer target for a while:
#   tests/fuzz/run.sh <target> <seconds> [libFuzzer options...]
# Builds the target with clang and the address and undefined sanitizers in
# build-fuzz/ (or $HALVARO_FUZZ_BUILD_DIR). The target's folder gives its
# seeds (<target>.seeds: globs from the top of the repository), its
# dictionary (<target>.dict) and its kept corpus (corpus/<target>). New inputs
# go to build-fuzz/corpus/<target>; crashes, leaks, timeouts and inputs slower
# than five seconds go to findings/<target>, which the normal tests replay.
# (A sanitized project load takes most of a second on a busy machine.) To keep
# what a run found, merge the inputs that reach new edges into the kept corpus
# (absolute paths: a target may change its working folder):
#   $PWD/build-fuzz/fuzz/<target> -merge=1 -use_counters=0 \
#     $PWD/tests/fuzz/<folder>/corpus/<target> $PWD/build-fuzz/corpus/<target>
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 <target> <seconds> [libFuzzer options...]" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2

top=$(cd "$(dirname "$0")/../.." && pwd)
build=${HALVARO_FUZZ_BUILD_DIR:-$top/build-fuzz}
source=$(find "$top/tests/fuzz" -name "$target.cpp" -print -quit)
if [ -z "$source" ]; then
  echo "$0: no fuzz target $target under tests/fuzz" >&2
  exit 2
fi
folder=$(dirname "$source")

# Fuzzing is done by hand, so the set-up script leaves these out.
if ! command -v clang++ >/dev/null || ! dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q 'ok installed'; then
  echo "$0: needs clang and libclang-rt-14-dev: sudo apt-get install clang libclang-rt-14-dev" >&2
  exit 2
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  CC=clang CXX=clang++ cmake -S "$top" -B "$build" -DHALVARO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DHALVARO_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
fi
cmake --build "$build" --target "$target" --parallel 4

corpus="$build/corpus/$target"
seeds="$build/seeds/$target"
findings="$folder/findings/$target"
mkdir -p "$corpus" "$seeds" "$findings"
rm -f "$seeds"/*
if [ -f "$folder/$target.seeds" ]; then
  while read -r pattern; do
    case "$pattern" in ''|'#'*) continue ;; esac
    for file in "$top"/$pattern; do
      [ -f "$file" ] && cp "$file" "$seeds/$(echo "${file#"$top"/}" | tr / _)"
    done
  done < "$folder/$target.seeds"
fi

options=(-max_total_time="$seconds" -timeout=10 -report_slow_units=5 -rss_limit_mb=2048
         -print_final_stats=1 -artifact_prefix="$findings/")
[ -f "$folder/$target.dict" ] && options+=(-dict="$folder/$target.dict")
exec "$build/fuzz/$target" "${options[@]}" "$@" "$corpus" "$seeds" "$folder/corpus/$target"
