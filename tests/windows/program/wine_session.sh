# Helpers for running the Windows program under Wine in the tests' prefix: an X display with no
# window manager and no input, as a print station runs the program, and the prefix's Windows
# places seen from Linux. Source it; WINEPREFIX names the prepared prefix.
. "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib/xvfb.sh"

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

# wine_wait_for_exits LOG: waits (at most 30 s) until every recording server that LOG saw start
# has logged its exit.
wine_wait_for_exits() {
  local tries starts exits
  for tries in $(seq 600); do
    starts=$(grep -c '^{"event":"start"' "$1" 2>/dev/null)
    exits=$(grep -c '^{"event":"exit"}' "$1" 2>/dev/null)
    [ "${exits:-0}" -ge "${starts:-0}" ] && return 0
    sleep 0.05
  done
  echo "$((starts - exits)) recording server(s) did not exit" >&2
  return 1
}
