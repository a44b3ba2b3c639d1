#!/usr/bin/env bash
# Builds CURVARIUM for the browser: build-web/site/index.html, one self-contained page (the
# script and the wasm inside it) that works from any web server and opened from disk alike.
# A separate configuration: the native builds are not touched.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --web || true
if ! command -v emcmake >/dev/null 2>&1; then
    echo "build-web: emscripten is not installed and could not be installed (Debian package emscripten)" >&2
    exit 1
fi
jobs=${CURVARIUM_JOBS:-$(nproc)}
# Debian's emscripten runs its JavaScript optimizer on the system's node, which finds Debian's
# acorn module only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The page's PDF library, from the npm registry at the version web/pdf/package-lock.json pins.
jspdf=build-web/pdf/node_modules/jspdf/dist/jspdf.umd.min.js
if [ ! -f "$jspdf" ] || ! cmp -s web/pdf/package-lock.json build-web/pdf/package-lock.json; then
    mkdir -p build-web/pdf
    cp web/pdf/package.json web/pdf/package-lock.json build-web/pdf/
    (cd build-web/pdf && npm ci --omit=optional --ignore-scripts --no-audit --no-fund --silent) || {
        echo "build-web: jsPDF could not be installed from the npm registry (web/pdf/package-lock.json)" >&2
        exit 1
    }
fi

# The font tables are converted by a program of the build machine.
cmake -S . -B build-web/host -G Ninja -DCMAKE_BUILD_TYPE=Release -DCURVARIUM_WINDOW=OFF \
    -DCURVARIUM_BENCH=OFF >/dev/null
cmake --build build-web/host -j "$jobs" --target curvarium_fontgen curvarium-icon

emcmake cmake -S . -B build-web/page -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCURVARIUM_FONTGEN="$PWD/build-web/host/src/platform/pc/font/curvarium_fontgen" \
    -DCURVARIUM_JSPDF="$PWD/$jspdf" >/dev/null
cmake --build build-web/page -j "$jobs" --target curvarium-web

mkdir -p build-web/site/icons
cp build-web/page/index.html build-web/site/index.html
# Beside the page, for a server: the web app manifest, its icons (drawn by the program's own
# icon tool) and the service worker that keeps them for offline use, named after the page's hash
# so that a new page brings a new worker.
build-web/host/curvarium-icon build-web/site/icons 192 512
cp web/manifest.webmanifest build-web/site/manifest.webmanifest
page_hash=$(sha256sum build-web/site/index.html | cut -c1-16)
sed "s/@PAGE_HASH@/$page_hash/" web/service_worker.js >build-web/site/service_worker.js
echo "build-web: build-web/site/index.html ($(du -k build-web/site/index.html | cut -f1) KiB)"
