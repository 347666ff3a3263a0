#!/usr/bin/env bash
# The Windows program, checked on Linux: cross-builds orbelin-print.exe and the Windows side's
# tests with mingw-w64 (preset "mingw"), runs the tests under Wine in a prefix of the build's own
# (the program's end-to-end batches among them, on an X server of their own with no window
# manager), then makes the installer from the optimised program (preset "windows-release") and
# installs, uses and uninstalls it under Wine. A Wine that cannot start fails the run. The
# printing tests start a private CUPS scheduler of their own. libjpeg and Qt for Windows are
# Debian's own sources built by scripts/mingw-libjpeg.sh (into the build tree) and
# scripts/mingw-qt.sh (once per machine, into /var/cache/orbelin); later runs find them built.
# Debian packages: g++-mingw-w64-x86-64-posix wine wine64 cups cups-client cups-ipp-utils ghostscript dpkg-dev
# nasm nsis icoutils xvfb qt6-base-dev-tools qt6-translations-l10n librsvg2-bin
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "test-windows: $*" >&2
  exit 1
}

for tool in x86_64-w64-mingw32-g++-posix wine wineserver lpadmin lpstat ipptool gs c++ makensis icotool Xvfb; do
  command -v "$tool" >/dev/null ||
    fail "$tool is missing (Debian: g++-mingw-w64-x86-64-posix wine wine64 cups cups-client cups-ipp-utils ghostscript g++ nsis icoutils xvfb)."
done
PATH="$PATH:/usr/sbin:/sbin" command -v cupsd >/dev/null || fail "cupsd is missing (Debian: cups)."

build=build/mingw
# The same prefix that the toolchain file gives ctest's Wine; quiet, and never a window: without
# these overrides the first start would offer to download Mono and Gecko.
export WINEPREFIX="$PWD/$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

bash scripts/mingw-libjpeg.sh
ORBELIN_WINDOWS_QT=$(bash scripts/mingw-qt.sh | tail -1)
export ORBELIN_WINDOWS_QT

# A build tree configured against another Qt for Windows (an earlier, static build of it) is
# configured afresh: CMake keeps the Qt it found first in its cache.
configure() {
  local preset=$1 cache=$2/CMakeCache.txt
  if [ -f "$cache" ] && ! grep -q "^Qt6_DIR:PATH=$ORBELIN_WINDOWS_QT/" "$cache"; then
    cmake --preset "$preset" --fresh >/dev/null
  else
    cmake --preset "$preset" >/dev/null
  fi
}

echo "== mingw build"
configure mingw build/mingw
cmake --build --preset mingw

echo "== Wine prefix"
# One X display for the whole Wine session, with no window manager, started first: Wine's
# desktop process keeps the display of the program that started it, and the program's windows
# live on that one.
mkdir -p "$build"
. scripts/lib/xvfb.sh
xvfb_start "$build" || fail "Xvfb cannot start (Debian: xvfb)."
trap 'wineserver -k >/dev/null 2>&1 || true; xvfb_stop' EXIT
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  # The first start builds the prefix and registers Wine's own servers (about 6 to 15 s).
  timeout 600 wine wineboot --init >"$build/wineboot.log" 2>&1 ||
    fail "Wine cannot create its prefix in $WINEPREFIX (see $build/wineboot.log)."
fi
# One Wine server for the whole run: each test is a process of its own, and each would
# otherwise start and stop a server (about 2.5 s instead of 0.05 s per test). A server that an
# earlier run left in this private prefix is stopped first.
wineserver -k >/dev/null 2>&1 || true
wineserver -p >/dev/null 2>&1 || fail "the Wine server cannot start for $WINEPREFIX."
# Through a file, not a pipe: the services this first program starts keep its output open.
# Right after the prefix is made, the first start can fail once ("ShellExecuteEx failed:
# Internal error") while Wine's services come up under the new server: it is tried again.
for attempt in 1 2 3; do
  timeout 120 wine cmd.exe /c echo wine-started >"$build/wine-start.log" 2>&1 || true
  grep -q wine-started "$build/wine-start.log" && break
  sleep 2
done
grep -q wine-started "$build/wine-start.log" ||
  fail "Wine cannot start programs in $WINEPREFIX: $(tr -d '\r' <"$build/wine-start.log" | tail -3)"

# The recording automation server's tests register it as the office suites' server and remove it
# again; a run cut short may have left it registered, which the other COM tests would meet.
bash tests/windows/com_recorder/register.sh --unregister ||
  fail "the recording automation server cannot be unregistered from $WINEPREFIX."

echo "== mingw tests (under Wine)"
ctest --preset mingw

echo "== Windows installer"
configure windows-release build/windows-release
cmake --build --preset windows-release
setup=$(ls "$PWD"/build/windows-release/orbelin-print-*-setup.exe)
echo "built $setup ($(du -m "$setup" | cut -f1) MB)"
bash tests/windows/program/installer_test.sh "$setup" "$PWD/$build/tests/windows/orbelin-com-recorder.exe" \
  "$PWD/$build/installer-test"
