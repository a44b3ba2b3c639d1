#!/usr/bin/env bash
# Installs what is missing, builds CURVARIUM and starts it in a window. Arguments are handed to
# the program as its command-line letter (for example: scripts/run.sh E). The program runs in the
# folder it was started from, so its printer output and screen copies land there, not in the
# source tree.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
# A build folder of its own: scripts/test.sh builds build/ another way, and sharing one folder
# would rebuild everything at each switch.
cmake -S "$root" -B "$root/build-run" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCURVARIUM_WARNINGS_AS_ERRORS=OFF >/dev/null
cmake --build "$root/build-run" --target curvarium
exec "$root/build-run/curvarium" "$@"
