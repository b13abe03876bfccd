#!/usr/bin/env bash
# Sets up the machine, builds Halvaro and starts it on the demonstration design.
# Without a display it runs under a virtual one (Xvfb).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${HALVARO_BUILD_DIR:-$top/build}
"$top/scripts/setup-deps.sh"
"$top/scripts/build.sh" --target halvaro
export QUASMIR=${QUASMIR:-$top/install}
demo=()
[ -f "$QUASMIR/demo/demo.hvp" ] && demo=("$QUASMIR/demo/demo.hvp")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/halvaro" "${demo[@]}" "$@"
fi
exec "$build/bin/halvaro" "${demo[@]}" "$@"
