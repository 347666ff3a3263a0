#!/usr/bin/env bash
# The Windows side, checked on Linux: cross-builds the model, the automation core, the COM
# backend, the JPEG decoder and the GDI printer port with their tests (mingw-w64, preset
# "mingw"), then runs the tests under Wine in a prefix of the build's own. A Wine that cannot
# start fails the run. The printing test starts a private CUPS scheduler of its own and reads its
# jobs with Ghostscript. The decoder's libjpeg is Debian's libjpeg-turbo source, built for Windows
# by scripts/mingw-libjpeg.sh (once; later runs find it built).
# Debian packages: g++-mingw-w64-x86-64-posix wine wine64 cups cups-client ghostscript dpkg-dev nasm
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "test-windows: $*" >&2
  exit 1
}

for tool in x86_64-w64-mingw32-g++-posix wine wineserver lpadmin lpstat gs c++; do
  command -v "$tool" >/dev/null ||
    fail "$tool is missing (Debian: g++-mingw-w64-x86-64-posix wine wine64 cups cups-client ghostscript g++)."
done
PATH="$PATH:/usr/sbin:/sbin" command -v cupsd >/dev/null || fail "cupsd is missing (Debian: cups)."

build=build/mingw
# The same prefix that the toolchain file gives ctest's Wine; quiet, and never a window: without
# these overrides the first start would offer to download Mono and Gecko.
export WINEPREFIX="$PWD/$build/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

bash scripts/mingw-libjpeg.sh

echo "== mingw build"
cmake --preset mingw >/dev/null
cmake --build --preset mingw

echo "== Wine prefix"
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
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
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
