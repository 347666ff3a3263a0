#!/usr/bin/env bash
# Builds the Debian package, checks it, installs it for real, prints an unattended batch (a
# DOCX, an XLSX and a JPEG) through the installed /usr/bin/orbelin-print on a private spooler,
# and removes the package again. Needs root (or sudo) for installing.
set -euo pipefail
cd "$(dirname "$0")/.."
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

echo "== package build"
cmake --preset package >/dev/null
cmake --build --preset package
rm -f build/package/orbelin-print_*.deb
cpack --preset deb >/dev/null
deb=$(ls "$PWD"/build/package/orbelin-print_*.deb)
echo "built $deb"

echo "== package checks"
contents=$(dpkg-deb --contents "$deb")
for path in ./usr/bin/orbelin-print ./usr/libexec/orbelin/orbelin-office-server \
            ./etc/xdg/orbelin/automation-servers.conf ./usr/share/applications/orbelin-print.desktop \
            ./usr/share/man/man1/orbelin-print.1.gz ./usr/share/man/man1/orbelin-office-server.1.gz; do
  grep -q " $path\$" <<<"$contents" || { echo "missing from the package: $path"; exit 1; }
done
grep -q "conffiles" <<<"$(dpkg-deb --info "$deb")" || { echo "the registry is not a conffile"; exit 1; }
# Errors fail the check; warnings and notes are shown for the record.
lintian --allow-root --fail-on error --suppress-tags-from-file /dev/null "$deb" || exit 1

work=$(mktemp -d)
cleanup() {
  bash scripts/demo-spooler.sh stop "$work/spooler"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq orbelin-print >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

echo "== installed program prints an unattended batch"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
mkdir -p "$work/tmp" "$work/home"
export CUPS_SERVER
CUPS_SERVER=$(bash scripts/demo-spooler.sh start "$work/spooler")
crlf() { local line; for line in "$@"; do printf '%s\r\n' "$line"; done; }
bom=$'\xEF\xBB\xBF'
printf '2\r\n' >"$work/tmp/OrbelinToolType.Ini"
{ printf '%s' "$bom"; crlf "$PWD/samples/" 1 120 80 760 520 210 297; } >"$work/tmp/OrbelinexParaSP.Dat"
{ printf '%s' "$bom"; crlf "   1  报告.docx" "   1  预算表.xlsx" "   1  照片.jpg"; } >"$work/tmp/OrbelinexDataSP.Dat"
# A user of its own (no registry of theirs), on an X display without a window manager.
env -u XDG_CONFIG_HOME -u XDG_CONFIG_DIRS HOME="$work/home" TMPDIR="$work/tmp" QT_QPA_PLATFORM=xcb \
  timeout 300 xvfb-run -a /usr/bin/orbelin-print
for _ in $(seq 100); do [ "$(ls "$work/spooler/out"/*.pdf 2>/dev/null | wc -l)" -ge 3 ] && break; sleep 0.1; done
printed=$(ls "$work/spooler/out"/*.pdf 2>/dev/null | wc -l)
for title in "$work/spooler/out"/*.title; do echo "  printed: $(cat "$title")"; done
[ "$printed" -eq 3 ] || { echo "expected 3 jobs, got $printed"; exit 1; }
[ ! -e "$work/tmp/OrbelinexParaSP.Dat" ] || { echo "the hand-over was not taken"; exit 1; }
echo "package: installed, printed 3 jobs, removed"
