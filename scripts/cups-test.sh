#!/usr/bin/env bash
# Prints reports through a real print system: starts a CUPS scheduler of its own (its own
# configuration and spool in a temporary folder, listening on a Unix socket only) with a PDF
# queue made by cups-pdf, prints a two-function CGA report with its screen copy through
# curvarium-script --printer cups:QUEUE and checks what the scheduler and the queue made of it;
# the user's default with an instance (lpoptions -d QUEUE/INSTANCE) and its option; then the
# failure road, each within the print's time limit: the queue disabled, one that rejects jobs, one
# that refuses the user, a queue that does not exist (asked over TCP), a scheduler that does not
# answer (stopped with SIGSTOP) before the job and after the job was created, a connection that
# breaks, or goes silent while the scheduler answers others, as the document is sent (the job is
# then cancelled on a fresh one), no scheduler at all, and a default destination that is set but
# cannot be reached.
# Every run of the program has LeakSanitizer's runtime preloaded: memory it leaves unfreed fails.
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
# A TCP port of its own on the loopback too, for a server named by address and port.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
# LeakSanitizer's runtime (gcc's liblsan0) works on a program built without it.
lsan=$(ldconfig -p | awk '$1 == "liblsan.so.0" && !found { found = $NF } END { print found }')
[ -n "$lsan" ] || fail "liblsan.so.0 is missing (scripts/install-deps.sh)"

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
Listen 127.0.0.1:$port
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
    (cd "$work/cwd" && LD_PRELOAD="$lsan" "$script" --adapter CGA --printer "$target" --out "$work/shots-$name" \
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
kept_reports=0
expect_failure() {
    local name=$1 target=$2 reason=$3 kept started elapsed
    kept_reports=$((kept_reports + 1))
    kept=$(printf 'curvarium-informe-%03d.pdf' "$kept_reports")
    started=$(date +%s%N)
    print_report "$name" "$target"
    elapsed=$((($(date +%s%N) - started) / 1000000))
    grep -q "LA IMPRESORA NO FUNCIONA" "$work/shots-$name/printed.txt" || fail "$name: no printer failure"
    [ "$(wc -l <"$work/$name.err")" -eq 1 ] || fail "$name: not one line on stderr"
    grep -qF "curvarium: printer $target: " "$work/$name.err" || fail "$name: stderr names no target"
    grep -qiE "$reason" "$work/$name.err" || fail "$name: stderr gives no reason: $(cat "$work/$name.err")"
    grep -qF "$work/cwd/$kept" "$work/$name.err" || fail "$name: stderr does not say where"
    expect_report_text "$work/cwd/$kept"
    # The run takes a few tens of milliseconds; the print system's part its time limit, and up to
    # a second more when the cancel goes to a silent server (libcups waits that long, whatever it
    # was given, for a server's go-ahead to send a request). A wait without a limit takes ten.
    [ "$elapsed" -lt 4000 ] || fail "$name: took $elapsed ms"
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
expect_failure disabled "cups:$queue" "the queue $queue is stopped"
cupsenable "$queue"
cupsreject "$queue"
expect_failure rejecting "cups:$queue" "the queue $queue is not accepting jobs"
cupsaccept "$queue"
# A queue that refuses the user: the job is not created, and the scheduler's words (in English
# for the C locale) say why.
lpadmin -p "$queue" -u "deny:$(id -un)"
LC_ALL=C.UTF-8 expect_failure denied "cups:$queue" "Not allowed to print"
lpadmin -p "$queue" -u allow:all
CUPS_SERVER="127.0.0.1:$port" expect_failure unknown "cups:no-such-queue" \
    "no queue named no-such-queue"

kill -STOP "$cupsd_pid"
stopped_pid=$cupsd_pid
expect_failure silent "cups:$queue" "did not answer"
kill -CONT "$cupsd_pid"
stopped_pid=""

# Past the job's creation: a go-between on a socket of its own passes everything on until the
# document's request comes, then stops the scheduler (SIGSTOP: a server gone silent), or drops
# that connection (a connection that broke), or passes nothing more on over that connection
# while fresh ones are served (a connection gone silent), the document never reaching the queue.
cat >"$work/between.py" <<'EOF2'
import os, re, selectors, signal, socket, sys
listen_path, server_path, mode, pid, ready = sys.argv[1:4] + [int(sys.argv[4]), sys.argv[5]]
send_document = re.compile(rb"(\x02\x00|\x01\x01)\x00\x06")
listener = socket.socket(socket.AF_UNIX)
listener.bind(listen_path)
listener.listen(8)
open(ready, "w").close()
sel = selectors.DefaultSelector()
sel.register(listener, selectors.EVENT_READ)
peers = {}
swallowed = set()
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
        if key.fileobj.fileno() < 0:
            continue  # closed with its peer earlier in this round
        try:
            data = key.fileobj.recv(65536)
        except OSError:
            data = b""
        if key.fileobj in swallowed:
            continue
        if key.data == "client" and send_document.search(data):
            with open(ready + ".document", "ab") as document:
                document.write(data)
            if mode == "stop":
                os.kill(pid, signal.SIGSTOP)
            elif mode == "hang":
                swallowed.update((key.fileobj, peers[key.fileobj]))
                continue
            else:
                for end in (key.fileobj, peers[key.fileobj]):
                    sel.unregister(end)
                    end.close()
                continue
        if not data:
            sel.unregister(key.fileobj)
            continue
        try:
            peers[key.fileobj].sendall(data)
        except OSError:
            pass
EOF2
# Starts the go-between in MODE on $work/run/MODE.sock.
start_between() {
    python3 "$work/between.py" "$work/run/$1.sock" "$socket" "$1" "$cupsd_pid" "$work/run/$1.ready" &
    proxy_pid=$!
    for _ in $(seq 100); do [ -e "$work/run/$1.ready" ] && break; sleep 0.1; done
}
stop_between() {
    kill "$proxy_pid"
    wait "$proxy_pid" 2>/dev/null || true
    proxy_pid=""
}

start_between stop
stopped_pid=$cupsd_pid
CUPS_SERVER="$work/run/stop.sock" expect_failure stalled "cups:$queue" "did not answer"
stop_between
kill -CONT "$cupsd_pid"
stopped_pid=""
# The document's request says that it is the job's last as IPP writes a true boolean (one byte,
# 1): the job is then complete.
grep -qaP '\x22\x00\x0dlast-document\x00\x01\x01' "$work/run/stop.ready.document" ||
    fail "stalled: the document is not said to be the last"

# The job that could not get its document is cancelled, on a fresh connection when its own went
# silent: kept in the history as cancelled, not left waiting. JOB is its number in this run.
expect_cancelled() {
    local name=$1 job=$2
    for _ in $(seq 50); do
        grep -qF "[Job $job] Canceled by" "$work/root/error_log" && break
        sleep 0.1
    done
    grep -qF "[Job $job] Canceled by" "$work/root/error_log" || fail "$name: the job was not cancelled"
    lpstat -W completed -o "$queue" | grep -q "^$queue-$job " || fail "$name: the job is not kept"
    lpstat -o "$queue" | grep -q "^$queue-$job " && fail "$name: the job is left waiting"
    echo "cups-test: $name: job $queue-$job cancelled"
}
start_between drop
CUPS_SERVER="$work/run/drop.sock" expect_failure dropped "cups:$queue" "did not answer: "
stop_between
expect_cancelled dropped 3
start_between hang
CUPS_SERVER="$work/run/hang.sock" expect_failure hung "cups:$queue" "did not answer"
expect_cancelled hung 4
stop_between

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
expect_failure unreachable "cups" "default destination that is set cannot be reached"
LPDEST="$queue" expect_failure unreachable-lpdest "cups" \
    "default destination that is set cannot be reached"
lpoptions -x "$queue/duplex" >/dev/null 2>&1 || true
rm -f "$HOME/.cups/lpoptions" "$CUPS_SERVERROOT/lpoptions"
expect_failure stopped "cups" "cannot reach"
echo "cups-test: passed"
