# What the tests of the Windows program under Wine share: an X display with no window manager
# and no input, as a print station runs the program, a private CUPS scheduler whose capture
# queue is the default, the recording COM server standing in for the office suites, the
# prefix's Windows places seen from Linux, and the counting of failed checks. Source it;
# WINEPREFIX names the prepared prefix (scripts/test-windows.sh).
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
. "$root/scripts/lib/xvfb.sh"
. "$root/scripts/private-cups.sh"
export WINEDEBUG=-all

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# wine_test_start WORK RECORDER_EXE: WORK made anew, the display, the scheduler with its capture
# queue, and the recorder to register (tests/windows/com_recorder/register.sh); all of it, and a
# program still running ($program_pid), ended when the test exits.
wine_test_start() {
  work=$1
  export ORBELIN_COM_RECORDER=$2
  rm -rf "$work" && mkdir -p "$work" || exit 1
  trap wine_test_end EXIT
  wine_display "$work" || exit 1
  cups_start "$work/cups" || exit 1
  cups_add_capture capture "$root/tests/windows/printing/capture-600dpi.ppd" default || exit 1
}
wine_test_end() {
  [ -z "${program_pid:-}" ] || kill "$program_pid" 2>/dev/null
  recorder --unregister >/dev/null 2>&1
  cups_stop
  xvfb_stop
}

# recorder OPTIONS...: registers the recording server with OPTIONS (--log FILE, --fail NAME...),
# or removes it (--unregister).
recorder() { bash "$root/tests/windows/com_recorder/register.sh" "$@"; }

# wine_test_verdict: the test's exit, after every check has run.
wine_test_verdict() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed; see $work"
    exit 1
  fi
  echo "all checks passed"
  exit 0
}

# wine_display WORK: the display of the Wine session (scripts/test-windows.sh starts one before
# Wine's own processes, which keep the display they started with), else an Xvfb of this test's.
wine_display() {
  [ -n "${DISPLAY:-}" ] || xvfb_start "$1"
}

# wine_folder VARIABLE: the Linux path of the Windows folder that %VARIABLE% names.
wine_folder() {
  local windows
  windows=$(wine cmd.exe /c echo "%$1%" 2>/dev/null | tr -d '\r\n') || return 1
  [ -n "$windows" ] && [ "$windows" != "%$1%" ] || { echo "Wine does not name %$1%" >&2; return 1; }
  winepath -u "$windows" 2>/dev/null | tr -d '\r\n'
}
wine_temp_directory() { wine_folder TEMP; }
wine_local_app_data() { wine_folder LOCALAPPDATA; }

# wine_wait_for_exits LOG: waits until every recording server that LOG saw start has logged its
# exit (a bound of two minutes only catches a hang).
wine_wait_for_exits() {
  wait_until 120 _wine_all_exited "$1" && return 0
  echo "recording server(s) did not exit: $(grep -c '^{"event":"start"' "$1") started," \
    "$(grep -c '^{"event":"exit"}' "$1") ended" >&2
  return 1
}
_wine_all_exited() {
  local starts exits
  starts=$(grep -c '^{"event":"start"' "$1" 2>/dev/null)
  exits=$(grep -c '^{"event":"exit"}' "$1" 2>/dev/null)
  [ "${exits:-0}" -ge "${starts:-0}" ]
}

# wine_spooler_idle: the scheduler holds no unfinished job (lpstat lists only those). Once a
# program has ended, every job it printed is with the scheduler: when none is left unfinished,
# the jobs can be counted.
wine_spooler_idle() { [ -z "$(lpstat -o 2>/dev/null)" ]; }
