#!/usr/bin/env bash
# libjpeg for the Windows side: Debian packages none for mingw-w64, so this builds Debian's own
# libjpeg-turbo source package (bookworm's version, with Debian's patches) with the cross
# compiler, static, into build/mingw-deps, where the "mingw" preset looks for it. Does nothing
# when that prefix is already complete; delete it to build again.
# Debian packages: dpkg-dev nasm g++-mingw-w64-x86-64-posix cmake ninja-build
set -euo pipefail
cd "$(dirname "$0")/.."

prefix="$PWD/build/mingw-deps"
work="$PWD/build/mingw-deps-work"
stamp="$prefix/libjpeg-turbo.version"  # written last: its presence means the prefix is complete

fail() {
  echo "mingw-libjpeg: $*" >&2
  exit 1
}

if [ -f "$stamp" ] && [ -f "$prefix/lib/libjpeg.a" ] && [ -f "$prefix/include/jpeglib.h" ]; then
  echo "libjpeg-turbo $(cat "$stamp") for mingw-w64 is in $prefix"
  exit 0
fi

for tool in nasm x86_64-w64-mingw32-gcc-posix cmake ninja; do
  command -v "$tool" >/dev/null ||
    fail "$tool is missing (Debian: dpkg-dev nasm gcc-mingw-w64-x86-64-posix cmake ninja-build)."
done
. scripts/lib/debian-source.sh

rm -rf "$work" "$prefix"
echo "== libjpeg-turbo source (Debian bookworm)"
started=$SECONDS
fetch_debian_source libjpeg-turbo "$work"
version=$debian_source_version
echo "libjpeg-turbo $version, fetched and unpacked in $((SECONDS - started)) s"

echo "== libjpeg-turbo build for mingw-w64"
started=$SECONDS
# Static, with its SIMD code (as Windows builds of libjpeg-turbo have it), without the
# TurboJPEG interface. Its small programs come along: its install rules expect them.
cmake -S "$work/source" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw64-compilers.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
  -DWITH_SIMD=ON -DREQUIRE_SIMD=ON >"$work/configure.log" 2>&1 ||
  fail "libjpeg-turbo does not configure (see $work/configure.log)."
nice cmake --build "$work/build" -j2 >"$work/build.log" 2>&1 ||
  fail "libjpeg-turbo does not build (see $work/build.log)."
cmake --install "$work/build" >"$work/install.log" 2>&1 ||
  fail "libjpeg-turbo does not install into $prefix (see $work/install.log)."
echo "$version" >"$stamp"
rm -rf "$work"
echo "libjpeg-turbo $version built into $prefix in $((SECONDS - started)) s"
