#!/usr/bin/env bash
# A private print spooler for trying the program on a machine without a printer:
#   demo-spooler.sh start DIR   starts cupsd in DIR with a default queue that keeps every job
#                               as DIR/out/job-N.pdf (title in job-N.title); prints the socket
#   demo-spooler.sh stop DIR    stops it
# Clients reach it with CUPS_SERVER=DIR/cups.sock.
set -euo pipefail

command=${1:?start or stop}
dir=${2:?directory}

root=$(cd "$(dirname "$0")/.." && pwd)
if [ "$command" = stop ]; then
  # Ended, not only told to end: the caller may remove the directory next.
  [ -f "$dir/cupsd.pid" ] || exit 0
  pid=$(cat "$dir/cupsd.pid")
  rm -f "$dir/cupsd.pid"
  kill "$pid" 2>/dev/null || exit 0
  . "$root/scripts/lib/wait.sh"
  # Ended once it is gone or a zombie: its parent, this script's first run, is gone too.
  gone() { ! kill -0 "$pid" 2>/dev/null || [[ $(ps -o stat= -p "$pid") == Z* ]]; }
  wait_until 30 gone || { echo "cupsd ($pid) did not end" >&2; exit 1; }
  exit 0
fi

mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
# shellcheck source=private-cups.sh
. "$root/scripts/private-cups.sh"
# The scheduler outlives this script: its output goes to a file, its pid to cupsd.pid.
# A start that fails leaves no scheduler behind (cups_start stops its own, the queue's failure
# here stops it too).
cups_start "$dir" </dev/null >"$dir/cupsd.out" 2>&1 || { cat "$dir/cupsd.out" >&2; exit 1; }
echo "$CUPS_PID" >"$dir/cupsd.pid"
cups_add_capture demo "$root/tests/support/capture.ppd" default 2>"$dir/lpadmin.out" ||
  { cat "$dir/lpadmin.out" >&2; cups_stop; rm -f "$dir/cupsd.pid"; exit 1; }
echo "$CUPS_SERVER"
