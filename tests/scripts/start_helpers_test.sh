#!/usr/bin/env bash
# The shell helpers that start services for the scripts and the Windows side's tests
# (scripts/private-cups.sh, scripts/lib/xvfb.sh, scripts/demo-spooler.sh): the scheduler comes up
# whatever language its tools speak, and a start that fails leaves nothing running.
#   start_helpers_test.sh WORK_DIR
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$1
rm -rf "$work" && mkdir -p "$work/fakes" || exit 1
. "$root/scripts/private-cups.sh"
. "$root/scripts/lib/xvfb.sh"

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# fake NAME: a program NAME first on PATH in a subshell's environment that never does its work:
# it notes its pid in $work/NAME.pid and waits. running NAME: that program is still alive.
fake() {
  printf '#!/bin/sh\necho $$ >"%s"\nexec sleep 600\n' "$work/$1.pid" >"$work/fakes/$1"
  chmod +x "$work/fakes/$1"
}
running() { [ -s "$work/$1.pid" ] && kill -0 "$(cat "$work/$1.pid")" 2>/dev/null; }

ppd=$root/tests/support/capture.ppd
for locale in C.UTF-8 zh_CN.UTF-8; do
  echo "== the scheduler starts and takes a queue under $locale"
  (
    unset LC_ALL LC_MESSAGES LANGUAGE
    { export LANG=$locale; } 2>/dev/null  # bash's own warning where the C library lacks it
    cups_start "$work/cups-$locale" || exit 1
    cups_add_capture capture "$ppd" default 2>/dev/null || { cups_stop; exit 2; }
    pid=$CUPS_PID
    cups_stop
    ! kill -0 "$pid" 2>/dev/null || exit 3
  )
  case $? in
    0) ;;
    1) fail "$locale: the scheduler did not start" ;;
    2) fail "$locale: the queue was refused" ;;
    *) fail "$locale: the scheduler outlived cups_stop" ;;
  esac
done

echo "== a scheduler that never answers is not left running"
fake cupsd
(PATH="$work/fakes:$PATH" CUPS_START_SECONDS=2 cups_start "$work/cups-silent" 2>/dev/null) &&
  fail "cups_start succeeded with a scheduler that never answers"
running cupsd && fail "the scheduler that never answered is still running" && kill "$(cat "$work/cupsd.pid")"

echo "== an X server that never comes up is not left running"
fake Xvfb
(PATH="$work/fakes:$PATH" XVFB_START_SECONDS=2 xvfb_start "$work" 2>/dev/null) &&
  fail "xvfb_start succeeded with an X server that never came up"
running Xvfb && fail "the X server that never came up is still running" && kill "$(cat "$work/Xvfb.pid")"

echo "== a demo spooler whose queue is refused stops its scheduler"
# The real scheduler, its pid noted; a queue that is always refused.
printf '#!/bin/sh\necho $$ >"%s"\nexec "%s" "$@"\n' "$work/cupsd.pid" "$(PATH="$PATH:/usr/sbin" command -v cupsd)" \
  >"$work/fakes/cupsd"
printf '#!/bin/sh\nexit 1\n' >"$work/fakes/lpadmin"
chmod +x "$work/fakes/cupsd" "$work/fakes/lpadmin"
rm -f "$work/cupsd.pid"
if PATH="$work/fakes:$PATH" bash "$root/scripts/demo-spooler.sh" start "$work/demo" >/dev/null 2>&1; then
  fail "the demo spooler started without its queue"
fi
[ -s "$work/cupsd.pid" ] || fail "the demo spooler did not start its scheduler"
[ ! -e "$work/demo/cupsd.pid" ] || fail "the demo spooler left its pid file"
running cupsd && fail "the demo spooler's scheduler is still running" && kill "$(cat "$work/cupsd.pid")"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed; see $work"
  exit 1
fi
echo "all checks passed"
