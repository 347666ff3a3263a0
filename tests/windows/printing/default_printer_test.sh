#!/usr/bin/env bash
# The printer line's question on Windows, under Wine: the spooler's default printer and its
# state, with a private CUPS scheduler behind Wine's spooler. A default capture queue is found by
# its name, ready and accepting jobs.
#
#   default_printer_test.sh CASES_EXE WORK_DIR
# WINEPREFIX must name the prepared prefix (scripts/test-windows.sh).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cases_exe=$1
work=$2
export WINEDEBUG=-all
rm -rf "$work" && mkdir -p "$work" || exit 1
. "$here/../../../scripts/private-cups.sh"
cups_start "$work/cups" || exit 1
trap cups_stop EXIT
cups_add_capture capture "$here/capture-600dpi.ppd" default 2>/dev/null || exit 1

wine "$cases_exe" >"$work/last.raw" 2>&1
answer=$(tr -d '\r' <"$work/last.raw" | grep '^presence ' | tail -1)
expected="presence found name capture paused 0 accepting 1"
if [ "$answer" != "$expected" ]; then
  echo "FAILED: the spooler's default: '$answer', expected '$expected'"
  exit 1
fi
echo "passed: $answer"
