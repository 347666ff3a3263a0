#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: once in a debug build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer, the Windows side cross-built under Wine, and
# the Debian package installed and printing. The debug build's tests and the README's sample run
# under C.UTF-8 and again under zh_CN.UTF-8 (the language of the program's users, whose tools
# answer in Chinese; about a minute more); the rest under C.UTF-8.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "test: $*" >&2
  exit 1
}
. scripts/lib/locale.sh

bash scripts/install-deps.sh

# Qt for the Windows program is built once per machine (half an hour on two cores, at the lowest
# priority); a fresh machine builds it while the Linux suites run, a later run finds it at once.
# It runs in a process group of its own, ended with this run if this run ends first (a later run
# goes on where it stopped).
mkdir -p build
setsid bash scripts/mingw-qt.sh >build/mingw-qt.log 2>&1 &
qt_build=$!
stop_qt_build() { [ -z "$qt_build" ] || kill -- "-$qt_build" 2>/dev/null || true; }
trap stop_qt_build EXIT

echo "== format"
# Every C++ file as .clang-format has it (Debian's clang-format 14); `clang-format -i FILE` fixes one.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

for preset in dev asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  echo "== $preset tests"
  in_locale C.UTF-8 ctest --preset "$preset"
  if [ "$preset" = dev ]; then
    echo "== $preset tests under zh_CN.UTF-8"
    in_locale zh_CN.UTF-8 ctest --preset "$preset"
  fi
done

bash scripts/test-sample.sh C.UTF-8 zh_CN.UTF-8

echo "== Qt for Windows"
status=0
wait "$qt_build" || status=$?
qt_build=
[ "$status" -eq 0 ] || { tail -5 build/mingw-qt.log >&2; exit 1; }
tail -2 build/mingw-qt.log
in_locale C.UTF-8 bash scripts/test-windows.sh
in_locale C.UTF-8 bash scripts/test-package.sh
