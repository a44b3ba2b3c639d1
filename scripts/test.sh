#!/usr/bin/env bash
# Installs what is missing, builds CURVARIUM and runs every test: once in a normal build (then
# the Debian package is built, installed, checked and removed), once with AddressSanitizer and
# UndefinedBehaviorSanitizer. Every step runs under a time limit of its own, so that nothing can
# hang; the run ends with one line per step, its result and its time.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

summary=()
report() {
    echo
    echo "test: the steps"
    local line
    for line in "${summary[@]}"; do echo "  $line"; done
}
trap report EXIT

# step NAME LIMIT_SECONDS COMMAND [ARG...]: runs the command, stops it at the limit, and ends the
# whole run at the first step that fails.
step() {
    local name=$1 limit=$2
    shift 2
    local start=$SECONDS rc=0
    echo "test: == $name"
    timeout --kill-after=30 "$limit" "$@" || rc=$?
    local took=$((SECONDS - start)) result=passed
    if [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
        result="TIMED OUT (limit ${limit} s)"
    elif [ "$rc" -ne 0 ]; then
        result="FAILED (exit $rc)"
    fi
    summary+=("$(printf '%-44s %-26s %5d s' "$name" "$result" "$took")")
    if [ "$rc" -ne 0 ]; then
        echo "test: $name: $result" >&2
        exit "$rc"
    fi
}

# A test that runs longer than this is stopped and fails (the sanitizer build is slower).
test_limit=300
sanitized_test_limit=900
sanitizers=(env ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1)

step "install the Debian packages" 1800 scripts/install-deps.sh
step "configure" 300 cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCURVARIUM_WARNINGS_AS_ERRORS=ON
step "build" 1800 cmake --build build -j "$jobs"
step "tests" 1800 ctest --test-dir build -j "$jobs" --output-on-failure --timeout "$test_limit"
# Test names must not change from build to build (a parameter printed as its bytes would).
step "test names are stable" 60 bash -c \
    '! ctest --test-dir build -N | grep -E "byte object|GetParam\(\)"'
# Reports printed through a print system of its own (CUPS with a PDF queue).
step "printing through CUPS" 900 scripts/cups-test.sh build
# Installs the Debian package on this machine, checks it and removes it.
step "the Debian package" 900 scripts/package-test.sh build

step "configure with the sanitizers" 300 cmake -S . -B build-sanitize -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug -DCURVARIUM_SANITIZE=ON -DCURVARIUM_BENCH=OFF \
    -DCURVARIUM_WARNINGS_AS_ERRORS=ON
step "build with the sanitizers" 1800 cmake --build build-sanitize -j "$jobs"
step "tests with the sanitizers" 2400 "${sanitizers[@]}" ctest --test-dir build-sanitize \
    -j "$jobs" --output-on-failure --timeout "$sanitized_test_limit"

# A short soak of random sessions under the sanitizers: every key checked against the
# invariants, every finding written out as a replayable script (see the README).
step "soak" 900 "${sanitizers[@]}" build-sanitize/curvarium-soak --sessions 40 --keys 1000 \
    --seed "${CURVARIUM_SOAK_SEED:-1}" --out build-sanitize/soak-findings

# The C++ format, shellcheck on the scripts and a clang build of the native program.
step "lint" 1800 scripts/lint.sh

# The browser build and its test.
step "the page in the browser" 2400 scripts/test-web.sh
