#!/usr/bin/env bash
# Installs the Debian package DEB, checks the installed files (the AppStream entry, the icon
# sizes, the binaries' hardening), prints an unattended batch (a DOCX, an XLSX and a JPEG) through
# the installed /usr/bin/orbelin-print on a private spooler (with the setting in the temporary
# directory, then with no setting of the user's anywhere), checks that viewing a document through
# mailcap never starts the print tool, and removes the package again with whatever came in for it.
# The machine is left as it was found: where orbelin-print is already there, installed or as the
# configuration files of a removed one (an administrator's edits under /etc/xdg/orbelin), nothing
# is installed over it or removed, and the step is skipped with a word why.
#   bash scripts/test-package-install.sh DEB
# Needs root (or sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
deb=${1:?usage: scripts/test-package-install.sh DEB}
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
apt_quietly() { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -qq "$@" >/dev/null; }
# The packages dpkg knows of in any state but "not installed".
installed_packages() { dpkg-query -W -f='${db:Status-Status} ${Package}\n' | awk '$1 != "not-installed" { print $2 }' | sort; }

state=$(dpkg-query -W -f='${db:Status-Status}' orbelin-print 2>/dev/null) || state=not-installed
if [ "$state" != not-installed ]; then
  echo "== SKIPPED: the installed package's test"
  echo "orbelin-print is already on this machine (dpkg: $state): installing this build over it and"
  echo "removing it afterwards would take that installation and its configuration files with it."
  echo "Remove it first (apt-get purge orbelin-print, after saving /etc/xdg/orbelin) to run this step."
  exit 0
fi

work=$(mktemp -d)
installed_packages >"$work/before.list"
cleanup() {
  bash scripts/demo-spooler.sh stop "$work/spooler"
  # What this run installed goes: the package, and any package that came in for it.
  apt_quietly purge orbelin-print || echo "the package could not be removed again" >&2
  installed_packages >"$work/after.list"
  local added
  added=$(comm -13 "$work/before.list" "$work/after.list")
  [ -z "$added" ] || apt_quietly purge $added || echo "could not remove again: $added" >&2
  rm -rf "$work"
}
trap cleanup EXIT

echo "== install"
apt_quietly install --no-install-recommends "$deb"

echo "== installed metadata and binaries"
# Any issue fails, down to the pedantic ones; its addresses (homepage, screenshots) are not
# fetched (--no-net).
metainfo=/usr/share/metainfo/cn.orbelin.print.metainfo.xml
report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) && ! grep -q '^[EWIP]:' <<<"$report" ||
  { echo "$report"; echo "AppStream metadata not clean: $metainfo"; exit 1; }
for size in 16 32 48 64 128 256; do
  png=/usr/share/icons/hicolor/${size}x${size}/apps/orbelin-print.png
  file "$png" | grep -q "PNG image data, $size x $size," || { echo "not a $size px icon: $png"; exit 1; }
done
# PIE, stack protector, fortified libc calls, RELRO and BIND_NOW must all be there (control-flow
# protection is no part of Debian 12's hardening flags on this architecture). A binary that calls
# no libc function the fortification covers is reported "unknown" and passes: there is nothing to
# protect; one that calls only unprotected ones fails.
for binary in /usr/bin/orbelin-print /usr/libexec/orbelin/orbelin-office-server; do
  hardening-check --nocfprotection "$binary" || { echo "hardening missing in $binary"; exit 1; }
done

# The Chinese manual page is the one a Chinese reader gets (man-db's own lookup, no pager).
page=$(man -L zh_CN -w orbelin-print)
[ "$page" = /usr/share/man/zh_CN/man1/orbelin-print.1.gz ] || { echo "man -L zh_CN orbelin-print finds $page"; exit 1; }

echo "== installed program prints an unattended batch"
export CUPS_SERVER
CUPS_SERVER=$(bash scripts/demo-spooler.sh start "$work/spooler")
crlf() { local line; for line in "$@"; do printf '%s\r\n' "$line"; done; }
bom=$'\xEF\xBB\xBF'
# One unattended batch for a user of their own (no registry or setting of theirs), on an X display
# without a window manager; a detection dialog would wait for ever, so a run that takes too long
# fails. $1: the setting to leave in the temporary directory, or nothing.
pdfs() { find "$work/spooler/out" -name '*.pdf' 2>/dev/null | wc -l; }
print_batch() {
  local run="$work/run$((++runs))" before
  mkdir -p "$run/tmp" "$run/home"
  [ -z "$1" ] || printf '%s\r\n' "$1" >"$run/tmp/OrbelinToolType.Ini"
  { printf '%s' "$bom"; crlf "$PWD/samples/" 1 120 80 760 520 210 297; } >"$run/tmp/OrbelinexParaSP.Dat"
  { printf '%s' "$bom"; crlf "   1  报告.docx" "   1  预算表.xlsx" "   1  照片.jpg"; } >"$run/tmp/OrbelinexDataSP.Dat"
  before=$(pdfs)
  env -u XDG_CONFIG_HOME -u XDG_CONFIG_DIRS HOME="$run/home" TMPDIR="$run/tmp" QT_QPA_PLATFORM=xcb \
    timeout 300 xvfb-run -a /usr/bin/orbelin-print || { echo "the program did not end by itself"; exit 1; }
  for _ in $(seq 100); do [ "$(pdfs)" -ge $((before + 3)) ] && break; sleep 0.1; done
  printed=$(($(pdfs) - before))
  [ "$printed" -eq 3 ] || { echo "expected 3 jobs, got $printed"; exit 1; }
  [ ! -e "$run/tmp/OrbelinexParaSP.Dat" ] || { echo "the hand-over was not taken"; exit 1; }
}
runs=0
print_batch 2
for title in "$work/spooler/out"/*.title; do echo "  printed: $(cat "$title")"; done

echo "== a user with no setting anywhere prints with the installation's default"
print_batch ""
[ ! -e "$work/run2/home/.config/orbelin/OrbelinToolType.Ini" ] || { echo "a setting was written unasked"; exit 1; }

echo "== viewing a document through mailcap never starts the print tool"
desktop=/usr/share/applications/orbelin-print.desktop
for type in application/vnd.openxmlformats-officedocument.wordprocessingml.document \
            application/vnd.openxmlformats-officedocument.spreadsheetml.sheet application/msword image/jpeg \
            application/pdf application/vnd.oasis.opendocument.text application/rtf text/plain \
            application/wps-office.wps application/vnd.oasis.opendocument.spreadsheet text/csv \
            application/wps-office.et image/png image/bmp image/gif image/tiff image/webp \
            application/vnd.ms-powerpoint application/vnd.openxmlformats-officedocument.presentationml.presentation \
            application/vnd.oasis.opendocument.presentation; do
  grep -q "^MimeType=.*$type;" "$desktop" || { echo "Open with lost $type"; exit 1; }
done
viewed=("$work/报告.docx" "$work/预算表.xlsx" "$work/letter.doc" "$work/说明.pdf" "$work/letter.odt" "$work/letter.rtf"
        "$work/说明.txt" "$work/预算表.ods" "$work/清单.csv" "$work/图.png" "$work/scan.bmp" "$work/anim.gif"
        "$work/pages.tif" "$work/photo.webp" "$work/讲稿.pptx" "$work/old.ppt" "$work/slides.odp")
touch "${viewed[@]}"
for file in "${viewed[@]}"; do
  viewer=$(env HOME="$work/run1/home" DISPLAY=:0 run-mailcap --action=view --norun "$file" 2>&1 || true)
  echo "  view $(basename "$file"): $viewer"
  ! grep -q orbelin-print <<<"$viewer" || { echo "viewing opens the print tool"; exit 1; }
done
echo "package: installed, printed 2 batches of 3 jobs, removed"
