#!/usr/bin/env bash
# Installs the Debian packages that building and testing CURVARIUM needs, when they are missing.
# With --web: also those of the browser build and its test (emscripten, the three browsers'
# engines: chromium, Firefox ESR and WebKitGTK's WebDriver, fonttools, node and npm).
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    libsdl2-dev libvterm-dev zlib1g-dev libcairo2-dev libfreetype-dev libpng-dev
    console-data fonts-dejavu-core
    poppler-utils desktop-file-utils appstream dpkg-dev xvfb x11-utils
    libcups2-dev cups cups-client printer-driver-cups-pdf ghostscript python3 liblsan0
    libgtest-dev libbenchmark-dev libmuparser-dev
    clang clang-format shellcheck
    python3-clang lld
)
if [ "${1:-}" = "--web" ]; then
    # python3-fonttools cuts the printer's faces down for the page's PDF documents.
    packages+=(emscripten chromium python3-fonttools)
    # The engines the page is tested in beside chromium: Firefox ESR, and WebKit through
    # WebKitGTK's WebDriver and its MiniBrowser (shown on Xvfb).
    packages+=(firefox-esr webkit2gtk-driver)
    # A node and npm from elsewhere (NodeSource, say) serve as well as Debian's.
    command -v node >/dev/null 2>&1 || packages+=(nodejs)
    command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
