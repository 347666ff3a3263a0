#!/usr/bin/env bash
# A private print spooler for trying the program on a machine without a printer:
#   demo-spooler.sh start DIR   starts cupsd in DIR with a default queue that keeps every job
#                               as DIR/out/job-N.pdf (title in job-N.title); prints the socket
#   demo-spooler.sh stop DIR    stops it
# Clients reach it with CUPS_SERVER=DIR/cups.sock.
set -euo pipefail

command=${1:?start or stop}
dir=${2:?directory}

if [ "$command" = stop ]; then
  [ -f "$dir/cupsd.pid" ] && kill "$(cat "$dir/cupsd.pid")" 2>/dev/null || true
  exit 0
fi

root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
# shellcheck source=private-cups.sh
. "$root/scripts/private-cups.sh"
# The scheduler outlives this script: its output goes to a file, its pid to cupsd.pid.
cups_start "$dir" </dev/null >"$dir/cupsd.out" 2>&1 || { cat "$dir/cupsd.out" >&2; exit 1; }
echo "$CUPS_PID" >"$dir/cupsd.pid"
cups_add_capture demo "$root/tests/support/capture.ppd" default 2>/dev/null
echo "$CUPS_SERVER"
