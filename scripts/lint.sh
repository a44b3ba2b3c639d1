#!/usr/bin/env bash
# The lint step of the test command: every C++ source in the project's format (.clang-format),
# the scripts checked by shellcheck, and the native program built with clang, which warns of
# other things than GCC (warnings are errors there too).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=${CURVARIUM_JOBS:-$(nproc)}

find src tests tools bench \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 clang-format --dry-run -Werror
shellcheck scripts/*.sh

CC=clang CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCURVARIUM_BENCH=OFF -DCURVARIUM_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build-clang -j "$jobs"
echo "lint: the format, the scripts and the clang build are clean"
