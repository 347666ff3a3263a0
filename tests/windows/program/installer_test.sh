#!/usr/bin/env bash
# The Windows installer under Wine: its window titled 连续打印 安装程序; installed silently (/S)
# under Program Files with the user guide, its Start menu entries 连续打印 and 连续打印 使用说明
# and its entry among the installed programs (publisher 欧贝林 (Orbelin)); Qt is there as DLLs
# that the program imports, every DLL that the program and its plugins import is Windows' own or
# in the program's folder, and the licence list names each of them; the installed program
# answers --version and prints an unattended batch (a JPEG in two copies) on a private CUPS
# scheduler and ends by itself; the uninstaller (/S) takes everything away again, and nothing of
# the installer's is left in the prefix, the users' folders included, no Qt DLL anywhere.
#
#   installer_test.sh SETUP_EXE RECORDER_EXE WORK_DIR
# WINEPREFIX must name the prepared prefix (scripts/test-windows.sh); the recording COM server
# (com_recorder/) stands in for the office suites.
set -uo pipefail
. "$(dirname "$0")/wine_session.sh"
setup=$1
wine_test_start "$3" "$2"

drive="$WINEPREFIX/drive_c"
installed="$drive/Program Files/Orbelin"
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/连续打印.lnk"
guide_entry="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/连续打印 使用说明.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\OrbelinPrint'
temp=$(wine_temp_directory) || exit 1
app_data=$(wine_local_app_data) || exit 1

# What the prefix holds where an installer may write: the program folders, the shared Start
# menu and every user's folders (their temporary files apart); Wine's own fonts folder changes
# by itself.
snapshot() {
  (cd "$drive" && find "Program Files" "Program Files (x86)" ProgramData users -path '*/Temp' -prune -o -print 2>/dev/null |
    grep -v '^users/[^/]*/AppData/Local/Orbelin' | sort)
}
snapshot >"$work/before.list"

echo "== the installer's window"
# Started as a user starts it, it shows its title; it is ended there, before it installs anything.
# The title is the caption and the page's own, which NSIS's Modern UI makes a blank.
wine "$setup" >"$work/window.out" 2>&1 &
program_pid=$!
titled() { xdotool search --onlyvisible --name '^连续打印 安装程序 ?$' >/dev/null 2>&1; }
wait_until 120 titled || fail "no installer window titled 连续打印 安装程序: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' ';')"
kill "$program_pid" 2>/dev/null
wait "$program_pid" 2>/dev/null
program_pid=

echo "== silent install"
timeout 300 wine "$setup" /S >"$work/install.out" 2>&1 || fail "the installer failed ($?)"
[ -f "$installed/orbelin-print.exe" ] || fail "no program in $installed"
[ -f "$installed/uninstall.exe" ] || fail "no uninstaller in $installed"
[ -f "$shortcut" ] || fail "no Start menu entry 连续打印"
# The guide beside the program, every picture it shows with it, and its Start menu entry.
for page in user-guide.html user-guide.zh-CN.html; do
  [ -f "$installed/$page" ] || fail "no user guide $page in $installed"
  for picture in $(grep -o '<img src="[^"]*"' "$installed/$page" | sed 's/^<img src="//; s/"$//'); do
    [ -f "$installed/$picture" ] || fail "$page shows $picture, which was not installed"
  done
done
[ -f "$guide_entry" ] || fail "no Start menu entry 连续打印 使用说明"
# The link keeps its target's path as plain bytes too.
LC_ALL=C grep -aq 'Orbelin\\user-guide.zh-CN.html' "$guide_entry" || fail "the Start menu entry 连续打印 使用说明 opens no Chinese guide"
# Exported, as reg.exe's own output has only the console's code page for the name.
wine reg export "$key" "$(winepath -w "$work/entry.reg")" /y >"$work/reg.out" 2>&1 || fail "no entry among the installed programs"
iconv -f UTF-16 -t UTF-8 "$work/entry.reg" 2>/dev/null | tr -d '\r' | grep -qx '"DisplayName"="连续打印"' ||
  fail "the installed programs' entry is not named 连续打印"
iconv -f UTF-16 -t UTF-8 "$work/entry.reg" 2>/dev/null | tr -d '\r' | grep -qx '"Publisher"="欧贝林 (Orbelin)"' ||
  fail "the installed programs' entry does not name the publisher 欧贝林 (Orbelin)"

echo "== the installed program's DLLs and licences"
# What a PE file imports, one DLL name a line, in lower case.
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z'; }
system32="$drive/windows/system32"
# Windows looks for a DLL in the program's folder, then in its own: a plugin's imports too. The
# API sets (api-ms-win-*) are names that Windows itself resolves, files of no folder.
loadable() {
  [[ $1 == api-ms-win-* ]] || [ -n "$(find "$installed" "$system32" -maxdepth 1 -iname "$1" 2>/dev/null)" ]
}
imports "$installed/orbelin-print.exe" | grep -qx 'qt6core.dll' || fail "the installed program does not load Qt as a DLL"
[ -f "$installed/platforms/qwindows.dll" ] || fail "no Windows platform plugin in $installed/platforms"
[ -s "$installed/translations/qtbase_zh_CN.qm" ] && [ -f "$installed/qt.conf" ] ||
  fail "Qt's Chinese catalogue and the qt.conf that points Qt to it are not beside the program"
licences=$({ tr -d '\r' <"$installed/LICENSES.txt"; } 2>/dev/null) || fail "no LICENSES.txt in $installed"
for file in orbelin-print.exe $(cd "$installed" && find . -iname '*.dll' | sed 's|^\./||'); do
  for import in $(imports "$installed/$file"); do
    loadable "$import" || fail "$file imports $import, which is neither Windows' own nor in the program's folder"
  done
  grep -qF "$(basename "$file")" <<<"$licences" || fail "LICENSES.txt does not name $file"
done
for text in $(grep -o 'licences/[A-Za-z0-9.-]*' <<<"$licences" | sort -u); do
  [ -s "$installed/$text" ] || fail "LICENSES.txt refers to $text, which is not installed"
done
timeout 300 wine 'C:\Program Files\Orbelin\orbelin-print.exe' --version >"$work/version.out" 2>&1
tr -d '\r' <"$work/version.out" | grep -q '^orbelin-print [0-9]' ||
  fail "the installed program does not start: $(tr -d '\r' <"$work/version.out" | tail -3)"

echo "== an unattended batch through the installed program"
docs="$drive/orbelin-installed"
mkdir -p "$docs" && cp "$root/samples/照片.jpg" "$docs/照片.jpg"
crlf() { printf '%s\r\n' "$@"; }
crlf 'C:\orbelin-installed\' 1 40 30 700 500 210 297 >"$temp/OrbelinexParaSP.Dat"
{ printf '\xef\xbb\xbf'; crlf "   2  照片.jpg"; } >"$temp/OrbelinexDataSP.Dat"
# Microsoft Office is the setting, so the close after the batch tells Word and Excel to quit: the
# recording server stands in for them.
crlf 1 >"$temp/OrbelinToolType.Ini"
recorder --log "$work/calls.jsonl" >/dev/null || fail "the recorder cannot be registered"
timeout 300 wine 'C:\Program Files\Orbelin\orbelin-print.exe' >"$work/run.out" 2>&1
status=$?
recorder --unregister >/dev/null
grep -q '"member":"Quit"' "$work/calls.jsonl" 2>/dev/null || fail "the installed program did not quit the suites at its close"
[ "$status" -eq 0 ] || fail "the installed program ended with $status"
cups_wait_jobs 2 || fail "$(cups_job_count) jobs for the picture's two copies"
rm -rf "$docs" "$temp/OrbelinToolType.Ini" "$app_data/Orbelin"

echo "== silent uninstall"
# The uninstaller copies itself to the temporary folder and returns at once; the copy goes on.
timeout 300 wine 'C:\Program Files\Orbelin\uninstall.exe' /S >"$work/uninstall.out" 2>&1 || fail "the uninstaller failed ($?)"
uninstalled() { [ ! -e "$installed" ] && [ ! -e "$shortcut" ] && [ ! -e "$guide_entry" ]; }
wait_until 120 uninstalled
[ -e "$installed" ] && fail "$installed is still there: $(ls "$installed")"
[ -e "$shortcut" ] && fail "the Start menu entry is still there"
[ -e "$guide_entry" ] && fail "the Start menu entry 连续打印 使用说明 is still there"
wine reg query "$key" >/dev/null 2>&1 && fail "the installed programs' entry is still there"
left_qt=$(find "$drive" -path "$drive/windows" -prune -o \( -iname 'qt6*.dll' -o -iname 'qwindows*.dll' \) -print 2>/dev/null)
[ -z "$left_qt" ] || fail "Qt's DLLs are left after the uninstall: $left_qt"
snapshot >"$work/after.list"
diff -u "$work/before.list" "$work/after.list" >"$work/left.diff" || fail "left in the prefix:
$(head -20 "$work/left.diff")"

wine_test_verdict
