#!/usr/bin/env bash
# Installs what is missing, builds CURVARIUM and runs every test: once in a normal build (then
# the Debian package is built, installed, checked and removed), once with AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCURVARIUM_WARNINGS_AS_ERRORS=ON
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure
# Reports printed through a print system of its own (CUPS with a PDF queue).
scripts/cups-test.sh build
# Installs the Debian package on this machine, checks it and removes it.
scripts/package-test.sh build

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCURVARIUM_SANITIZE=ON \
    -DCURVARIUM_BENCH=OFF -DCURVARIUM_WARNINGS_AS_ERRORS=ON
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-sanitize -j "$jobs" --output-on-failure

# A short soak of random sessions under the sanitizers: every key checked against the
# invariants, every finding written out as a replayable script (see the README).
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    build-sanitize/curvarium-soak --sessions 40 --keys 1000 --seed "${CURVARIUM_SOAK_SEED:-1}" \
    --out build-sanitize/soak-findings

# The C++ format, shellcheck on the scripts and a clang build of the native program.
scripts/lint.sh

# The browser build and its test in chromium.
scripts/test-web.sh
