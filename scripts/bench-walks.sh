#!/bin/bash
# The study walks beside their limits (bench/limit_bench.cpp), measured side by side: each round
# runs every walk's benchmark and its limit once, pinned to one core, rounds interleaved, and the
# table gives the medians over the rounds and the walk's ratio to its limit. With a second build
# directory (an older build of the same benchmarks) its walks and limits run in the same rounds,
# so that before and after are compared on the same machine load.
#
#   scripts/bench-walks.sh [build-release [baseline-build]]   (ROUNDS=7 CORE=9 by default)
set -euo pipefail

builds=("${1:-build-release}")
if [[ $# -ge 2 ]]; then builds+=("$2"); fi
rounds=${ROUNDS:-7}
core=${CORE:-9}
samples=$(mktemp)
trap 'rm -f "$samples"' EXIT

# walk benchmark (binary:name) and its limit in limit_bench
pairs=(
    "scan_bench:ScanWithoutPoints/roots_of_x2_plus_1 ScanLimit/roots_of_x2_plus_1"
    "scan_bench:ScanWithoutPoints/maxima_of_x2_plus_1 ScanLimit/maxima_of_x2_plus_1"
    "sums_bench:IntervalWalk/growth IntervalLimit/growth"
    "sums_bench:IntervalWalk/concavity IntervalLimit/concavity"
    "derived_bench:Study/F_square DerivativeLimit/F_square"
    "derived_bench:Study/F_sine_over_x DerivativeLimit/F_sine_over_x"
    "derived_bench:Study/G_square DerivativeLimit/G_square"
    "derived_bench:Study/H_square_from_0 IntegralFunctionLimit/H_square_from_0"
    "derived_bench:Study/H_cosine_from_minus_7 IntegralFunctionLimit/H_cosine_from_minus_7"
    "pair_bench:IntersectionsWithoutCrossing/on_the_graph IntersectionsLimit/on_the_graph"
    "pair_bench:IntersectionsWithoutCrossing/beyond_the_graph IntersectionsLimit/beyond_the_graph"
    "sums_bench:WholeAxisSum/definite_integral WholeAxisSumLimit/definite_integral"
    "sums_bench:WholeAxisSum/arc_length WholeAxisSumLimit/arc_length"
    "plot_bench:PlotFiveFunctions -"
)

# Prints "build,name,microseconds" for one benchmark of one binary.
measure() {
    local build=$1 binary=$2 name=$3
    taskset -c "$core" "$build/$binary" --benchmark_filter="^${name}\$" --benchmark_format=csv \
        --benchmark_min_time=0.2 2>/dev/null |
        awk -F, -v b="$build" 'NR > 1 && $1 ~ /^"/ { gsub(/"/, "", $1); print b "," $1 "," $3 }'
}

for ((round = 1; round <= rounds; round++)); do
    for pair in "${pairs[@]}"; do
        read -r walk limit <<<"$pair"
        for build in "${builds[@]}"; do
            measure "$build" "${walk%%:*}" "${walk#*:}" >>"$samples"
            if [[ $limit != - ]]; then measure "$build" limit_bench "$limit" >>"$samples"; fi
        done
    done
done

# Medians per build and name; then one line per walk: walk, limit, ratio for each build.
awk -F, -v pairs="$(printf '%s\n' "${pairs[@]}")" -v builds="${builds[*]}" '
    { k = $1 SUBSEP $2; v[k, ++n[k]] = $3 }
    function median(key,   k, m, i, j, t, a) {
        m = n[key]
        if (m == 0) return 0
        for (i = 1; i <= m; i++) a[i] = v[key, i] + 0
        for (i = 2; i <= m; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) {
            t = a[j]; a[j] = a[j - 1]; a[j - 1] = t
        }
        return m % 2 ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2
    }
    END {
        nb = split(builds, b, " ")
        printf "%-52s", "walk (medians, us)"
        for (i = 1; i <= nb; i++) printf " | %10s %8s %6s", "walk", "limit", "ratio"
        printf "\n"
        np = split(pairs, p, "\n")
        for (k = 1; k <= np; k++) {
            split(p[k], f, " "); walk = f[1]; sub(/^[^:]*:/, "", walk); limit = f[2]
            printf "%-52s", walk
            for (i = 1; i <= nb; i++) {
                w = median(b[i] SUBSEP walk)
                l = limit == "-" ? 0 : median(b[i] SUBSEP limit)
                if (l > 0) printf " | %10.1f %8.1f %5.2fx", w, l, w / l
                else printf " | %10.1f %8s %6s", w, "-", "-"
            }
            printf "\n"
        }
    }' "$samples"
