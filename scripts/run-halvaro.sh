#!/usr/bin/env bash
# Sets up the machine, builds Halvaro and starts it in a working copy of the
# demonstration design (build/demo), so the sources of install/demo stay clean.
# Without a display it runs under a virtual one (Xvfb).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${HALVARO_BUILD_DIR:-$top/build}
"$top/scripts/setup-deps.sh"
"$top/scripts/build.sh" --target halvaro
mkdir -p "$build/demo"
cp -u "$top"/install/demo/*.v "$top"/install/demo/*.vhd "$build/demo/"
cd "$build/demo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/halvaro" "$@"
fi
exec "$build/bin/halvaro" "$@"
