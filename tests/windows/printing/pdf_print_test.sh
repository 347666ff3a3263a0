#!/usr/bin/env bash
# PDF files printed under Wine through the program's PDF copy: the application registered for
# .pdf files' "print to" command (here a recorder, registered in the user's classes as a PDF
# reader's installer does) is started with the file and the default printer's name, and waited
# for; without one the copy fails with the reason that says so. The default printer is a private
# CUPS scheduler's capture queue, which Wine's print spooler reaches through the host's libcups.
#
#   pdf_print_test.sh CASES_EXE RECORDER_EXE WORK_DIR
# WINEPREFIX must name the prepared prefix (scripts/test-windows.sh). Needs the Debian packages
# cups and ghostscript.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cases_exe=$1
recorder_exe=$2
work=$3
export WINEDEBUG=-all
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

rm -rf "$work" && mkdir -p "$work" || exit 1
. "$here/../../../scripts/private-cups.sh"
cups_start "$work/cups" || exit 1
trap 'wine "$cases_exe" unregister >/dev/null 2>&1; cups_stop' EXIT
cups_add_capture capture "$here/capture-600dpi.ppd" default 2>/dev/null || exit 1

# Through a file, not a pipe: services that Wine starts may keep a pipe open.
run_cases() {
  wine "$cases_exe" "$@" >"$work/last.raw" 2>&1
  tr -d '\r' <"$work/last.raw" | tee "$work/last.out"
}
record="$work/record.txt"
pdf="$work/report.pdf"
printf '%%PDF-1.4\n%%%%EOF\n' >"$pdf"
win_pdf=$(winepath -w "$pdf")

echo "== no application registered to print PDF files"
run_cases unregister >/dev/null
run_cases print "$win_pdf" >/dev/null
grep -q '^failed No application that prints PDF files is installed, so “report.pdf” was not printed\.' "$work/last.out" ||
  fail "no handler: $(cat "$work/last.out")"
[ "$(cups_job_count)" -eq 0 ] || fail "no handler: a job was made"

run_cases register "$(winepath -w "$recorder_exe")" "$(winepath -w "$record")" >/dev/null
grep -q '^registered' "$work/last.out" || fail "the recorder cannot be registered: $(cat "$work/last.out")"

echo "== a handler that prints and ends"
rm -f "$record"
run_cases print "$win_pdf" >/dev/null
grep -q '^printed' "$work/last.out" || fail "handler: $(cat "$work/last.out")"
# The file, then the default printer's name, as Explorer's Print on a printer gives them.
printf '%s\n' "$win_pdf" capture | cmp -s - <(tr -d '\r' <"$record") ||
  fail "handler: called with $(tr '\n' ' ' <"$record" 2>/dev/null), not the file and the printer"

echo "== a handler that ends with an error"
ORBELIN_PRINTTO_MODE=fail run_cases print "$win_pdf" >/dev/null
grep -q '^failed The application that prints PDF files (orbelin_printto_recorder.exe) ended with code 3 without printing “report.pdf”\.' \
  "$work/last.out" || fail "failing handler: $(cat "$work/last.out")"

# Whether Wine's spooler lists a job that another process made: the recorder prints a page, then
# stays 8 s. Seen in the queue, the copy ends before the recorder does.
echo "== a handler that prints and stays open"
before=$(cups_job_count)
ORBELIN_PRINTTO_MODE=print run_cases print "$win_pdf" >/dev/null
grep -q '^printed' "$work/last.out" || fail "staying handler: $(cat "$work/last.out")"
cups_wait_jobs $((before + 1)) || fail "staying handler: its page did not reach the queue"
ms=$(sed -n 's/^printed in \([0-9]*\) ms$/\1/p' "$work/last.out")
if [ -n "$ms" ] && [ "$ms" -lt 8000 ]; then
  echo "Wine's spooler listed the handler's job: the copy ended after $ms ms"
else
  echo "Wine's spooler did not list the handler's job: the copy ended with the handler, after $ms ms"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
