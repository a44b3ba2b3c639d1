#!/usr/bin/env bash
# Installs what is missing, builds CURVARIUM and starts it in a window. Arguments are handed to
# the program as its command-line letter (for example: scripts/run.sh E).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target curvarium
exec build/curvarium "$@"
