#!/usr/bin/env bash
# Makes the pictures of the README with the script driver (build first: scripts/test.sh or cmake).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
printf '%s' '{ENTER}{ENTER}{ENTER}x^2-2{DOWN}sen(x)/x{DOWN}5*(x-2*sen(x)){SHOT menu}{ENTER}{SHOT graph}M' >"$out/menu.script"
build/curvarium-script --out "$out" "$out/menu.script"
mkdir -p docs
cp "$out/menu.png" docs/menu.png
cp "$out/graph.png" docs/graph.png
echo "docs/menu.png and docs/graph.png written"
