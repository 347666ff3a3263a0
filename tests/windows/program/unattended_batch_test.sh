#!/usr/bin/env bash
# The Windows program end to end under Wine, started the way the companion application starts
# it, on an X display with no window manager and no input: an unattended SP hand-over of DOC,
# DOCX, XLS, XLSX and JPEG jobs prints without a question and the program ends by itself. The
# office suites are the recording COM server (com_recorder/), whose log must show exactly the
# calls that each office-suite setting makes; the picture copies reach a private CUPS
# scheduler through Wine's spooler. Also: the hand-over pair is deleted, the journal has a line
# per job and the exit status says whether every job printed.
#
#   unattended_batch_test.sh PROGRAM_EXE RECORDER_EXE WORK_DIR
# WINEPREFIX must name the prepared prefix (scripts/test-windows.sh). Needs Xvfb, cups and
# ghostscript's neighbours from Debian (xvfb cups cups-client).
set -uo pipefail
. "$(dirname "$0")/wine_session.sh"
here=$root/tests/windows/program
program=$1
wine_test_start "$3" "$2"

temp=$(wine_temp_directory) || exit 1
journal="$(wine_local_app_data)/Orbelin/journal.log"
docs_windows='C:\orbelin-batch\文档 1\'
docs="$WINEPREFIX/drive_c/orbelin-batch/文档 1"
mkdir -p "$docs" || exit 1
# Only the picture is read by the program itself; the office files go to the recorder by name.
cp "$root/samples/照片.jpg" "$docs/照片.jpg"
for name in 报告.docx 旧.doc 表.xlsx 旧表.xls; do echo "$name" >"$docs/$name"; done

crlf() { printf '%s\r\n' "$@"; }
# The companion application's SP pair: UTF-8 with its byte-order mark, CR LF lines.
hand_over() {
  { printf '\xef\xbb\xbf'; crlf "$docs_windows" 1 40 30 700 500 210 297; } >"$temp/OrbelinexParaSP.Dat"
  { printf '\xef\xbb\xbf'; crlf "   2  报告.docx" "   1  旧.doc" "   1  表.xlsx" "   2  旧表.xls" "   2  照片.jpg"; } \
    >"$temp/OrbelinexDataSP.Dat"
}

# answer_boxes PID LOG: while the program runs, each message box it shows is answered with
# Enter, as a person at the station would, after a click that leaves the pointer, and so the
# keyboard, over it; LOG gets each box's window. The main window (the hand-over's 700 pixels
# wide, shown until the batch hides it) is left alone. A box is answered again only if it is
# still there after a minute (its key lost). A window counts as a box only when it is seen twice
# in a row: on a busy machine the main window may show for a moment before Wine gives it its size,
# and a box waits until it is answered.
answer_boxes() {
  : >"$2"
  local seen=" "
  while kill -0 "$1" 2>/dev/null; do
    local window now=" "
    for window in $(xdotool search --onlyvisible --name '^连续打印$' 2>/dev/null); do
      xdotool getwindowgeometry "$window" 2>/dev/null | grep -q 'Geometry: 700x' && continue
      now="$now$window "
      [[ $seen == *" $window "* ]] || continue
      echo "$window" >>"$2"
      xdotool mousemove --window "$window" 10 10 click 1 key Return 2>/dev/null
      wait_until 60 _answered "$window" "$1"
    done
    seen=$now
    sleep 0.2
  done
}
# _answered WINDOW PID: the box is no longer shown, or the program has ended.
_answered() { ! kill -0 "$2" 2>/dev/null || ! xdotool search --onlyvisible --name '^连续打印$' 2>/dev/null | grep -qx "$1"; }

# run_batch NAME SETTING [RECORDER OPTIONS...]: the setting file holds SETTING; the program's
# exit status is left in $status, the recorder's log without its "exit" lines in $work/NAME.calls.
run_batch() {
  local name=$1 setting=$2
  shift 2
  rm -f "$journal" "$work/$name.jsonl"
  crlf "$setting" >"$temp/OrbelinToolType.Ini"
  hand_over
  recorder --log "$work/$name.jsonl" "$@" >/dev/null ||
    { fail "$name: the recorder cannot be registered"; return 1; }
  jobs_before=$(cups_job_count)
  # Through a file, not a pipe: services that Wine starts may keep a pipe open.
  timeout 600 wine "$program" >"$work/$name.out" 2>&1 &
  program_pid=$!  # ended with the test should the test end first (wine_session.sh)
  answer_boxes "$program_pid" "$work/$name.boxes"
  wait "$program_pid"
  status=$?
  program_pid=
  # Each server process logs its exit after the program has let it go; the order of those
  # lines among the next server's is the system's, so they are counted, not compared.
  wine_wait_for_exits "$work/$name.jsonl"
  grep -v '^{"event":"exit"}' "$work/$name.jsonl" | tr -d '\r' >"$work/$name.calls"
  [ -f "$temp/OrbelinexParaSP.Dat" ] && fail "$name: the para file was not deleted"
  [ -f "$temp/OrbelinexDataSP.Dat" ] && fail "$name: the data file was not deleted"
  return 0
}

# expect_calls NAME EXPECTED_FILE
expect_calls() {
  diff -u "$2" "$work/$1.calls" >"$work/$1.diff" || fail "$1: the suites were called otherwise:
$(head -40 "$work/$1.diff")"
}

# expect_journal NAME OUTCOME...: one outcome (printed/failed/not-reached) per job, in list order.
expect_journal() {
  local name=$1 got
  shift
  # Job lines only: the batch's start and end lines have an empty second field.
  got=$(tr -d '\r' <"$journal" 2>/dev/null | awk -F'\t' '$2 != ""' | cut -f3,4,5 | tr '\t\n' ' |')
  want=$(printf '%s|' "$@")
  [ "$got" = "$want" ] || fail "$name: the journal says \"$got\", expected \"$want\""
}

expected="$here/expected"
picture_jobs=2  # 照片.jpg in two copies

# expect_picture_jobs NAME: every copy reached the queue once (the program has ended).
expect_picture_jobs() {
  cups_wait_jobs $((jobs_before + picture_jobs))
  wait_until 120 wine_spooler_idle || fail "$1: the scheduler still holds unfinished jobs"
  local got=$(($(cups_job_count) - jobs_before))
  [ "$got" -eq "$picture_jobs" ] || fail "$1: $got picture jobs for $picture_jobs copies"
}

echo "== Microsoft Office: every job printed, Word and Excel quit at the close"
run_batch word-excel 1
[ "$status" -eq 0 ] || fail "word-excel: exit status $status ($(tr -d '\r' <"$work/word-excel.out" | tail -3))"
expect_calls word-excel "$expected/microsoft-office.jsonl"
expect_picture_jobs word-excel
expect_journal word-excel "word-processing 2 printed" "word-processing 1 printed" "spreadsheet 1 printed" \
  "spreadsheet 2 printed" "picture 2 printed"

echo "== WPS Office: every job printed, WPS Spreadsheets released, never quit"
run_batch wps 2
[ "$status" -eq 0 ] || fail "wps: exit status $status ($(tr -d '\r' <"$work/wps.out" | tail -3))"
expect_calls wps "$expected/wps-office.jsonl"
expect_picture_jobs wps

echo "== Microsoft Office, every print refused: the batch goes on, the exit status tells"
run_batch refused 1 --fail PrintOut
[ "$status" -eq 1 ] || fail "refused: exit status $status, expected 1"
expect_calls refused "$expected/microsoft-office-refused.jsonl"
expect_picture_jobs refused
expect_journal refused "word-processing 2 failed" "word-processing 1 failed" "spreadsheet 1 failed" \
  "spreadsheet 2 failed" "picture 2 printed"

echo "== WPS Office, no document opens: the writer's jobs are passed over, the first workbook ends the batch"
run_batch unopened 2 --fail Open
[ "$status" -eq 1 ] || fail "unopened: exit status $status, expected 1"
[ "$(sort -u "$work/unopened.boxes" | wc -l)" -eq 1 ] || fail "unopened: $(sort -u "$work/unopened.boxes" | wc -l) boxes, expected one"
expect_calls unopened "$expected/wps-office-unopened.jsonl"
# The batch ended at the first workbook: the jobs after it are named as not reached.
expect_journal unopened "word-processing 2 failed" "word-processing 1 failed" "spreadsheet 1 failed" \
  "spreadsheet 2 not-reached" "picture 2 not-reached"
[ "$(($(cups_job_count) - jobs_before))" -eq 0 ] || fail "unopened: the picture after the end was printed"

wine_test_verdict
