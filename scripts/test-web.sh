#!/usr/bin/env bash
# The browser test: builds the page (scripts/build-web.sh), then drives it in Debian's chromium
# (headless, through puppeteer-core) and compares it with the headless PC. Fails with one line
# when what it needs cannot be installed.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() {
    echo "test-web: $*" >&2
    exit 1
}
scripts/install-deps.sh --web >/dev/null 2>&1 || true
command -v emcmake >/dev/null 2>&1 ||
    fail "emscripten is not installed and could not be installed (Debian package emscripten)"
command -v chromium >/dev/null 2>&1 ||
    fail "chromium is not installed and could not be installed (Debian package chromium)"
command -v npm >/dev/null 2>&1 || fail "node and npm are not installed and could not be installed"
jobs=${CURVARIUM_JOBS:-$(nproc)}

scripts/build-web.sh
# The headless PC to compare with, and the native plot time to measure against.
cmake -S . -B build-web/host -G Ninja -DCMAKE_BUILD_TYPE=Release -DCURVARIUM_WINDOW=OFF \
    -DCURVARIUM_BENCH=ON >/dev/null
cmake --build build-web/host -j "$jobs" --target curvarium-script plot_bench
(cd tests/web && npm ci --no-audit --no-fund --silent) ||
    fail "puppeteer-core could not be installed from the npm registry (tests/web/package-lock.json)"
# A check that fails fails the run; chromium itself going away under a busy machine (the
# DevTools connection lost, not a check) is told apart and the test played once more.
browser_test() {
    node tests/web/browser_test.mjs --page build-web/site/index.html \
        --script-bin build-web/host/curvarium-script --out build-web/test \
        --plot-bench build-web/host/plot_bench 2>&1 | tee build-web/browser-test.log
}
mkdir -p build-web
if ! browser_test; then
    grep -q -E 'ProtocolError|TargetCloseError|Target closed|Session with given id not found' \
        build-web/browser-test.log || exit 1
    echo "test-web: chromium went away during the test (not a failed check); playing it once more"
    browser_test
fi
