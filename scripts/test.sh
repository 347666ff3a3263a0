#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: once in a debug build, once under
# AddressSanitizer and UndefinedBehaviorSanitizer, the Windows side cross-built under Wine, and
# the Debian package installed and printing.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

# Qt for the Windows program is built once per machine (half an hour on two cores, at the lowest
# priority); a fresh machine builds it while the Linux suites run, a later run finds it at once.
mkdir -p build
bash scripts/mingw-qt.sh >build/mingw-qt.log 2>&1 &
qt_build=$!

echo "== format"
# Every C++ file as .clang-format has it (Debian's clang-format 14); `clang-format -i FILE` fixes one.
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

for preset in dev asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  echo "== $preset tests"
  ctest --preset "$preset"
done

echo "== Qt for Windows"
wait "$qt_build" || { tail -5 build/mingw-qt.log >&2; exit 1; }
tail -2 build/mingw-qt.log
bash scripts/test-windows.sh
bash scripts/test-package.sh
