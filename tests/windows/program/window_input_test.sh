#!/usr/bin/env bash
# The Windows program's windows under Wine, used as a person uses them: on an X display with no
# window manager, clicks and keys sent through the X server (xdotool). The detection dialog
# finds the suites (the recording COM server) and stores the one clicked, which the next start
# reads back without asking; the copies dialog takes typed digits and Enter, and the batch then
# prints that many copies after the confirmation; the " < " label closes the window and ends
# the program.
#
#   window_input_test.sh PROGRAM_EXE RECORDER_EXE WORK_DIR
# Every step waits for what it acts on (the window shown, the menu open, the detection done),
# never for a fixed time, with generous bounds that only catch a hang: a busy machine is slow.
# WINEPREFIX must name the prepared prefix (scripts/test-windows.sh). Needs xdotool.
set -uo pipefail
. "$(dirname "$0")/wine_session.sh"
program=$1
wine_test_start "$3" "$2"
recorder --log "$work/calls.jsonl" >/dev/null || exit 1

temp=$(wine_temp_directory) || exit 1
journal="$(wine_local_app_data)/Orbelin/journal.log"
setting="$temp/OrbelinToolType.Ini"
crlf() { printf '%s\r\n' "$@"; }

start_program() {
  timeout 600 wine "$program" >"$work/program.out" 2>&1 &
  program_pid=$!
}
# How long a window may take to come or go, and the program to end (bounds for a hang only).
bound=120
# ends_by_itself NAME: the program ends with exit status 0.
program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }
ends_by_itself() {
  if ! wait_until "$bound" program_ended; then
    fail "$1: the program did not end"
    kill "$program_pid"
  fi
  wait "$program_pid"
  local status=$?
  program_pid=
  [ "$status" -eq 0 ] || fail "$1: the program ended with $status"
}
# shown TITLE: the id of the shown window of that title, once there is one.
shown() {
  local id
  titled() { id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) && [ -n "$id" ]; }
  wait_until "$bound" titled "$1" && echo "$id"
}
# gone TITLE: no shown window has that title any more, once it is so.
untitled() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
gone() { wait_until "$bound" untitled "$1"; }
# other_window WINDOW: the id of a shown window of the program's other than WINDOW (its popup
# menu, which has no title of its own, or a message box), once there is one.
other_window() {
  local id
  another() {
    id=$(xdotool search --onlyvisible --classname '^orbelin-print\.exe$' 2>/dev/null | grep -vx "$1" | head -1) &&
      [ -n "$id" ]
  }
  wait_until "$bound" another "$1" && echo "$id"
}
# has_other_window WINDOW: a window of the program's other than WINDOW is shown now.
has_other_window() {
  xdotool search --onlyvisible --classname '^orbelin-print\.exe$' 2>/dev/null | grep -vqx "$1"
}
# click WINDOW X Y: a left click at the window's client point. With no window manager the X
# server gives the keys to the window under the pointer: the click leaves it there, over the
# window that the keys are for. Wine hands input over in order, so keys sent next reach the
# program after the click.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
# quits N: the recorder has been told to quit N times (each detection probe's last call).
quits() {
  local count
  count=$(grep -c '"member":"quit"' "$work/calls.jsonl" 2>/dev/null)
  [ "${count:-0}" -ge "$1" ]
}

echo "== the detection dialog stores the suite clicked, and the next start reads it back"
rm -f "$setting" "$temp"/Orbelinex*
start_program
dialog=$(shown "文档工具自动检测") || fail "detection: no dialog"
# Both suites answer (the recorder stands for both): WPS Office is proposed, and the choice
# opened, in the timer's handler that ends with the second probe's quit. A click that arrives
# once that handler runs is taken after it (Wine gives no input to a program waiting for a COM
# call), so it finds the choice open.
wait_until "$bound" quits 2 || fail "detection: the suites were not probed"
click "$dialog" 145 176  # 微软 MS Office
click "$dialog" 412 176  # 确定
main=$(shown "连续打印") || fail "detection: no main window after the dialog"
[ "$(tr -d '\r' <"$setting" 2>/dev/null | sed 's/^\xef\xbb\xbf//')" = 1 ] ||
  fail "detection: the setting holds \"$(cat -v "$setting" 2>/dev/null)\", expected 1"
click "$main" 36 22  # " < "
ends_by_itself detection
start_program
main=$(shown "连续打印") || fail "read back: no main window"
# The detection dialog would come first, and the main window only after it was closed.
untitled "文档工具自动检测" || fail "read back: the dialog was shown again"
click "$main" 36 22
ends_by_itself "read back"

echo "== the copies dialog's keys set the copies that the batch prints"
docs="$WINEPREFIX/drive_c/orbelin-keys"
mkdir -p "$docs" && cp "$root/samples/照片.jpg" "$docs/照片.jpg"
crlf 2 >"$setting"
crlf 'C:\orbelin-keys' 10 10 643 467 >"$temp/OrbelinexPara.Dat"
{ printf '\xef\xbb\xbf'; crlf "   1  照片.jpg"; } >"$temp/OrbelinexData.Dat"
rm -f "$journal"
jobs_before=$(cups_job_count)
start_program
main=$(shown "连续打印") || fail "copies: no main window"
# A click or keys that reach the program the moment its window shows can be lost on a busy
# machine (seen: the menu never opened, or opened and took no key). Each is sent again while
# nothing came of it, a quiet while apart; that is safe, since a lost click or key changed
# nothing, and a menu already open is never clicked again.
for attempt in 1 2 3 4 5 6; do
  has_other_window "$main" && break
  click "$main" 587 73  # 选择操作
  wait_until 10 has_other_window "$main" && break
done
menu=$(other_window "$main") || fail "copies: the menu did not open"
copies_shown() { xdotool search --onlyvisible --name '^输入新的打印份数$' >/dev/null 2>&1; }
menu_open() { xdotool search --onlyvisible --classname '^orbelin-print\.exe$' 2>/dev/null | grep -qx "$menu"; }
for attempt in 1 2 3 4 5 6; do
  xdotool key Down Down Down Down Return  # 重置打印份数, the menu's fourth item
  wait_until 10 copies_shown && break
  # Keys go again only to the menu still open: once it has closed, they were taken.
  menu_open || break
done
copies=$(shown "输入新的打印份数") || fail "copies: no dialog"
click "$copies" 200 50
xdotool key End BackSpace BackSpace BackSpace BackSpace x 3 Return  # a letter is refused, the digit taken
gone "输入新的打印份数" || fail "copies: Enter left the dialog open"
click "$main" 587 26  # 连续打印
# The confirmation: Enter answers with its default button, 是.
box=$(other_window "$main") || fail "copies: no confirmation"
click "$box" 20 20
xdotool key Return
cups_wait_jobs $((jobs_before + 3)) || fail "copies: $(($(cups_job_count) - jobs_before)) jobs for 3 copies"
click "$main" 36 22
ends_by_itself copies
# Every job the program printed is with the scheduler once it has ended: when none is left
# unfinished, a copy printed twice would be counted too.
wait_until "$bound" wine_spooler_idle || fail "copies: the scheduler still holds unfinished jobs"
[ "$(($(cups_job_count) - jobs_before))" -eq 3 ] || fail "copies: $(($(cups_job_count) - jobs_before)) jobs for 3 copies"
tr -d '\r' <"$journal" 2>/dev/null | cut -f3,4,5 | grep -qx "picture	3	printed" ||
  fail "copies: the journal says \"$(cut -f3,4,5 "$journal" 2>/dev/null)\""
rm -rf "$docs"

wine_test_verdict
