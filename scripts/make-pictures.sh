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
# A two-function report of the intersections study in CGA with its screen copy, printed on the PDF
# printer (the document a CUPS job carries), its page as a picture.
printf '%s' '{ENTER}{ENTER}{ENTER}x^3-3*x{DOWN}sen(x){ENTER}CCCCIS' >"$out/report.script"
build/curvarium-script --adapter CGA --printer "$out/informe.pdf" --out "$out" "$out/report.script"
pdftoppm -png -r 80 -singlefile "$out/informe.pdf" docs/report-page
echo "docs/menu.png, docs/graph.png and docs/report-page.png written"
# The touch layouts, as the browser test (scripts/test-web.sh) last saw them.
if [ -f build-web/test/touch-phone.png ]; then
    cp build-web/test/touch-phone.png build-web/test/touch-phone-landscape.png \
        build-web/test/touch-tablet.png docs/
    echo "docs/touch-phone.png, docs/touch-phone-landscape.png and docs/touch-tablet.png copied"
fi
# The option box's seventeen keys on the phone, as the access test last saw them.
if [ -f build-web/access/touch-phone-options.png ]; then
    cp build-web/access/touch-phone-options.png docs/
    echo "docs/touch-phone-options.png copied"
fi
