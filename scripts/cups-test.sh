#!/usr/bin/env bash
# Prints reports through a real print system: starts a CUPS scheduler of its own (its own
# configuration and spool in a temporary folder, listening on a Unix socket only) with a PDF
# queue made by cups-pdf, prints a two-function CGA report with its screen copy through
# curvarium-script --printer cups:QUEUE and checks what the scheduler and the queue made of it;
# the user's default with an instance (lpoptions -d QUEUE/INSTANCE) and its option; then the
# failure road, each within the print's time limit: the queue disabled, a queue that does not
# exist, a scheduler that does not answer (stopped with SIGSTOP) before the job and after the job
# was created, no scheduler at all, and a default destination that is set but cannot be reached.
# The whole script has a time limit of its own (CUPS_TEST_LIMIT seconds, 300 by default).
# Usage: scripts/cups-test.sh [BUILD_DIR]
# As root: cups-pdf runs as root and reads its settings from /etc/cups only, so the queue's own
# settings file is written there for the run and removed after it. CUPS_TEST_KEEP=1 keeps the
# temporary folder (configuration, logs, spool) for a look after the run.
set -euo pipefail
[ "$(id -u)" -eq 0 ] || exec sudo "$0" "$@"
if [ -z "${CUPS_TEST_TIMED:-}" ]; then
    CUPS_TEST_TIMED=1 exec timeout --foreground "${CUPS_TEST_LIMIT:-300}" "$0" "$@"
fi
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
script="$build/curvarium-script"

queue="curvarium-test-$$"
work=$(mktemp -d /tmp/curvarium-cups.XXXXXX)
chmod 755 "$work"
# cups-pdf reads the settings of a queue whose device is cups-pdf:/NAME from this file only.
pdf_conf="/etc/cups/cups-pdf-$queue.conf"
cupsd_pid=""
stopped_pid=""
proxy_pid=""

finish() {
    local status=$?
    # A scheduler stopped to play a silent server takes no signal until it runs again.
    [ -z "$stopped_pid" ] || kill -CONT "$stopped_pid" 2>/dev/null || true
    [ -z "$proxy_pid" ] || kill "$proxy_pid" 2>/dev/null || true
    if [ -n "$cupsd_pid" ]; then
        kill "$cupsd_pid" 2>/dev/null || true
        wait "$cupsd_pid" 2>/dev/null || true
    fi
    if [ "$status" -ne 0 ] && [ -f "$work/root/error_log" ]; then
        echo "--- cupsd error_log (last lines) ---" >&2
        tail -n 40 "$work/root/error_log" >&2
    fi
    rm -f "$pdf_conf"
    [ -n "${CUPS_TEST_KEEP:-}" ] || rm -rf "$work"
    exit "$status"
}
trap finish EXIT
trap 'exit 130' INT TERM

fail() {
    echo "cups-test: $*" >&2
    exit 1
}

mkdir -p "$work/root/ppd" "$work/spool/tmp" "$work/cache" "$work/state/certs" "$work/out" \
    "$work/run" "$work/cwd"
chmod 777 "$work/out"
chgrp lp "$work/spool" "$work/spool/tmp" "$work/cache" "$work/state"
chmod 775 "$work/spool" "$work/spool/tmp" "$work/cache" "$work/state"
socket="$work/run/cups.sock"

cat >"$work/root/cups-files.conf" <<EOF
ServerBin /usr/lib/cups
DataDir /usr/share/cups
ServerRoot $work/root
RequestRoot $work/spool
TempDir $work/spool/tmp
CacheDir $work/cache
StateDir $work/state
ErrorLog $work/root/error_log
AccessLog $work/root/access_log
PageLog $work/root/page_log
Printcap $work/root/printcap
User lp
Group lp
SystemGroup root
FileDevice No
Sandboxing Relaxed
EOF
cat >"$work/root/cupsd.conf" <<EOF
Listen $socket
LogLevel debug
Browsing No
BrowseLocalProtocols none
DefaultAuthType None
WebInterface No
PreserveJobFiles Yes
PreserveJobHistory Yes
MaxJobTime 60
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
cat >"$pdf_conf" <<EOF
Out $work/out
AnonDirName $work/out
Log $work/root
EOF

/usr/sbin/cupsd -f -c "$work/root/cupsd.conf" -s "$work/root/cups-files.conf" &
cupsd_pid=$!
export CUPS_SERVER="$socket"
export CUPS_SERVERROOT="$work/root"
for _ in $(seq 100); do
    [ -S "$socket" ] && lpstat -r >/dev/null 2>&1 && break
    kill -0 "$cupsd_pid" 2>/dev/null || fail "cupsd did not start"
    sleep 0.1
done
lpstat -r >/dev/null || fail "cupsd does not answer on $socket"

# (lpadmin warns that printer drivers are deprecated: cups-pdf is one.)
lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
lpadmin -d "$queue"
# A choice of the user's own (lpoptions writes it under CUPS_SERVERROOT for root, and a home of
# the run's own keeps the real user's choices out): the job must carry it.
export HOME="$work/home"
mkdir -p "$HOME"
lpoptions -p "$queue" -o number-up=2 >/dev/null

# Runs a CGA report of two functions with its screen copy (answered S) to a target; the shots
# go to $work/shots-NAME, the standard error to $work/NAME.err.
print_report() {
    local name=$1 target=$2
    printf '%s' '{ENTER}{ENTER}{ENTER}x^2-2{DOWN}sen(x){ENTER}{SHOT graph}IS{SHOT printed}{ENTER}M' \
        >"$work/report.script"
    (cd "$work/cwd" && "$script" --adapter CGA --printer "$target" --out "$work/shots-$name" \
        "$work/report.script") 2>"$work/$name.err" || {
        cat "$work/$name.err" >&2
        fail "$name: the run failed"
    }
}

# The report's lines, in order, in a PDF.
expect_report_text() {
    local pdf=$1 rest line
    rest=$(pdftotext -layout "$pdf" - | tr -s ' \n' '  ')
    for line in "X^2-2" "SEN(X)" "Valor Unidad eje X: 1" "Valor Unidad eje Y: 1"; do
        [[ "$rest" == *"$line"* ]] || fail "$pdf: \"$line\" missing or out of order"
        rest=${rest#*"$line"}
    done
    pdfimages -list "$pdf" | grep -qE '^ +[0-9]+ +[0-9]+ +image +320 +200 ' ||
        fail "$pdf: no 320x200 screen copy"
}

# The failure road: the box on the screen, one line on the standard error naming the target
# and why, the report kept in the current folder as the next numbered PDF, all in a moment.
expect_failure() {
    local name=$1 target=$2 reason=$3 kept=$4 started elapsed
    started=$(date +%s%N)
    print_report "$name" "$target"
    elapsed=$((($(date +%s%N) - started) / 1000000))
    grep -q "LA IMPRESORA NO FUNCIONA" "$work/shots-$name/printed.txt" || fail "$name: no printer failure"
    [ "$(wc -l <"$work/$name.err")" -eq 1 ] || fail "$name: not one line on stderr"
    grep -qF "curvarium: printer $target: " "$work/$name.err" || fail "$name: stderr names no target"
    grep -qiE "$reason" "$work/$name.err" || fail "$name: stderr gives no reason: $(cat "$work/$name.err")"
    grep -qF "$work/cwd/$kept" "$work/$name.err" || fail "$name: stderr does not say where"
    expect_report_text "$work/cwd/$kept"
    # The run takes a few tens of milliseconds; the print system's part a second or two at most.
    [ "$elapsed" -lt 3000 ] || fail "$name: took $elapsed ms"
    echo "cups-test: $name: printer failure after $elapsed ms, report kept in $kept"
}

print_report printed "cups:$queue"
[ ! -s "$work/printed.err" ] || { cat "$work/printed.err" >&2; fail "printed: said something"; }
grep -q "LA IMPRESORA" "$work/shots-printed/printed.txt" && fail "printed: printer failure"
for _ in $(seq 300); do
    lpstat -W completed -o "$queue" | grep -q "^$queue-1 " && break
    sleep 0.1
done
lpstat -W completed -o "$queue" | grep -q "^$queue-1 " || fail "the job did not complete"
# The job's title, as the scheduler's page log records it.
for _ in $(seq 50); do
    grep -qF " CURVARIUM — X^2-2, SEN(X) " "$work/root/page_log" 2>/dev/null && break
    sleep 0.1
done
grep -qF " CURVARIUM — X^2-2, SEN(X) " "$work/root/page_log" || fail "the job has no title"
grep -E '\[Job 1\] argv\[5\]=' "$work/root/error_log" | grep -q 'number-up=2' ||
    fail "the job does not carry the user's options"
# cups-pdf's own document (through Ghostscript, so no text to read back).
made=$(find "$work/out" -name '*.pdf' | head -n 1)
if [ -z "$made" ] || ! pdfinfo "$made" >/dev/null; then fail "cups-pdf wrote no PDF"; fi
# The document the job carried, as the scheduler keeps it.
expect_report_text "$work/spool/d00001-001"
[ -z "$(ls -A "$work/cwd")" ] || fail "a printed report left a file behind"
echo "cups-test: printed: job $queue-1 completed, $(basename "$made") written"

cupsdisable "$queue"
expect_failure disabled "cups:$queue" "stopped" curvarium-informe-001.pdf
cupsenable "$queue"
expect_failure unknown "cups:no-such-queue" "no queue named" curvarium-informe-002.pdf

kill -STOP "$cupsd_pid"
stopped_pid=$cupsd_pid
expect_failure silent "cups:$queue" "did not answer" curvarium-informe-003.pdf
kill -CONT "$cupsd_pid"
stopped_pid=""

# The scheduler stops once the job has been created: a go-between on a socket of its own passes
# everything on and stops the scheduler (SIGSTOP) when the document's request comes.
cat >"$work/stall.py" <<'EOF2'
import os, re, selectors, signal, socket, sys
listen_path, server_path, pid = sys.argv[1], sys.argv[2], int(sys.argv[3])
send_document = re.compile(rb"(\x02\x00|\x01\x01)\x00\x06")
listener = socket.socket(socket.AF_UNIX)
listener.bind(listen_path)
listener.listen(8)
sel = selectors.DefaultSelector()
sel.register(listener, selectors.EVENT_READ)
peers = {}
while True:
    for key, _ in sel.select():
        if key.fileobj is listener:
            client, _ = listener.accept()
            server = socket.socket(socket.AF_UNIX)
            server.connect(server_path)
            peers[client], peers[server] = server, client
            sel.register(client, selectors.EVENT_READ, "client")
            sel.register(server, selectors.EVENT_READ, "server")
            continue
        data = key.fileobj.recv(65536)
        if not data:
            sel.unregister(key.fileobj)
            continue
        if key.data == "client" and send_document.search(data):
            os.kill(pid, signal.SIGSTOP)
        peers[key.fileobj].sendall(data)
EOF2
python3 "$work/stall.py" "$work/run/stall.sock" "$socket" "$cupsd_pid" &
proxy_pid=$!
for _ in $(seq 50); do [ -S "$work/run/stall.sock" ] && break; sleep 0.1; done
stopped_pid=$cupsd_pid
CUPS_SERVER="$work/run/stall.sock" expect_failure stalled "cups:$queue" "did not answer" \
    curvarium-informe-004.pdf
kill "$proxy_pid"
proxy_pid=""
kill -CONT "$cupsd_pid"
stopped_pid=""

# The user's default with an instance of its own, as lpoptions -d writes it: the job goes to the
# queue with the instance's option.
lpoptions -p "$queue/duplex" -o sides=two-sided-long-edge >/dev/null
lpoptions -d "$queue/duplex" >/dev/null
print_report instance cups
[ ! -s "$work/instance.err" ] || { cat "$work/instance.err" >&2; fail "instance: said something"; }
for _ in $(seq 300); do
    grep -qE '\[Job [0-9]+\] argv\[5\]=.*sides=two-sided-long-edge' "$work/root/error_log" && break
    sleep 0.1
done
grep -qE '\[Job [0-9]+\] argv\[5\]=.*sides=two-sided-long-edge' "$work/root/error_log" ||
    fail "instance: the job does not carry the instance's option"
echo "cups-test: instance: the default $queue/duplex took the job with its option"

kill "$cupsd_pid"
wait "$cupsd_pid" || true
cupsd_pid=""
# The lpoptions default (the instance above) and LPDEST are set, but there is no server.
expect_failure unreachable "cups" "default destination that is set cannot be reached" \
    curvarium-informe-005.pdf
LPDEST="$queue" expect_failure unreachable-lpdest "cups" \
    "default destination that is set cannot be reached" curvarium-informe-006.pdf
lpoptions -x "$queue/duplex" >/dev/null 2>&1 || true
rm -f "$HOME/.cups/lpoptions" "$CUPS_SERVERROOT/lpoptions"
expect_failure stopped "cups" "cannot reach" curvarium-informe-007.pdf
echo "cups-test: passed"
