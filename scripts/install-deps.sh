#!/usr/bin/env bash
# Installs the Debian packages that building and testing CURVARIUM needs, when they are missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    libsdl2-dev libvterm-dev zlib1g-dev libcairo2-dev libpng-dev
    console-data fonts-dejavu-core
    poppler-utils
    libgtest-dev libbenchmark-dev libmuparser-dev
)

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
