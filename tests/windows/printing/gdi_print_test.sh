#!/usr/bin/env bash
# JPEG pictures printed through the program's picture copy and the GDI printer port under Wine,
# into a private CUPS scheduler whose capture queue is the default; Wine's print spooler reaches
# it through the host's libcups. Each case runs orbelin_gdi_print_cases.exe under Wine and
# checks, on the Linux side, the jobs the queue received: one per copy, the picture's box within
# one device pixel of the geometry's answer at the queue's 600 dpi, and the turn by its red
# corner; a file that is no JPEG and a system without a printer give one message per copy and
# no job.
#
#   gdi_print_test.sh CASES_EXE WORK_DIR
# WINEPREFIX must name the prepared prefix (scripts/test-windows.sh); the checker is built with
# the host's C++ compiler. Needs the Debian packages cups and ghostscript.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cases_exe=$1
work=$2
export WINEDEBUG=-all
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

rm -rf "$work" && mkdir -p "$work" || exit 1
c++ -O2 -std=c++20 -o "$work/job_box_check" "$here/job_box_check.cpp" || exit 1
. "$here/../../../scripts/private-cups.sh"
cups_start "$work/cups" || exit 1
trap cups_stop EXIT
ppd="$here/capture-600dpi.ppd"
margin=150  # 18 points at 600 dpi: where the printable area, and so the device's origin, begins

# Through a file, not a pipe: services that Wine starts may keep a pipe open.
run_cases() {
  wine "$cases_exe" "$@" >"$work/last.raw" 2>&1
  tr -d '\r' <"$work/last.raw" | tee "$work/last.out"
}
known_jobs() { lpstat -W all -o | wc -l; }
field() { sed -n "s/^$1 //p" "$work/last.out" | tail -1; }

# Rasterises the newest captured job at 600 dpi on the A4 paper itself and checks its box.
check_last_job() {
  local quarter=$1 job box left top right bottom
  job=$(ls "$CUPS_DIR/out" | grep '^job-[0-9]*\.pdf$' | sort -t- -k2 -n | tail -1)
  read -r left top right bottom <<<"$(field box)"
  # The queue keeps PostScript (see the PPD); Ghostscript draws it on the exact A4 paper.
  gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r600 -dDEVICEWIDTHPOINTS=595.28 \
    -dDEVICEHEIGHTPOINTS=841.89 -dFIXEDMEDIA -o "$work/page.ppm" "$CUPS_DIR/out/$job" || return 1
  "$work/job_box_check" "$work/page.ppm" $((left + margin)) $((top + margin)) $((right + margin)) \
    $((bottom + margin)) "$quarter"
}

cups_add_capture capture "$ppd" default 2>/dev/null || exit 1

# name                  page mm   picture   copies  red corner ends up
while read -r name pageW pageH picW picH copies quarter; do
  echo "== $name"
  before=$(known_jobs)
  run_cases copy "$pageW" "$pageH" "$picW" "$picH" "$copies" >/dev/null
  [ "$(field resolution)" = "600 600" ] || fail "$name: resolution $(field resolution), the queue has 600 dpi"
  [ "$(field messages)" = 0 ] || fail "$name: $(field messages) failures"
  [ $(($(known_jobs) - before)) -eq "$copies" ] || fail "$name: $(($(known_jobs) - before)) jobs for $copies copies"
  cups_wait_jobs $((before + copies)) || fail "$name: the capture queue did not receive every job"
  check_last_job "$quarter" || fail "$name: the picture is not where the geometry puts it"
done <<'CASES'
landscape-picture-on-portrait-page     210 297  800 600  2  top-right
portrait-picture-on-landscape-page     297 210  600 800  1  top-left
CASES

echo "== job titles"
before=$(known_jobs)
run_cases title latin >/dev/null
run_cases title picture >/dev/null
cups_wait_jobs $((before + 2)) || fail "titles: the capture queue did not receive both jobs"
latin=$(cat "$CUPS_DIR/out/job-$((before + 1)).title")
picture=$(cat "$CUPS_DIR/out/job-$((before + 2)).title")
echo "Latin title \"$latin\", picture title \"$picture\""
# The port hands Wine the whole title. Wine 8 passes a Chinese document name to CUPS cut short
# (5 characters in, 3 out), so the picture's title must arrive as a start of ours.
[ "$latin" = "Orbelin picture " ] || fail "titles: the Latin title arrived as \"$latin\""
title="图片打印 "
[ -n "$picture" ] && [ "${title#"$picture"}" != "$title" ] || fail "titles: the picture title arrived as \"$picture\""

# A PNG prints one page per copy, a TIFF of two pages two pages per copy, all turned the same way.
for format in png:1 tiff:2; do
  name=${format%:*} pages=${format#*:}
  echo "== a $name picture"
  before=$(known_jobs)
  run_cases "$name" 2 >/dev/null
  [ "$(field messages)" = 0 ] || fail "$name: $(grep failed "$work/last.out")"
  cups_wait_jobs $((before + 2)) || fail "$name: the capture queue did not receive both copies"
  job=$(ls "$CUPS_DIR/out" | grep '^job-[0-9]*\.pdf$' | sort -t- -k2 -n | tail -1)
  printed=$(grep -c '^%%Page:' "$CUPS_DIR/out/$job")
  [ "$printed" -eq "$pages" ] || fail "$name: $printed pages in a copy, not $pages"
done

echo "== a file that is no JPEG"
before=$(known_jobs)
run_cases notjpeg 2
[ "$(field messages)" = 2 ] || fail "not a JPEG: $(field messages) messages for 2 copies"
[ "$(known_jobs)" -eq "$before" ] || fail "not a JPEG: a job was made"

# Wine makes some printer the default whenever the system has one (as Windows may), so the case
# without a default is the one without any printer.
echo "== no default printer"
lpadmin -x capture
before=$(known_jobs)
run_cases copy 210 297 800 600 2
[ "$(field messages)" = 2 ] || fail "no default printer: $(field messages) messages for 2 copies"
[ "$(known_jobs)" -eq "$before" ] || fail "no default printer: a job was made"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
