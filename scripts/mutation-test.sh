#!/usr/bin/env bash
# Plants faults (mutants) one at a time in C++ sources and tells which ones the tests miss.
#
# Usage: scripts/mutation-test.sh [-j SLOTS] [--sample N [--headers H]] [--timeout SECONDS] [PATH...]
#        scripts/mutation-test.sh [-j SLOTS] --survivors     # the last run's survivors again (not the equivalents)
#        scripts/mutation-test.sh [-j SLOTS] --resume        # the rest of a run that stopped early
#        scripts/mutation-test.sh --score                    # the last run's figures again
# PATH: C++ files or folders (all of src/ when none is given); web/ runs StrykerJS on the page's
# scripts instead (tests/mutation/stryker). --sample N takes at most N mutants of a folder's
# sources, spread evenly over its files, and H (default N) of its headers, whose mutants cost
# more: each rebuilds every file that includes the header.
#
# The places come from the syntax tree (scripts/mutation/plant.py, libclang). Each of SLOTS slots
# (default 4) is a git worktree of its own with a build folder, under build-mutation/, holding a
# copy of this tree's files as they are now (committed or not) and reused from run to run, so a
# mutant costs one file's compile and the link. A mutant of a file is built and tested as
# tests/mutation/folders.txt says for its folder, within a time limit (four times the clean run,
# at least 30 s). Survivors are printed as file:line:column with the change, except those
# listed in tests/mutation/equivalents.txt; then the score of each folder. Results stay in
# build-mutation/results.tsv, each result replacing the earlier one of the same mutant; results of
# code that has changed since (a line moved or rewritten) are left out of the figures. Exits 1
# while a survivor is not listed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
work="$root/build-mutation"
plant="/usr/bin/python3 $root/scripts/mutation/plant.py"
score="/usr/bin/python3 $root/scripts/mutation/score.py"
equivalents="$root/tests/mutation/equivalents.txt"
rules="$root/tests/mutation/folders.txt"

slots=4
sample=0
headers=""
limit=""
mode=run
paths=()
while [ $# -gt 0 ]; do
    case "$1" in
    -j) slots=$2 && shift ;;
    --sample) sample=$2 && shift ;;
    --headers) headers=$2 && shift ;;
    --timeout) limit=$2 && shift ;;
    --survivors) mode=survivors ;;
    --resume) mode=resume ;;
    --score) mode=score ;;
    -h | --help) sed -n '2,/^set -e/p' "$0" | sed '$d; s/^# \{0,1\}//' && exit 0 ;;
    *) paths+=("$1") ;;
    esac
    shift
done

if [ "$mode" = score ]; then
    # Checked against the tree as it stands: results of code changed since are left out.
    exec $score "$work/results.tsv" "$equivalents" "$root"
fi

# The page's scripts go to StrykerJS; what remains is C++.
cpp_paths=()
web=0
for p in "${paths[@]}"; do
    case "$p" in
    web | web/*) web=1 ;;
    *) cpp_paths+=("$p") ;;
    esac
done
if [ "$web" -eq 1 ]; then
    tests/mutation/stryker/run.sh
    [ ${#cpp_paths[@]} -gt 0 ] || exit 0
fi
[ ${#paths[@]} -gt 0 ] || cpp_paths=(src)

python3_has_clang() { /usr/bin/python3 -c 'import clang.cindex' 2>/dev/null; }
python3_has_clang || {
    echo "mutation-test: libclang's Python bindings are missing (scripts/install-deps.sh)" >&2
    exit 1
}

# The rule of a file: the longest prefix in tests/mutation/folders.txt that it starts with.
rule_for() {
    awk -v f="$1" '$1 !~ /^#/ && NF >= 3 && index(f, $1) == 1 && length($1) > best {
                       best = length($1); line = $0 } END { print line }' "$rules"
}
targets_of() { rule_for "$1" | awk '{ gsub(",", " ", $2); print $2 }'; }
command_of() { rule_for "$1" | sed -E 's/^[^[:space:]]+[[:space:]]+[^[:space:]]+[[:space:]]+//'; }

# ---------------------------------------------------------------------------------------------
# The slots: a worktree each, holding this tree's files as they are now, and a build folder.
mkdir -p "$work"
# Each slot's temporary folder: short, since some tests bind Unix sockets there (108 bytes).
tmp=$(mktemp -d /tmp/curvarium-mutation.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
linker=()
command -v ld.lld >/dev/null 2>&1 && linker=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)
sync_slot() {
    local tree=$1
    [ -d "$tree" ] || git worktree add --detach -q "$tree" HEAD
    # Only files whose content differs are written (their time is now, so ninja rebuilds them).
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do
            if [ -f "$f" ] && ! cmp -s "$f" "$tree/$f"; then
                mkdir -p "$tree/$(dirname "$f")"
                cp "$f" "$tree/$f" || true # gone meanwhile
            fi
        done
}
for i in $(seq 1 "$slots"); do
    sync_slot "$work/slot$i/tree"
    mkdir -p "$tmp/slot$i"
    # The standard library's own bounds checks are on: a mutant that reads or writes one past a
    # vector or an array stops there instead of passing unseen in a Release build. Set each
    # time, so a slot made before this setting is rebuilt with it once.
    cmake -S "$work/slot$i/tree" -B "$work/slot$i/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_FLAGS=-D_GLIBCXX_ASSERTIONS -DCURVARIUM_BENCH=OFF \
        -DCURVARIUM_WARNINGS_AS_ERRORS=OFF "${linker[@]}" >/dev/null
done
# The sources as they were when the run started: mutants are planted in these, and restored.
rm -rf "$work/snapshot"
mkdir -p "$work/snapshot"
(cd "$work/slot1/tree" && find src -type f -print0 | xargs -0 cp --parents -t "$work/snapshot/")

# ---------------------------------------------------------------------------------------------
# The mutants.
list="$work/mutants.tsv"
if [ "$mode" = survivors ]; then
    [ -f "$work/results.tsv" ] || { echo "mutation-test: no earlier run" >&2 && exit 1; }
    # Planted afresh and picked by file, change and code: the lines may have moved since.
    mapfile -t files < <(awk -F'\t' '$1 == "survived" { print $2 }' "$work/results.tsv" | sort -u)
    [ ${#files[@]} -gt 0 ] || { echo "mutation-test: no survivors" && exit 0; }
    (cd "$work/slot1/tree" && $plant list "$work/slot1/build/compile_commands.json" "${files[@]}") |
        $score --select "$work/results.tsv" "$equivalents" "$work/snapshot" >"$list"
elif [ "$mode" = resume ]; then
    # The last run's mutants that have no result yet (it stopped early: a full disk, a machine
    # that went away), on the sources as they are now: a mutant whose code changed is dropped.
    [ -f "$list" ] || { echo "mutation-test: no earlier run to resume" >&2 && exit 1; }
    cat "$work"/slot*/results.tsv >"$work/resumed.tsv" 2>/dev/null || true
    awk -F'\t' 'NR == FNR { done[$2 FS $3 FS $4 FS $5] = 1; next }
                !(($1 FS $2 FS $3 FS $4) in done) { print "left\t" $0 }' \
        "$work/resumed.tsv" "$list" >"$work/left.tsv"
    $score --prune "$work/left.tsv" "$work/snapshot"
    $score --prune "$work/resumed.tsv" "$work/snapshot"
    echo "mutation-test: $(wc -l <"$work/resumed.tsv") results kept from the run being resumed"
    cut -f2- "$work/left.tsv" >"$work/mutants-left.tsv"
    list="$work/mutants-left.tsv"
else
    files=()
    while IFS= read -r f; do files+=("$f"); done < <(
        for p in "${cpp_paths[@]}"; do
            if [ -d "$p" ]; then find "${p%/}" -name '*.cpp' -o -name '*.h'; else echo "$p"; fi
        done | sort -u)
    (cd "$work/slot1/tree" && $plant list --sample "$sample" ${headers:+--headers "$headers"} \
        "$work/slot1/build/compile_commands.json" "${files[@]}") >"$list"
fi
total=$(wc -l <"$list")
[ "$total" -gt 0 ] || { echo "mutation-test: no mutants" && exit 0; }

# Every slot builds what the mutants need; the first runs each test command once, clean.
mapfile -t needed < <(cut -f1 "$list" | sort -u | while read -r f; do targets_of "$f"; done |
    tr ' ' '\n' | sort -u)
for i in $(seq 1 "$slots"); do
    ninja -C "$work/slot$i/build" -j 4 "${needed[@]}" >/dev/null ||
        { echo "mutation-test: the unmutated tree does not build (slot $i)" >&2 && exit 1; }
done
# The tests read nothing from the worker's input, which is the list of mutants. No file they
# write may pass 256 MiB: a mutant that turns a write loop endless would otherwise fill the
# disk for every slot and every other build on the machine (it is stopped by SIGXFSZ instead,
# which counts as caught). Where the machine allows it, they run in a process namespace of
# their own: a mutant that makes a process id -1 or 0 before a kill() signals only the tests'
# own processes, never everything else on the machine (as root, kill(-1) reaches them all).
isolated=()
unshare --pid --fork --kill-child --mount-proc true 2>/dev/null &&
    isolated=(unshare --pid --fork --kill-child --mount-proc)
run_tests() { # slot, command, seconds
    (cd "$work/slot$1/build" && ulimit -f $((256 * 1024)) && TREE="$work/slot$1/tree" \
        BUILD="$work/slot$1/build" TMPDIR="$tmp/slot$1" timeout -k 5 "$3" \
        "${isolated[@]}" bash -c "$2") </dev/null >"$work/slot$1/test.log" 2>&1
}
if [ -z "$limit" ]; then
    longest=0
    while IFS= read -r cmd; do
        start=$(date +%s)
        run_tests 1 "$cmd" 3600 || {
            echo "mutation-test: the unmutated tree fails: $cmd (build-mutation/slot1/test.log)" >&2
            exit 1
        }
        took=$(($(date +%s) - start))
        [ "$took" -le "$longest" ] || longest=$took
    done < <(cut -f1 "$list" | sort -u | while read -r f; do command_of "$f"; done | sort -u)
    limit=$((4 * longest))
    [ "$limit" -ge 30 ] || limit=30
fi
echo "mutation-test: $total mutants, $slots slots, $limit s a mutant"

# One worker a slot, each taking every SLOTS-th mutant.
worker() {
    local i=$1 n=0 path offset length repl rest status line column change
    local tree="$work/slot$i/tree" build="$work/slot$i/build" out="$work/slot$i/results.tsv"
    : >"$out"
    while IFS=$'\t' read -r path offset length repl rest; do
        n=$((n + 1))
        [ $(((n - 1) % slots)) -eq $((i - 1)) ] || continue
        # A slot whose tree cannot be written (a full disk) stops: its results would be of a
        # tree that is not the one planted, and its later mutants built on a broken file.
        if ! $plant apply "$work/snapshot" "$tree" "$path" "$offset" "$length" "$repl"; then
            cp "$work/snapshot/$path" "$tree/$path" 2>/dev/null || true
            echo "mutation-test: slot $i cannot plant in $path: the slot stops" >&2
            return 1
        fi
        # shellcheck disable=SC2046 # the targets are words
        # A build that never ends (a mutant of a generator run at build time) counts as no build.
        if ! built=$(timeout -k 5 900 ninja -C "$build" -j 2 $(targets_of "$path") 2>&1); then
            status=uncompiled
            if grep -q "No space left on device" <<<"$built"; then
                cp "$work/snapshot/$path" "$tree/$path" 2>/dev/null || true
                echo "mutation-test: slot $i: the disk is full: the slot stops" >&2
                return 1
            fi
        elif [[ "$path" == *.cpp ]] && ! grep -q "Building CXX object .*/${path##*/}\.o" <<<"$built"; then
            status=unused # not compiled into what these tests run
        elif run_tests "$i" "$(command_of "$path")" "$limit"; then
            status=survived
        elif [ $? -eq 124 ]; then
            status=timeout
        else
            status=killed
        fi
        if ! cp "$work/snapshot/$path" "$tree/$path" || ! cmp -s "$work/snapshot/$path" "$tree/$path"; then
            echo "mutation-test: slot $i cannot put $path back: the slot stops" >&2
            return 1
        fi
        printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$status" "$path" "$offset" "$length" "$repl" "$rest" >>"$out"
        if [ "$status" = survived ]; then
            IFS=$'\t' read -r line column change _ <<<"$rest"
            echo "survived: $path:$line:$column: $change"
        fi
    done <"$list"
}
start=$(date +%s)
workers=()
for i in $(seq 1 "$slots"); do
    worker "$i" &
    workers+=($!)
done
incomplete=0
for pid in "${workers[@]}"; do wait "$pid" || incomplete=1; done
elapsed=$(($(date +%s) - start))

# This run's results replace those of the same mutants in earlier runs.
touch "$work/results.tsv"
{
    [ "$mode" != resume ] || cat "$work/resumed.tsv"
    for i in $(seq 1 "$slots"); do cat "$work/slot$i/results.tsv"; done
} >"$work/this-run.tsv"
awk -F'\t' 'NR == FNR { seen[$2 FS $3 FS $4 FS $5] = 1; print; next }
            !(($2 FS $3 FS $4 FS $5) in seen)' "$work/this-run.tsv" "$work/results.tsv" \
    >"$work/results.new" && mv "$work/results.new" "$work/results.tsv"
# Earlier results of code this run's tree no longer holds (a line moved or changed) go: the
# moved line's mutant is in this run at its new place, or waits for its file's next run.
$score --prune "$work/results.tsv" "$work/snapshot"
echo "mutation-test: $total mutants in $((elapsed / 60)) min $((elapsed % 60)) s"
echo "--- this run"
rc=0
$score "$work/this-run.tsv" "$equivalents" "$work/snapshot" || rc=$?
if [ "$incomplete" -eq 1 ]; then
    echo "mutation-test: a slot stopped early: $(wc -l <"$work/this-run.tsv") of $total mutants were run" >&2
    exit 1
fi
exit "$rc"
