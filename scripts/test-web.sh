#!/usr/bin/env bash
# The browser test: builds the page (scripts/build-web.sh), then drives it in Debian's chromium
# (headless, through puppeteer-core), Firefox ESR (puppeteer-core over WebDriver BiDi) and WebKit
# (WebKitGTK's WebDriver under Xvfb), and compares it with the headless PC. Fails with one line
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
command -v firefox-esr >/dev/null 2>&1 ||
    fail "Firefox is not installed and could not be installed (Debian package firefox-esr)"
command -v WebKitWebDriver >/dev/null 2>&1 ||
    fail "WebKit's WebDriver is not installed and could not be installed (Debian package webkit2gtk-driver)"
command -v Xvfb >/dev/null 2>&1 || fail "Xvfb is not installed and could not be installed (Debian package xvfb)"
command -v npm >/dev/null 2>&1 || fail "node and npm are not installed and could not be installed"
jobs=${CURVARIUM_JOBS:-$(nproc)}

# The page's own logic under node first: seconds, where the browser test takes minutes.
mkdir -p build-web
node --test tests/web/page_test.mjs tests/web/page_logic_test.mjs tests/web/page_sound_test.mjs tests/web/page_fields_test.mjs \
    >build-web/node-test.log 2>&1 ||
    { tail -n 40 build-web/node-test.log >&2 && fail "the page's scripts fail their node tests"; }
scripts/build-web.sh
# The headless PC to compare with, and the native plot time to measure against.
cmake -S . -B build-web/host -G Ninja -DCMAKE_BUILD_TYPE=Release -DCURVARIUM_WINDOW=OFF \
    -DCURVARIUM_BENCH=ON >/dev/null
cmake --build build-web/host -j "$jobs" --target curvarium-script plot_bench
(cd tests/web && npm ci --no-audit --no-fund --silent) ||
    fail "puppeteer-core could not be installed from the npm registry (tests/web/package-lock.json)"
# The run's time is bounded: the test stops itself after CURVARIUM_WEB_TEST_LIMIT seconds
# (default 900), naming the section it was in, and is ended a minute later if it could not.
limit=${CURVARIUM_WEB_TEST_LIMIT:-900}
# The page on a phone by taps alone and with a screen reader (tests/web/access_test.mjs).
access_test() {
    timeout --kill-after=10 "$limit" node tests/web/access_test.mjs \
        --page build-web/site/index.html --script-bin build-web/host/curvarium-script \
        --out build-web/access 2>&1 | tee build-web/access-test.log
    return "${PIPESTATUS[0]}"
}
browser_test() {
    timeout --kill-after=10 $((limit + 60)) node tests/web/browser_test.mjs \
        --page build-web/site/index.html --script-bin build-web/host/curvarium-script \
        --out build-web/test --plot-bench build-web/host/plot_bench --time-limit "$limit" 2>&1 |
        tee build-web/browser-test.log
    return "${PIPESTATUS[0]}"
}
mkdir -p build-web
status=0
browser_test || status=$?
# A check that fails, or anything else that stops the test, fails the run at once. Only a
# browser that went away under it (its process ended, not a check) plays the test once more;
# the test says which browser, and in which section.
if [ "$status" -eq 75 ]; then
    gone=$(grep -m1 '^browser test: the browser went away' build-web/browser-test.log || true)
    echo "test-web: ${gone#browser test: }; playing the test once more"
    status=0
    browser_test || status=$?
fi
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "test-web: the browser test did not end within $((limit + 60)) s and was ended" >&2
fi
if [ "$status" -eq 0 ]; then
    access_test || status=$?
    if [ "$status" -ne 0 ] && grep -q -E 'ProtocolError|TargetCloseError|Target closed' \
        build-web/access-test.log; then
        echo "test-web: chromium went away during the access test (not a failed check); playing it once more"
        status=0
        access_test || status=$?
    fi
fi
exit "$status"
