# An X server of our own (Xvfb, Debian: xvfb) with no window manager and no input, as a print
# station runs the program. Source it, then call xvfb_start WORK; xvfb_stop ends it.
. "$(dirname "${BASH_SOURCE[0]}")/wait.sh"

# How long Xvfb may take to accept clients (well under a second on an idle machine).
XVFB_START_SECONDS=${XVFB_START_SECONDS:-60}

# xvfb_start WORK: an Xvfb that picks a free display; DISPLAY is exported once it accepts clients.
# An Xvfb that does not come up is not left running.
xvfb_start() {
  rm -f "$1/xvfb.display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$1/xvfb.display" >"$1/xvfb.log" 2>&1 &
  XVFB_PID=$!
  _xvfb_work=$1
  if wait_until "$XVFB_START_SECONDS" _xvfb_told && [ -s "$1/xvfb.display" ]; then
    export DISPLAY=":$(tr -d '\n' <"$1/xvfb.display")"
    return 0
  fi
  echo "Xvfb did not come up (Debian: xvfb); see $1/xvfb.log" >&2
  xvfb_stop
  return 1
}

# _xvfb_told: Xvfb has written its display number, or has ended.
_xvfb_told() { [ -s "$_xvfb_work/xvfb.display" ] || ! kill -0 "$XVFB_PID" 2>/dev/null; }

xvfb_stop() {
  [ -n "${XVFB_PID:-}" ] || return 0
  kill "$XVFB_PID" 2>/dev/null
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=
}
