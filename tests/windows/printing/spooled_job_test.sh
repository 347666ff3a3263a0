#!/usr/bin/env bash
# The spooler's jobs of the picture port under Wine, with a private CUPS scheduler behind Wine's
# spooler: a job handed over is recorded once, under the default printer's name and the id
# StartDocW gave, and the spooler answers for it (any phase but Unknown); an id it never gave is
# Gone, a printer that does not exist Unknown; an aborted job is not recorded and reaches no
# queue. A queue that CUPS holds (disabled) shows what Wine's spooler tells of a job that waits.
# Each run's answers, with their times, are in the log.
#
#   spooled_job_test.sh CASES_EXE WORK_DIR
# WINEPREFIX must name the prepared prefix (scripts/test-windows.sh).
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
. "$here/../../../scripts/private-cups.sh"
cups_start "$work/cups" || exit 1
trap cups_stop EXIT
cups_add_capture capture "$here/capture-600dpi.ppd" default 2>/dev/null || exit 1

# Through a file, not a pipe: services that Wine starts may keep a pipe open.
run_cases() {
  wine "$cases_exe" "$@" >"$work/last.raw" 2>&1
  tr -d '\r' <"$work/last.raw" | tee "$work/last.out"
}
field() { sed -n "s/^$1 //p" "$work/last.out" | tail -1; }
known_jobs() { lpstat -W all -o | wc -l; }

# The job's answers, then an id and a printer that do not exist.
check_followed() {
  local name=$1
  [ "$(field recorded)" = 1 ] || fail "$name: $(field recorded) jobs recorded for one handed over"
  read -r id printer <<<"$(field job | sed 's/ printer / /')"
  [ "${id:-0}" -gt 0 ] || fail "$name: the recorded job's id is '${id:-}'"
  [ "$printer" = capture ] || fail "$name: the recorded job's printer is '$printer', not the default 'capture'"
  first=$(field first | cut -d' ' -f1)
  [ -n "$first" ] && [ "$first" != unknown ] || fail "$name: the spooler's first answer is '$first'"
  [ "$(field missing-id | cut -d' ' -f1)" = gone ] || fail "$name: an id never given is '$(field missing-id)'"
  [ "$(field missing-printer | cut -d' ' -f1)" = unknown ] ||
    fail "$name: a printer that does not exist is '$(field missing-printer)'"
}

echo "== a job handed over"
run_cases print
check_followed "handed over"
cups_wait_jobs 1 || fail "handed over: the capture queue did not receive the job"

echo "== a job aborted"
before=$(known_jobs)
run_cases abort
[ "$(field recorded)" = 0 ] || fail "aborted: $(field recorded) jobs recorded"
[ "$(known_jobs)" -eq "$before" ] || fail "aborted: a job reached the queue"

echo "== a job that CUPS holds (the queue disabled)"
cupsdisable capture || exit 1
run_cases print
check_followed "held by CUPS"
echo "CUPS: $(lpstat -W not-completed -o capture)"
cancel -a capture

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
