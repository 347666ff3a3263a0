#!/usr/bin/env bash
# The Windows program's windows under Wine, used as a person uses them: on an X display with no
# window manager, clicks and keys sent through the X server (xdotool). The detection dialog
# finds the suites (the recording COM server) and stores the one clicked, which the next start
# reads back without asking; the copies dialog takes typed digits and Enter, and the batch then
# prints that many copies after the confirmation; the " < " label closes the window and ends
# the program.
#
#   window_input_test.sh PROGRAM_EXE RECORDER_EXE WORK_DIR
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
  timeout 120 wine "$program" >"$work/program.out" 2>&1 &
  program_pid=$!
}
# ends_by_itself NAME: the program ends (within 20 s) with exit status 0.
ends_by_itself() {
  local tries
  for tries in $(seq 400); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$program_pid" 2>/dev/null; then
    fail "$1: the program did not end"
    kill "$program_pid"
  fi
  wait "$program_pid"
  local status=$?
  program_pid=
  [ "$status" -eq 0 ] || fail "$1: the program ended with $status"
}
# shown TITLE: the id of the shown window of that title (waits up to 20 s).
shown() {
  local tries id
  for tries in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
# gone TITLE: no shown window has that title any more (waits up to 10 s).
gone() {
  local tries
  for tries in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
# click WINDOW X Y: a left click at the window's client point; it also gives the window the
# keyboard, which no window manager does here.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1 && sleep 0.3; }

echo "== the detection dialog stores the suite clicked, and the next start reads it back"
rm -f "$setting" "$temp"/Orbelinex*
start_program
dialog=$(shown "文档工具自动检测") || fail "detection: no dialog"
# Both suites answer (the recorder stands for both): WPS Office is proposed after a second.
for tries in $(seq 100); do
  grep -c '"member":"quit"' "$work/calls.jsonl" 2>/dev/null | grep -qx 2 && break
  sleep 0.1
done
sleep 0.5
click "$dialog" 145 176  # 微软 MS Office
click "$dialog" 412 176  # 确定
main=$(shown "连续打印") || fail "detection: no main window after the dialog"
[ "$(tr -d '\r' <"$setting" 2>/dev/null | sed 's/^\xef\xbb\xbf//')" = 1 ] ||
  fail "detection: the setting holds \"$(cat -v "$setting" 2>/dev/null)\", expected 1"
click "$main" 36 22  # " < "
ends_by_itself detection
start_program
main=$(shown "连续打印") || fail "read back: no main window"
sleep 1
xdotool search --onlyvisible --name "^文档工具自动检测\$" >/dev/null 2>&1 && fail "read back: the dialog was shown again"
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
click "$main" 587 73  # 选择操作
xdotool key Down Down Down Down Return  # 重置打印份数, the menu's fourth item
copies=$(shown "输入新的打印份数") || fail "copies: no dialog"
click "$copies" 200 50
xdotool key End BackSpace BackSpace BackSpace BackSpace x 3 Return  # a letter is refused, the digit taken
gone "输入新的打印份数" || fail "copies: Enter left the dialog open"
click "$main" 587 26  # 连续打印
# The confirmation: Enter answers with its default button, 是.
for tries in $(seq 100); do
  box=$(xdotool search --onlyvisible --name "." 2>/dev/null | grep -vx "$main" | head -1)
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "copies: no confirmation"
click "$box" 20 20
xdotool key Return
cups_wait_jobs $((jobs_before + 3)) || fail "copies: $(($(cups_job_count) - jobs_before)) jobs for 3 copies"
sleep 0.5
[ "$(($(cups_job_count) - jobs_before))" -eq 3 ] || fail "copies: $(($(cups_job_count) - jobs_before)) jobs for 3 copies"
tr -d '\r' <"$journal" 2>/dev/null | cut -f3,4,5 | grep -qx "picture	3	printed" ||
  fail "copies: the journal says \"$(cut -f3,4,5 "$journal" 2>/dev/null)\""
click "$main" 36 22
ends_by_itself copies
rm -rf "$docs"

wine_test_verdict
