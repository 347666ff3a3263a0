# An X server of our own (Xvfb, Debian: xvfb) with no window manager and no input, as a print
# station runs the program. Source it, then call xvfb_start WORK; xvfb_stop ends it.

# xvfb_start WORK: an Xvfb that picks a free display; DISPLAY is exported once it accepts clients.
xvfb_start() {
  rm -f "$1/xvfb.display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$1/xvfb.display" >"$1/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local tries
  for tries in $(seq 300); do
    if [ -s "$1/xvfb.display" ]; then
      export DISPLAY=":$(tr -d '\n' <"$1/xvfb.display")"
      return 0
    fi
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.05
  done
  echo "Xvfb did not come up (Debian: xvfb); see $1/xvfb.log" >&2
  return 1
}

xvfb_stop() {
  [ -n "${XVFB_PID:-}" ] || return 0
  kill "$XVFB_PID" 2>/dev/null
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=
}

