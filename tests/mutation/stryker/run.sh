#!/usr/bin/env bash
# StrykerJS on the page's own scripts (web/page/*.js, web/pdf/report_pdf.js), each mutant tested
# by the node-level tests of the page (tests/web/page_*test.mjs). Stryker is
# installed from this folder's package-lock.json. Its report goes to build-mutation/stryker/; the
# survivors not in tests/mutation/equivalents.txt are printed with each folder's score, as for
# the C++ code. Exits 1 while a survivor is not listed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here/../../.."
mkdir -p build-mutation
(cd "$here" && npm ci --no-audit --no-fund --silent) ||
    { echo "mutation-test: StrykerJS could not be installed from the npm registry" >&2 && exit 1; }
"$here/node_modules/.bin/stryker" run "$here/stryker.config.json" "$@" >build-mutation/stryker.log 2>&1 ||
    { tail -n 30 build-mutation/stryker.log >&2 && exit 1; }
grep -A 12 '% Mutation score' build-mutation/stryker.log | sed -n '1,11p'
/usr/bin/python3 scripts/mutation/stryker_rows.py build-mutation/stryker/report.json \
    >build-mutation/stryker/results.tsv
exec /usr/bin/python3 scripts/mutation/score.py build-mutation/stryker/results.tsv \
    tests/mutation/equivalents.txt
