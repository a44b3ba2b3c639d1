#!/usr/bin/env bash
# Builds the Debian package from a build folder, installs it on this machine, checks the
# installed programs and desktop files, and removes the package again, also when a check fails.
# Needs root (or sudo): CI runs it as root.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "package test: FAILED: installing the package needs root or sudo" >&2
        exit 1
    fi
    sudo="sudo"
fi

# dpkg itself fails at once when another install holds its lock (an apt run of the machine's):
# wait for the lock instead, up to five minutes, and fail on anything else at once.
dpkg_waiting() {
    local out waited=0
    while ! out=$($sudo dpkg "$@" 2>&1 >/dev/null); do
        if ! grep -q -i 'lock' <<<"$out" || [ "$waited" -ge 300 ]; then
            echo "$out" >&2
            return 1
        fi
        [ "$waited" -gt 0 ] || echo "package test: waiting for the dpkg lock"
        sleep 2
        waited=$((waited + 2))
    done
}

work=$(mktemp -d)
installed=0
cleanup() {
    if [ "$installed" -eq 1 ]; then
        dpkg_waiting -r curvarium || echo "package test: could not remove curvarium" >&2
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "package test: FAILED at line $LINENO" >&2' ERR

step() { echo "package test: $*"; }

step "building the package"
(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/curvarium_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
step "depends on: $depends"
for lib in libsdl2 libcairo2 libvterm libcups2 fonts-dejavu-core; do
    grep -q "$lib" <<<"$depends" || { echo "package test: FAILED: $lib missing from Depends" >&2; exit 1; }
done

# The long description's lines as apt and software centres show them: a list written as several
# CMake strings would come out with ";" at their starts.
if dpkg-deb -f "$deb" Description | grep -q '^ ;'; then
    echo "package test: FAILED: a description line starts with ;" >&2
    exit 1
fi

# A maintainer with an address and the project's page, as the README names it.
dpkg-deb -f "$deb" Maintainer | grep -Eq '^[^<@]+ <[^<>@ ]+@[^<>@ ]+\.[a-z]+>$' ||
    { echo "package test: FAILED: no maintainer with an address" >&2; exit 1; }
homepage=$(dpkg-deb -f "$deb" Homepage)
if [ -z "$homepage" ] || ! grep -qF "$homepage" README.md; then
    echo "package test: FAILED: the Homepage is not the README's project page" >&2
    exit 1
fi

step "installing $(basename "$deb")"
installed=1
dpkg_waiting -i "$deb"

step "running the installed curvarium-script"
[ "$(/usr/bin/curvarium-script --version)" = "curvarium-script $(dpkg-deb -f "$deb" Version)" ]
/usr/bin/curvarium --version >/dev/null
printf '%s' '{ENTER}{ENTER}{ENTER}x^2-2{DOWN}sen(x)/x{ENTER}{SHOT graph}I{ENTER}M' >"$work/run.script"
(cd "$work" && /usr/bin/curvarium-script --printer "$work/report.pdf" --out "$work/shots" \
    "$work/run.script")
[ -s "$work/shots/graph.png" ] || { echo "package test: FAILED: no shot" >&2; exit 1; }
grep -q "Menú anterior" "$work/shots/graph.txt"
pdfinfo "$work/report.pdf" >/dev/null
pdftotext -layout "$work/report.pdf" - | grep -q "SEN(X)/X"

step "validating the desktop entry and the metainfo"
# Its hints too (more than one main category shows the entry twice in some menus).
validation=$(desktop-file-validate /usr/share/applications/org.curvarium.Curvarium.desktop)
[ -z "$validation" ] || { echo "package test: FAILED: $validation" >&2; exit 1; }
# Docks group the window (its class is the app id) under the entry's icon.
grep -qx 'StartupWMClass=org.curvarium.Curvarium' /usr/share/applications/org.curvarium.Curvarium.desktop
# Exercise files open in CURVARIUM: their MIME type is installed and the entry takes it.
grep -q 'glob pattern="\*.curvarium"' /usr/share/mime/packages/org.curvarium.Curvarium.xml
grep -qx 'MimeType=application/x-curvarium-exercise;' \
    /usr/share/applications/org.curvarium.Curvarium.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.curvarium.Curvarium.metainfo.xml >/dev/null
for size in 16 32 48 64 128 256; do
    [ -s /usr/share/icons/hicolor/${size}x${size}/apps/org.curvarium.Curvarium.png ]
done
zcat /usr/share/man/man1/curvarium.1.gz | grep -q CURVARIUM_PRINTER
zcat /usr/share/man/man1/curvarium-script.1.gz | grep -q 'SCRIPT LANGUAGE'

step "removing the package"
installed=0
dpkg_waiting -r curvarium
[ ! -e /usr/bin/curvarium-script ] || { echo "package test: FAILED: still installed" >&2; exit 1; }
echo "package test: every check passed"
