#!/usr/bin/env bash
# Sets up the machine, builds Halvaro with GCC, checks every source with clang
# (every warning an error, no code generated: it finds what GCC lets pass) and
# runs every test. Prints the wall time of each stage at its end, also when a
# stage fails, so a slow step shows in every log.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${HALVARO_BUILD_DIR:-$top/build}
jobs=$(nproc)

stages=()
report() {
  local status=$?
  echo "Stage times (wall, $jobs cores):"
  printf '  %s\n' "${stages[@]}"
  exit "$status"
}
trap report EXIT
stage() {
  local name=$1 start=$SECONDS
  shift
  echo "== $name"
  "$@"
  stages+=("$(printf '%-10s %5d s' "$name" $((SECONDS - start)))")
}

stage setup "$top/scripts/setup-deps.sh"
stage build "$top/scripts/build.sh"
stage clang python3 "$top/scripts/clang-check.py" "$build" "$jobs"
cd "$build"
stage tests env QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$jobs"
